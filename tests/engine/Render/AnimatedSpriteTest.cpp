/*
 * Exercises animated sprites: cutting frame grids or lists out of a source rectangle, playing
 * frames by time, and drawing a chosen frame. It also covers the DrawEx, DrawScale and DrawClip
 * key tracks, copying one sprite's animation to another, and the KeyTrack template on its own.
 * FromTable runs Lua text that assigns a global Description and hands that global to the sprite
 * manager. RecordingScene captures the vertices a lambda draws, which are read back as positions
 * or edges. SetUp stores a white 128 by 64 sheet and a black 8 by 8 image before each test.
 */
#include <lua.hpp>

#include "Render/AnimatedSprite.h"
#include "Render/KeyTrack.h"
#include "RenderTestSupport.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"

namespace {

class AnimatedSpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("sheet.png", FlatPng(128, 64, 0xFFFFFFFFu));
        files.Put("other.png", FlatPng(8, 8, 0xFF000000u));
    }

    // An animated sprite read from an inline description table.
    AnimatedSprite* FromTable(const std::string& keys)
    {
        // Prefixing "Description = " turns the table text into a global assignment; a result of 0
        // means Lua ran it without error.
        EXPECT_EQ(luaL_dostring(script.GetState(), ("Description = " + keys).c_str()), 0);
        // The guard lives until return, so it spans the global's push and the create call.
        LuaStackGuard guard(script.GetState());
        return sprites.CreateAnimatedSpriteFromTable(script.GetGlobal("Description"));
    }
    AnimatedSprite* FourFrames(const std::string& loop = "")
    {
        // Four columns over a 128 by 32 source give 32-pixel frames. At Speed 10 an update of 0.35
        // reaches position 3.5, which is frame 3. The optional text is added inside the Animation
        // table.
        return FromTable("{ SrcRect = {0, 0, 128, 32}, Animation = { FramesCols = 4, Speed = 10" + loop + " } }");
    }

    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
    LuaScript script;
};

} // namespace

TEST_F(AnimatedSpriteTest, GridsCutTheSourceRowByRowInWholePixelsAndStayInRange)
{
    AnimatedSprite* sprite = FromTable("{ Image = 'sheet.png', Animation = { FramesCols = 4, FramesRows = 2 } }");
    // The 128 by 64 sheet in 4 by 2 gives 32 by 32 frames counted along each row first: frame 3
    // ends the top row and frame 4 starts the second.
    ASSERT_EQ(sprite->GetFrameCount(), 8u);
    EXPECT_EQ(Edges(sprite->GetFrameRect(3)), (E{96, 0, 128, 32}));
    EXPECT_EQ(Edges(sprite->GetFrameRect(4)), (E{0, 32, 32, 64}));
    // Outside the list: a zero rectangle, never a frame past it.
    EXPECT_EQ(Edges(sprite->GetFrameRect(8)), (E{0, 0, 0, 0}));
    EXPECT_EQ(Edges(sprite->GetFrameRect(60000)), (E{0, 0, 0, 0}));

    // NumFrames cuts the grid of eight down to six; frame 5 is the second of row 1.
    AnimatedSprite* six = FromTable("{ Image = 'sheet.png', Animation = { FramesCols = 4, FramesRows = 2, NumFrames = 6 } }");
    ASSERT_EQ(six->GetFrameCount(), 6u);
    EXPECT_EQ(Edges(six->GetFrameRect(5)), (E{32, 32, 64, 64}));
    AnimatedSprite* thirds = FromTable("{ SrcRect = {10, 0, 110, 20}, Animation = { FramesCols = 3 } }");
    // The 100-pixel width splits into thirds of 33.33, so frame 1 spans 43.33 to 76.67 and keeps
    // 43 and 76.
    EXPECT_EQ(Edges(thirds->GetFrameRect(1)), (E{43, 0, 76, 20}));
    // A source given right to left and bottom to top: the frames step backwards across the sheet.
    AnimatedSprite* backwards = FromTable("{ SrcRect = {128, 64, 0, 0}, Animation = { FramesCols = 4, FramesRows = 2 } }");
    ASSERT_EQ(backwards->GetFrameCount(), 8u);
    // Frame 0 is (128, 64, 96, 32), so frame 1 steps 32 to the left and frame 7, the last of the
    // second row, reaches the origin.
    EXPECT_EQ(Edges(backwards->GetFrameRect(1)), (E{96, 64, 64, 32}));
    EXPECT_EQ(Edges(backwards->GetFrameRect(7)), (E{32, 32, 0, 0}));

    AnimatedSprite* negative = FromTable("{ SrcRect = {0, 0, 64, 64}, Animation = { FramesCols = -3, FramesRows = 2 } }");
    // A negative column count yields one column, so frame 1 is the full-width lower half.
    ASSERT_EQ(negative->GetFrameCount(), 2u);
    EXPECT_EQ(Edges(negative->GetFrameRect(1)), (E{0, 32, 64, 64}));
    AnimatedSprite* huge = FromTable("{ SrcRect = {0, 0, 64, 64}, Animation = { FramesCols = 1e9, FramesRows = 1e9 } }");
    // Huge counts stop at 65535 frames.
    EXPECT_EQ(huge->GetFrameCount(), 65535u);
    AnimatedSprite* list = FromTable("{ SrcRect = {0, 0, 64, 64}, Animation = { FramesCols = 2,"
                                     " FramesList = { {0, 0, 8, 8}, {1, 2, 3}, 'x', {8, 8, 16, 'y'}, {16, 0, 24, 8} } } }");
    // Only the two entries of four numbers become frames, and the list overrides FramesCols.
    ASSERT_EQ(list->GetFrameCount(), 2u);
    EXPECT_EQ(Edges(list->GetFrameRect(1)), (E{16, 0, 24, 8}));
}

TEST_F(AnimatedSpriteTest, AnimationRestsOnTheLastFrameOrLoopsAtTheFrameCount)
{
    AnimatedSprite* once = FourFrames();
    once->Update(0.35f);
    // The frame stays at 3 however far time runs without Loop.
    EXPECT_EQ(once->GetFrame(), 3u);
    EXPECT_EQ(Edges(once->GetSrcRect()), (E{96, 0, 128, 32}));
    for (int k = 0; k < 10; ++k)
        once->Update(0.1f);
    EXPECT_EQ(once->GetFrame(), 3u);

    AnimatedSprite* loop = FourFrames(", Loop = 1");
    loop->Update(0.35f);
    EXPECT_EQ(loop->GetFrame(), 3u);
    loop->Update(0.05f); // exactly at the count: the first frame again
    EXPECT_EQ(loop->GetFrame(), 0u);
    EXPECT_EQ(Edges(loop->GetSrcRect()), (E{0, 0, 32, 32}));
    // Position 2.5 after the wrap, so frame 2.
    loop->Update(0.25f);
    EXPECT_EQ(loop->GetFrame(), 2u);
    loop->Update(0.2f); // position 4.5: past the count
    EXPECT_EQ(loop->GetFrame(), 0u);
}

TEST_F(AnimatedSpriteTest, FrameDrawsClampTheIndexAndSkipSpritesWithoutFrames)
{
    AnimatedSprite* sprite = FourFrames();
    // Frame 99 is clamped to frame 3; the 32 by 32 quad at (10, 20) is listed bottom-left,
    // bottom-right, top-right, top-left.
    auto v = scene.Capture([&] { sprite->DrawFrame(99, 10, 20); });
    EXPECT_EQ(Edges(sprite->GetSrcRect()), (E{96, 0, 128, 32}));
    EXPECT_EQ(Positions(v), (std::vector<XY>{{10, 52}, {42, 52}, {42, 20}, {10, 20}}));
    v = scene.Capture([&] { sprite->DrawFrameRotated(1, 100, 100, 2, 1, 0, 0, 0); });
    // Frame 1 at scales 2 and 1 gives a 64 by 32 quad centred on (100, 100).
    EXPECT_EQ(Positions(v), (std::vector<XY>{{68, 116}, {132, 116}, {132, 84}, {68, 84}}));
    v = scene.Capture([&] { sprite->DrawFrameClipped(2, Rect(0, 0, 1000, 10), 5, 0); });
    ASSERT_EQ(v.size(), 4u);
    // The 10-pixel-high clip shortens frame 2's source to its top 10 rows.
    EXPECT_EQ(Edges(sprite->GetSrcRect()), (E{64, 0, 96, 10}));

    AnimatedSprite* plain = sprites.CreateAnimatedSprite("sheet.png");
    // A sprite made from an image alone has no frames, so frame draws emit nothing.
    EXPECT_TRUE(scene.Capture([&] { plain->DrawFrame(0, 0, 0); }).empty());
    EXPECT_TRUE(scene.Capture([&] { plain->DrawFrameRotated(0, 0, 0, 1, 1, 0, 0, 0); }).empty());

}

TEST_F(AnimatedSpriteTest, TracksStopOrRepeatByTypeAndDrawExTakesPrecedence)
{
    const std::string keys = " SrcRect = {0, 0, 10, 10}, DrawEx = { {0, 0, 1, 1, 0, 0, 0, 0}, {100, 50, 1, 1, 0, 0, 0, 2},";
    AnimatedSprite* stop = FromTable("{" + keys + " Type = 0 } }");
    stop->Update(1.0f);
    // DrawEx keys carry the position first and the time last: (0, 0) at 0 and (100, 50) at 2, so
    // time 1 puts the centre of the 10 by 10 quad at (50, 25).
    EXPECT_EQ(Positions(scene.Capture([&] { stop->DrawAnimated(); }))[3], XY(45, 20)); // centre (50, 25)
    stop->Update(1.5f);
    // Past the end the track stops at time 2. The next update turns it back without moving it yet,
    // so it still sits on (100, 50); the KeyTrack sequence below traces the same steps.
    stop->Update(1.0f);
    EXPECT_EQ(Positions(scene.Capture([&] { stop->DrawAnimated(); }))[3], XY(95, 45));
    stop->Update(0.5f); // on its way back
    // Time 1.5 on the way back puts the centre at (75, 37.5).
    EXPECT_EQ(Positions(scene.Capture([&] { stop->DrawAnimated(); }))[3], XY(70, 32.5f));
    AnimatedSprite* repeat = FromTable("{" + keys + " Type = 1 } }");
    repeat->Update(2.0f);
    repeat->Update(0.5f);
    // Type 1 starts over, so 0.5 after the end the centre is (25, 12.5).
    EXPECT_EQ(Positions(scene.Capture([&] { repeat->DrawAnimated(); }))[3], XY(20, 7.5f));

    AnimatedSprite* both = FromTable("{ SrcRect = {0, 0, 10, 10}, DrawEx = { {0, 0, 2, 2, 0, 0, 0, 0} },"
                                     " DrawScale = { {0, 0, 300, 300, 0} } }");
    auto v = scene.Capture([&] { both->DrawAnimatedAt(Vector2(50, 50)); });
    // DrawEx's scale of 2 gives a 20 by 20 quad around (50, 50), and DrawScale's 300 is not
    // applied.
    EXPECT_EQ(Positions(v)[3], XY(40, 40));
    EXPECT_EQ(Positions(v)[1], XY(60, 60));
}

TEST_F(AnimatedSpriteTest, DrawScaleStretchesAndDrawClipClips)
{
    AnimatedSprite* scaled = FromTable("{ SrcRect = {0, 0, 10, 10}, DrawScale = { {0, 0, 10, 10, 0}, {100, 0, 30, 20, 1} } }");
    scaled->Update(0.5f);
    auto v = scene.Capture([&] { scaled->DrawAnimated(); });
    // Halfway between the keys the quad's top-left is (50, 0) and its size 20 by 15, so its far
    // corner is (70, 15).
    EXPECT_EQ(Positions(v)[3], XY(50, 0));
    EXPECT_EQ(Positions(v)[1], XY(70, 15));

    AnimatedSprite* clipped = FromTable("{ SrcRect = {0, 0, 40, 40}, DrawClip = { Type = 2, {10, 10, 0, 0, 30, 1000, 0} } }");
    v = scene.Capture([&] { clipped->DrawAnimated(); });
    ASSERT_EQ(v.size(), 4u);
    // Placed at (10, 10), the 40 by 40 quad keeps its bottom at 50 while its right edge is cut to
    // 30.
    EXPECT_EQ(Positions(v)[1], XY(30, 50));
    EXPECT_EQ(Edges(clipped->GetSrcRect()), (E{0, 0, 40, 40})); // the own rectangle is put back

    AnimatedSprite* none = FromTable("{ SrcRect = {0, 0, 40, 40} }");
    // With no track, DrawAnimated draws nothing.
    EXPECT_TRUE(scene.Capture([&] { none->DrawAnimated(); }).empty());
}

TEST_F(AnimatedSpriteTest, CopyTakesTheAnimationButNotTheTextureOrTracks)
{
    AnimatedSprite* source = FromTable("{ Image = 'sheet.png', BlendMode = 'add', Pos = {5, 6}, MirrorH = 1,"
                                       " Colour = {1, 0.5, 0.25, 1}, MoveUV = {1, 0},"
                                       " Animation = { FramesCols = 4, Speed = 7, Loop = 1 },"
                                       " DrawEx = { {0, 0, 1, 1, 0, 0, 0, 0} } }");
    source->Update(0.3f);
    AnimatedSprite* copy = sprites.CreateAnimatedSprite("other.png");
    copy->CopyAnimationFrom(*source);
    // Blend mode, position and frame follow the source, while the texture stays the copy's own and
    // no track comes along, so DrawAnimated on the copy emits nothing.
    EXPECT_EQ(copy->GetRenderData().mBlendMode, uint32_t(RenderData::BLEND_ADD));
    EXPECT_EQ(copy->GetPosition(), Vector2(5, 6));
    EXPECT_EQ(copy->GetFrame(), source->GetFrame());
    EXPECT_NE(copy->GetTexture(), source->GetTexture());
    EXPECT_TRUE(scene.Capture([&] { copy->DrawAnimated(); }).empty());
    copy->SetFrameGrid(2, 1); // frames of the copy are its own
    // Changing the copy's grid leaves the source with its four frames.
    EXPECT_EQ(source->GetFrameCount(), 4u);

    files.Put("anim.lua", "Walker = { Image = 'sheet.png', Animation = { FramesCols = 2, FramesRows = 2 } }");
    EXPECT_EQ(sprites.LoadAnimatedSprite("anim.lua", "Walker")->GetFrameCount(), 4u);
    // A table missing from the file gives a sprite without a texture.
    EXPECT_EQ(sprites.LoadAnimatedSprite("anim.lua", "Runner")->GetTexture(), nullptr);
}

namespace {
using Track = KeyTrack<2>; // {a, b, time}

// Values a and b come first with the time last: a runs from 0 at time 0 to 100 at time 2, that is
// 50 per unit of time.
Track TwoKeys()
{
    Track track;
    track.Add({0.0f, 10.0f, 0.0f});
    track.Add({100.0f, 20.0f, 2.0f});
    return track;
}
} // namespace

TEST(KeyTrack, EndRulesStopHoldOrRunOnAndNegativeTimeRestartsOnlyWhenClamped)
{
    struct Case {
        Track::EndRule rule;
        bool clamp;
        float rate, step, time, rateAfter;
    };
    // Each case gives the rule, the clamp flag, the starting rate and step, then the time and rate
    // expected after one Advance. Hold at rate 2 with step 3 would reach 6, but it stops at 2 and
    // keeps its rate, while None runs on to 5. Stop, when clamped at rate −1, reaches 0 and turns
    // the rate to 1; unclamped Repeat reaches −1 and keeps −1.
    for (const Case& c : {Case{Track::EndRule::Stop, true, 1, 2.5f, 2, 0}, Case{Track::EndRule::Hold, false, 2, 3, 2, 2},
                          Case{Track::EndRule::None, false, 1, 5, 5, 1}, Case{Track::EndRule::Stop, true, -1, 2, 0, 1},
                          Case{Track::EndRule::Repeat, false, -1, 2, -1, -1}}) {
        Track track = TwoKeys();
        // Backward cases start at time 1 so there is room to go back.
        float time = c.rate < 0 ? 1.0f : 0.0f, rate = c.rate;
        track.Advance(c.step, time, rate, c.rule, c.clamp);
        EXPECT_FLOAT_EQ(time, c.time) << int(c.rule);
        EXPECT_FLOAT_EQ(rate, c.rateAfter) << int(c.rule);
        if (c.rate > 0) {
            // Going forward, every rule ends on the last key's value, even None with its time at
            // 5.
            EXPECT_FLOAT_EQ(track.GetCurrent()[0], 100.0f) << int(c.rule);
        }
    }
    // Stopped at its end, a track runs back to its start the update after, and forward again from there;
    // updates in which no time passes change nothing, at rest or on its way.
    Track track = TwoKeys();
    float time = 0.0f, rate = 1.0f;
    const std::vector<float> steps{2.5f, 0, 0, 0.5f, 0.5f, 0, 1.0f, 0.5f, 0.5f, 0.5f},
        times{2, 2, 2, 2, 1.5f, 1.5f, 0.5f, 0, 0, 0.5f}, rates{0, 0, 0, -1, -1, -1, -1, -1, 1, 1};
    for (size_t k = 0; k < steps.size(); ++k) {
        track.Advance(steps[k], time, rate, Track::EndRule::Stop, true);
        EXPECT_FLOAT_EQ(time, times[k]) << k;
        EXPECT_FLOAT_EQ(rate, rates[k]) << k;
        // The current value follows the time at 50 per unit, as set in TwoKeys.
        EXPECT_FLOAT_EQ(track.GetCurrent()[0], times[k] * 50.0f) << k;
    }
}

TEST(KeyTrack, KeysWithTheSameTimeDivideByOneAndLoadingSkipsMalformedEntries)
{
    Track track;
    track.Add({0.0f, 0.0f, 1.0f});
    track.Add({10.0f, 0.0f, 1.0f});
    track.Add({50.0f, 0.0f, 3.0f});
    float time = 0.0f, rate = 1.0f;
    // Before the first key: key 0 and key 1 with a span of 0 counted as 1.
    track.Advance(0.5f, time, rate, Track::EndRule::Stop, true);
    // Key 0 gives 0 and key 1 gives 10 at the same time 1, so 0 + 10 × (0.5 − 1) / 1 = −5.
    EXPECT_FLOAT_EQ(track.GetCurrent()[0], -5.0f);

    LuaScript script;
    // Only {5, 6, 0} and {9, 10, 4} are three numbers; the key holding a string, the bare string
    // and the two-value key are dropped.
    ASSERT_EQ(luaL_dostring(script.GetState(), "Keys = { {5, 6, 0}, {1, 'x', 1}, 'bad', {7, 8}, {9, 10, 4} }"), 0);
    Track loaded;
    const int top = script.GetTop();
    loaded.AddFromTable(script.GetGlobal("Keys"));
    script.Pop();
    // GetGlobal pushed the table and AddFromTable leaves the stack as it found it, so one Pop
    // restores the earlier top.
    EXPECT_EQ(script.GetTop(), top);
    ASSERT_EQ(loaded.GetCount(), 2u);
    // At time 0 the current values are those of the first key.
    EXPECT_EQ(XY(loaded.GetCurrent()[0], loaded.GetCurrent()[1]), XY(5, 6));
}
