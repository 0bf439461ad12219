#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/AnimatedObject.h"
#include "Game/AnimatedObjectList.h"
#include "Render/AnimatedSprite.h"
#include "RenderTestSupport.h"
#include "Util/Random.h"

namespace {

// A strip of five 8 x 8 frames; "Hop" plays four of them once, "Swim" loops over four at its own speed of
// 30 a second (which decor ignores), "Five" loops over all five.
const char* const kAnimals = R"(
Hop = { Image = "strip.png", SrcRect = { 0, 0, 32, 8 }, Animation = { FramesCols = 4, Loop = 0, Speed = 30 } }
Swim = { Image = "strip.png", SrcRect = { 0, 0, 32, 8 }, Animation = { FramesCols = 4, Loop = 1, Speed = 30 } }
Five = { Image = "strip.png", SrcRect = { 0, 0, 40, 8 }, Animation = { FramesCols = 5, Loop = 1 } }
Shown = {
  { 100, 50, "Hop", 3, 2, 1, 0.5 },
  { 200, 60, "Swim" },
  { 10, 20, "Hop", 3, 1, 0 },
}
Pauses = { { 0, 0, "Hop", 0 }, { 0, 0, "Hop", -3 }, { 0, 0, "Hop", 0/0 }, { 0, 0, "Hop", 5e9 }, { 0, 0, "Hop", 7.9 } }
Odd = { "not an object", {}, { "left", 5, "Swim" }, 42, { 1, 2, "Swim", 3, 1, 1, 1, "more", "than seven" } }
)";

const char* const kNoFrames = "нет кадров AnimatedObject::Update()";
const char* const kNotShown = "нет отображения AnimatedObject::Update()";

class AnimatedObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("strip.png", FlatPng(40, 8, 0xFF80C040u));
        files.Put("animals.lua", kAnimals);
        Corvane::SeedRandom(7);
    }

    Corvane::AnimatedSprite* Sprite(const char* name) { return sprites.LoadAnimatedSprite("animals.lua", name); }

    size_t LogLines(const std::string& text) const
    {
        const std::string all = log.Text();
        size_t count = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size()))
            ++count;
        return count;
    }

    TestSupport::AssertRecorder asserts;
    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
};

} // namespace

TEST_F(AnimatedObjectTest, AOneShotObjectPlaysAfterItsPauseAndThenRestsFromTheStartOfEachPlay)
{
    const float dt = 0.01f;
    const float playLength = 4.0f / AnimatedObject::kFramesPerSecond;
    std::set<long> gaps;
    std::set<int> mirrors;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Corvane::SeedRandom(seed);
        AnimatedObject hop(0.0f, 0.0f, Sprite("Hop"), 3.0f, 1.0f, true, 1.0f);
        EXPECT_FALSE(hop.IsPlaying());
        double now = 0.0, lastStart = 0.0;
        int plays = 0;
        bool wasPlaying = false;
        for (int step = 0; step < 3000; ++step) {
            now += dt;
            EXPECT_TRUE(hop.Update(dt));
            if (hop.IsPlaying() && !wasPlaying) {
                const double gap = now - lastStart;
                EXPECT_GE(gap, 3.0 - 2 * dt);
                EXPECT_LE(gap, 5.0 + 2 * dt);
                gaps.insert(std::lround(gap));
                mirrors.insert(hop.GetMirror());
                lastStart = now;
                ++plays;
            }
            if (hop.IsPlaying()) {
                EXPECT_LT(now - lastStart, playLength + dt);
            }
            wasPlaying = hop.IsPlaying();
        }
        EXPECT_GE(plays, 6);
    }
    // Every wait of 3, 4 and 5 s came up, and both ways of facing.
    EXPECT_EQ(gaps, (std::set<long>{3, 4, 5}));
    EXPECT_EQ(mirrors, (std::set<int>{0, 1}));
}

TEST_F(AnimatedObjectTest, FramesRunAtSevenASecondWhateverTheSpritesSpeedAndTheLowEightBitsWrap)
{
    AnimatedObject swim(0.0f, 0.0f, Sprite("Swim"), 3.0f, 1.0f, true, 1.0f);
    ASSERT_TRUE(swim.IsLooping());
    EXPECT_TRUE(swim.IsPlaying());
    EXPECT_TRUE(swim.Update(0.5f));
    EXPECT_EQ(swim.GetFrame(), 3); // 3.5 frames in
    EXPECT_TRUE(swim.Update(0.2f));
    EXPECT_EQ(swim.GetFrame(), 0); // 4.9: past the fourth frame, the first again

    // 256 whole frames are 0 in 8 bits: the five-frame loop shows frame 0 there, not 256 mod 5.
    AnimatedObject five(0.0f, 0.0f, Sprite("Five"), 3.0f, 1.0f, true, 1.0f);
    five.Update(255.5f / 7.0f);
    EXPECT_EQ(five.GetFrame(), 255 % 5);
    five.Update(1.0f / 7.0f);
    EXPECT_EQ(five.GetFrame(), 0);

    // A one-shot play ends one step past its last frame.
    AnimatedObject hop(0.0f, 0.0f, Sprite("Hop"), 3.0f, 1.0f, true, 1.0f);
    hop.Play();
    hop.Update(3.5f / 7.0f);
    EXPECT_TRUE(hop.IsPlaying());
    EXPECT_EQ(hop.GetFrame(), 3);
    hop.Update(0.5f / 7.0f);
    EXPECT_FALSE(hop.IsPlaying());
    EXPECT_GE(hop.GetWait(), 3.0f);
    EXPECT_LE(hop.GetWait(), 5.0f);
}

TEST_F(AnimatedObjectTest, APauseOfNothingOrNoNumberBehavesAsTenAndAnythingButNothingIsLogged)
{
    AnimatedObjectList list;
    list.Load("animals.lua", "Pauses");
    ASSERT_EQ(list.GetCount(), 5u);
    for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        AnimatedObject* object = list.Get(i);
        EXPECT_EQ(object->GetPause(), AnimatedObject::kDefaultPause);
        EXPECT_GE(object->GetWait(), 10.0f);
        EXPECT_LE(object->GetWait(), 19.0f);
    }
    EXPECT_EQ(list.Get(4)->GetPause(), 7u); // truncated
    // 0 is a pause the data may give; -3, not a number and 5e9 are not.
    EXPECT_EQ(LogLines("AnimatedObject: pause"), 3u);
    EXPECT_NE(log.Text().find("pause -3.0"), std::string::npos);

    // None plays before ten seconds are up.
    for (int step = 0; step < 99; ++step)
        list.Update(0.1f);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_FALSE(list.Get(i)->IsPlaying());
}

TEST_F(AnimatedObjectTest, DisabledObjectsWaitForStartAndAStoppedLoopPlaysAgainWhenStarted)
{
    AnimatedObjectList list;
    list.Load("animals.lua", "Shown");
    ASSERT_EQ(list.GetCount(), 3u);
    AnimatedObject* off = list.Get(2);
    EXPECT_FALSE(off->IsEnabled());
    EXPECT_FALSE(off->Update(20.0f));
    EXPECT_EQ(off->GetTimer(), 0.0f);
    off->Play(); // only an enabled object plays
    EXPECT_FALSE(off->IsPlaying());
    EXPECT_TRUE(scene.Capture([&] { off->Draw(); }).empty());

    // Start plays at the next update.
    off->Start();
    EXPECT_TRUE(off->Update(0.01f));
    EXPECT_TRUE(off->IsPlaying());
    EXPECT_EQ(scene.Capture([&] { off->Draw(); }).size(), 4u);

    AnimatedObject* swim = list.Get(1);
    swim->Stop();
    EXPECT_FALSE(swim->IsEnabled());
    EXPECT_FALSE(swim->Update(0.1f));
    EXPECT_TRUE(scene.Capture([&] { swim->Draw(); }).empty());
    swim->Start();
    EXPECT_TRUE(swim->IsPlaying());
    EXPECT_TRUE(swim->Update(0.3f));
    EXPECT_EQ(swim->GetFrame(), 2);
    EXPECT_EQ(scene.Capture([&] { swim->Draw(); }).size(), 4u);
    EXPECT_EQ(LogLines(kNotShown), 0u);
}

TEST_F(AnimatedObjectTest, ASpriteWithoutFramesLogsEveryUpdateAndNeverDraws)
{
    AnimatedObject ghost(50.0f, 50.0f, Sprite("Missing"), 1.0f, 1.0f, true, 1.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(ghost.Update(2.0f));
    EXPECT_EQ(LogLines(kNoFrames), 3u);
    ghost.Play();
    EXPECT_TRUE(scene.Capture([&] { ghost.Draw(); }).empty());
}

TEST_F(AnimatedObjectTest, DrawsTheFrameCentredScaledFadedAndMirroredByItsChoice)
{
    AnimatedObjectList list;
    list.Load("animals.lua", "Shown");
    AnimatedObject* hop = list.Get(0); // at (100, 50), scale 2, alpha 0.5
    EXPECT_TRUE(scene.Capture([&] { hop->Draw(); }).empty()); // resting: nothing shows

    std::set<int> seen;
    for (int attempt = 0; attempt < 20 && seen.size() < 2; ++attempt) {
        hop->Play();
        hop->Update(1.5f / 7.0f);
        const std::vector<Vertex> quad = scene.Capture([&] { hop->Draw(); });
        ASSERT_EQ(quad.size(), 4u);
        EXPECT_EQ(Alpha(quad[0].colour), 128);
        // 16 x 16 about (100, 50); a mirrored frame starts from the other side.
        const float first = hop->GetMirror() ? 92.0f : 108.0f;
        EXPECT_EQ(Positions(quad), (std::vector<XY>{{first, 58}, {200 - first, 58}, {200 - first, 42}, {first, 42}}));
        // Frame 1 of the strip, texels 8..16 of 40.
        std::vector<float> us;
        for (const Vertex& v : quad)
            us.push_back(v.u);
        EXPECT_FLOAT_EQ(*std::min_element(us.begin(), us.end()), 0.2f);
        EXPECT_FLOAT_EQ(*std::max_element(us.begin(), us.end()), 0.4f);
        seen.insert(hop->GetMirror());
    }
    EXPECT_EQ(seen.size(), 2u);

    // A looping object never chooses and shows its frames as they are.
    const std::vector<Vertex> swim = scene.Capture([&] { list.Get(1)->Draw(); });
    ASSERT_EQ(swim.size(), 4u);
    EXPECT_EQ(swim[0].x, 196.0f);
    EXPECT_EQ(Alpha(swim[0].colour), 255);
}

TEST_F(AnimatedObjectTest, TheListReadsEachTableEntryWithDefaultsAndStartsAndStopsByPosition)
{
    AnimatedObjectList odd;
    odd.Load("animals.lua", "Odd");
    // Entries that are no tables are skipped; an empty one is a frameless object at (0, 0).
    ASSERT_EQ(odd.GetCount(), 3u);
    EXPECT_EQ(odd.Get(0)->GetSprite()->GetFrameCount(), 0);
    EXPECT_EQ(odd.Get(0)->GetPause(), 3u);
    EXPECT_TRUE(odd.Get(0)->IsEnabled());
    EXPECT_TRUE(odd.Get(1)->IsLooping());
    EXPECT_EQ(odd.Get(3), nullptr);
    // "left" is no number, so the object stands at (0, 0): 8 x 8 about it.
    const std::vector<Vertex> quad = scene.Capture([&] { odd.Get(1)->Draw(); });
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_EQ(Positions(quad)[0], XY(-4, 4));
    EXPECT_TRUE(odd.Update(0.1f));

    AnimatedObjectList none;
    none.Load("animals.lua", "Nobody");
    EXPECT_EQ(none.GetCount(), 0u);
    EXPECT_TRUE(log.Has("AnimatedObjectList: no table Nobody in animals.lua"));

    // Two objects are too few for the map's first three; an index past the end stops nothing.
    AnimatedObjectList two;
    two.Add(new AnimatedObject(0.0f, 0.0f, Sprite("Swim"), 3.0f, 1.0f, true, 1.0f));
    two.Add(new AnimatedObject(0.0f, 0.0f, Sprite("Hop"), 3.0f, 1.0f, false, 1.0f));
    EXPECT_FALSE(two.PlayFirstThree());
    EXPECT_FALSE(two.Get(1)->IsEnabled());
    EXPECT_FALSE(two.StopFirstThree());
    EXPECT_TRUE(two.Get(0)->IsEnabled());
    EXPECT_FALSE(two.Stop(2));
    EXPECT_TRUE(two.Stop(0));
    EXPECT_FALSE(two.Get(0)->IsEnabled());

    AnimatedObjectList three;
    three.Load("animals.lua", "Shown");
    EXPECT_TRUE(three.StopFirstThree());
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(three.Get(i)->IsEnabled());
    EXPECT_TRUE(three.PlayFirstThree());
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(three.Get(i)->IsEnabled());
    EXPECT_EQ(asserts.Count(), 0u);

    // Every object gives its sprite back with its list.
    const size_t before = sprites.GetCount();
    std::make_unique<AnimatedObjectList>()->Load("animals.lua", "Shown");
    EXPECT_EQ(sprites.GetCount(), before);
}
