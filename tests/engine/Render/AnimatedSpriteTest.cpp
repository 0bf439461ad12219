#include <gtest/gtest.h>

#include <lua.hpp>

#include "Platform/RecordingGraphicsDevice.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "RenderTestSupport.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "TestSupport.h"

using namespace Corvane;
using namespace RenderTest;

namespace {

class AnimatedSpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("sheet.png", EncodePng(128, 64, true, [](int, int) { return 0xFFFFFFFFu; }));
        files.Put("other.png", EncodePng(8, 8, true, [](int, int) { return 0xFF000000u; }));
    }

    // An animated sprite read from an inline description table.
    AnimatedSprite* FromTable(const std::string& keys)
    {
        EXPECT_EQ(luaL_dostring(script.GetState(), ("Description = " + keys).c_str()), 0);
        LuaStackGuard guard(script.GetState());
        return sprites.CreateAnimatedSpriteFromTable(script.GetGlobal("Description"));
    }

    static void ExpectRect(const Rect& r, float left, float top, float right, float bottom)
    {
        EXPECT_FLOAT_EQ(r.left, left);
        EXPECT_FLOAT_EQ(r.top, top);
        EXPECT_FLOAT_EQ(r.right, right);
        EXPECT_FLOAT_EQ(r.bottom, bottom);
    }
    static void ExpectCorner(const Vertex& v, float x, float y)
    {
        EXPECT_FLOAT_EQ(v.x, x);
        EXPECT_FLOAT_EQ(v.y, y);
    }

    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
    LuaScript script;
};

const char* kFourFrames = "{ SrcRect = {0, 0, 128, 32}, Animation = { FramesCols = 4, Speed = 10%s } }";

std::string FourFrames(const char* loop)
{
    char text[256];
    std::snprintf(text, sizeof text, kFourFrames, loop);
    return text;
}

} // namespace

TEST_F(AnimatedSpriteTest, GridCutsTheSourceRectangleRowByRow)
{
    AnimatedSprite* sprite = FromTable("{ Image = 'sheet.png', Animation = { FramesCols = 4, FramesRows = 2 } }");
    ASSERT_EQ(sprite->GetFrameCount(), 8u);
    ExpectRect(sprite->GetFrameRect(0), 0, 0, 32, 32);
    ExpectRect(sprite->GetFrameRect(3), 96, 0, 128, 32);
    ExpectRect(sprite->GetFrameRect(4), 0, 32, 32, 64);

    AnimatedSprite* six =
        FromTable("{ Image = 'sheet.png', Animation = { FramesCols = 4, FramesRows = 2, NumFrames = 6 } }");
    ASSERT_EQ(six->GetFrameCount(), 6u);
    ExpectRect(six->GetFrameRect(5), 32, 32, 64, 64);
}

TEST_F(AnimatedSpriteTest, GridFramesUseWholePixelWidths)
{
    AnimatedSprite* sprite = FromTable("{ SrcRect = {10, 0, 110, 20}, Animation = { FramesCols = 3 } }");
    ASSERT_EQ(sprite->GetFrameCount(), 3u);
    ExpectRect(sprite->GetFrameRect(1), 43, 0, 76, 20);
}

TEST_F(AnimatedSpriteTest, NegativeOrRunawayGridSizesAreKeptInRange)
{
    AnimatedSprite* negative = FromTable("{ SrcRect = {0, 0, 64, 64}, Animation = { FramesCols = -3, FramesRows = 2 } }");
    ASSERT_EQ(negative->GetFrameCount(), 2u);
    ExpectRect(negative->GetFrameRect(1), 0, 32, 64, 64);

    AnimatedSprite* huge = FromTable("{ SrcRect = {0, 0, 64, 64}, Animation = { FramesCols = 1e9, FramesRows = 1e9 } }");
    EXPECT_EQ(huge->GetFrameCount(), 65535u);
}

TEST_F(AnimatedSpriteTest, FrameListReplacesTheGridAndSkipsMalformedEntries)
{
    AnimatedSprite* sprite = FromTable("{ SrcRect = {0, 0, 64, 64}, Animation = { FramesCols = 2,"
                                       " FramesList = { {0, 0, 8, 8}, {1, 2, 3}, 'x', {8, 8, 16, 'y'}, {16, 0, 24, 8} } } }");
    ASSERT_EQ(sprite->GetFrameCount(), 2u);
    ExpectRect(sprite->GetFrameRect(1), 16, 0, 24, 8);
}

TEST_F(AnimatedSpriteTest, FrameOutsideTheListReadsAsAZeroRectangle)
{
    AnimatedSprite* sprite = FromTable(FourFrames(""));
    ExpectRect(sprite->GetFrameRect(4), 0, 0, 0, 0);
    ExpectRect(sprite->GetFrameRect(60000), 0, 0, 0, 0);
}

TEST_F(AnimatedSpriteTest, AnimationWithoutLoopRestsOnTheLastFrame)
{
    AnimatedSprite* sprite = FromTable(FourFrames(""));
    sprite->Update(0.35f);
    EXPECT_EQ(sprite->GetFrame(), 3u);
    ExpectRect(sprite->GetSrcRect(), 96, 0, 128, 32);
    for (int k = 0; k < 10; ++k)
        sprite->Update(0.1f);
    EXPECT_EQ(sprite->GetFrame(), 3u);
}

TEST_F(AnimatedSpriteTest, LoopingAnimationStartsAgainAtTheFrameCount)
{
    AnimatedSprite* sprite = FromTable(FourFrames(", Loop = 1"));
    sprite->Update(0.35f);
    EXPECT_EQ(sprite->GetFrame(), 3u);
    // Exactly at the count: the first frame again, never a frame past the list.
    sprite->Update(0.05f);
    EXPECT_EQ(sprite->GetFrame(), 0u);
    ExpectRect(sprite->GetSrcRect(), 0, 0, 32, 32);
    sprite->Update(0.25f);
    EXPECT_EQ(sprite->GetFrame(), 2u);
    sprite->Update(0.2f); // position 4.5: past the count
    EXPECT_EQ(sprite->GetFrame(), 0u);
}

TEST_F(AnimatedSpriteTest, FrameDrawsClampTheIndexAndSkipSpritesWithoutFrames)
{
    AnimatedSprite* sprite = FromTable(FourFrames(""));
    auto v = scene.Capture([&] { sprite->DrawFrame(99, 10, 20); });
    ASSERT_EQ(v.size(), 4u);
    ExpectRect(sprite->GetSrcRect(), 96, 0, 128, 32);
    ExpectCorner(v[0], 10, 52);
    ExpectCorner(v[2], 42, 20);

    AnimatedSprite* plain = sprites.CreateAnimatedSprite("sheet.png");
    EXPECT_TRUE(scene.Capture([&] { plain->DrawFrame(0, 0, 0); }).empty());
    EXPECT_TRUE(scene.Capture([&] { plain->DrawFrameRotated(0, 0, 0, 1, 1, 0, 0, 0); }).empty());
}

TEST_F(AnimatedSpriteTest, FrameDrawsRotatedClippedAndAtAPoint)
{
    AnimatedSprite* sprite = FromTable(FourFrames(""));
    auto v = scene.Capture([&] { sprite->DrawFrameRotated(1, 100, 100, 2, 1, 0, 0, 0); });
    ExpectCorner(v[0], 68, 116);
    ExpectCorner(v[2], 132, 84);
    ExpectRect(sprite->GetSrcRect(), 32, 0, 64, 32);

    v = scene.Capture([&] { sprite->DrawFrameClipped(2, Rect(0, 0, 1000, 10), 5, 0); });
    ASSERT_EQ(v.size(), 4u);
    ExpectRect(sprite->GetSrcRect(), 64, 0, 96, 10);

    v = scene.Capture([&] { sprite->DrawFrameAt(0, Vector2(3.9f, -2.5f)); });
    ExpectCorner(v[3], 3, -2);
}

TEST_F(AnimatedSpriteTest, DrawWithAnotherTextureLeavesTheOwnOneInPlace)
{
    AnimatedSprite* sprite = FromTable("{ Image = 'sheet.png', Animation = { FramesCols = 2 } }");
    Texture* own = sprite->GetTexture();
    Texture* other = scene.Textures().GetTexture("other.png");
    scene.Capture([&] { sprite->DrawFrameWithTexture(0, Vector2(0, 0), other); });
    EXPECT_EQ(scene.LastTextureId(), Platform::RecordingGraphicsDevice::IdOf(other->GetDeviceTexture()));
    EXPECT_EQ(sprite->GetTexture(), own);
    scene.Textures().UnloadTexture(other);
}

TEST_F(AnimatedSpriteTest, UvScrollMovesTheTextureCoordinates)
{
    AnimatedSprite* sprite = FromTable("{ Image = 'sheet.png', MoveUV = {0.5, -0.25} }");
    const Vertex* v = sprite->GetRenderData().mVertexData;
    float u0 = v[0].u, v0 = v[0].v, u2 = v[2].u;
    sprite->Update(0.5f);
    EXPECT_FLOAT_EQ(v[0].u, u0 + 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, v0 - 0.125f);
    EXPECT_FLOAT_EQ(v[2].u, u2 + 0.25f);
}

TEST_F(AnimatedSpriteTest, DrawExTrackStopsOrRepeatsByItsType)
{
    const char* keys = "{ SrcRect = {0, 0, 10, 10}, DrawEx = { Type = %d,"
                       " {0, 0, 1, 1, 0, 0, 0, 0}, {100, 50, 1, 1, 0, 0, 0, 2} } }";
    char text[256];
    std::snprintf(text, sizeof text, keys, 0);
    AnimatedSprite* stop = FromTable(text);
    stop->Update(1.0f);
    auto v = scene.Capture([&] { stop->DrawAnimated(); });
    ExpectCorner(v[3], 45, 20); // centre (50, 25), quad 10 x 10
    stop->Update(1.5f);
    stop->Update(1.0f);
    v = scene.Capture([&] { stop->DrawAnimated(); });
    ExpectCorner(v[3], 95, 45);

    std::snprintf(text, sizeof text, keys, 1);
    AnimatedSprite* repeat = FromTable(text);
    repeat->Update(2.0f);
    repeat->Update(0.5f);
    v = scene.Capture([&] { repeat->DrawAnimated(); });
    ExpectCorner(v[3], 20, 7.5f);
}

TEST_F(AnimatedSpriteTest, DrawExTakesPrecedenceOverDrawScale)
{
    AnimatedSprite* sprite = FromTable("{ SrcRect = {0, 0, 10, 10},"
                                       " DrawEx = { {0, 0, 2, 2, 0, 0, 0, 0} },"
                                       " DrawScale = { {0, 0, 300, 300, 0} } }");
    auto v = scene.Capture([&] { sprite->DrawAnimatedAt(Vector2(50, 50)); });
    ExpectCorner(v[3], 40, 40);
    ExpectCorner(v[1], 60, 60);
}

TEST_F(AnimatedSpriteTest, DrawScaleStretchesAndDrawClipClips)
{
    AnimatedSprite* scaled = FromTable("{ SrcRect = {0, 0, 10, 10},"
                                       " DrawScale = { {0, 0, 10, 10, 0}, {100, 0, 30, 20, 1} } }");
    scaled->Update(0.5f);
    auto v = scene.Capture([&] { scaled->DrawAnimated(); });
    ExpectCorner(v[3], 50, 0);
    ExpectCorner(v[1], 70, 15);

    AnimatedSprite* clipped = FromTable("{ SrcRect = {0, 0, 40, 40},"
                                        " DrawClip = { Type = 2, {10, 10, 0, 0, 30, 1000, 0} } }");
    v = scene.Capture([&] { clipped->DrawAnimated(); });
    ASSERT_EQ(v.size(), 4u);
    ExpectCorner(v[1], 30, 50);
    ExpectRect(clipped->GetSrcRect(), 0, 0, 40, 40); // the own rectangle is put back

    AnimatedSprite* none = FromTable("{ SrcRect = {0, 0, 40, 40} }");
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
    EXPECT_EQ(copy->GetRenderData().mBlendMode, uint32_t(RenderData::BLEND_ADD));
    EXPECT_EQ(copy->GetPosition(), Vector2(5, 6));
    EXPECT_TRUE(copy->GetMirrorH());
    EXPECT_FLOAT_EQ(copy->GetColour().g, 0.5f);
    EXPECT_EQ(copy->GetFrameCount(), 4u);
    EXPECT_EQ(copy->GetFrame(), source->GetFrame());
    EXPECT_FLOAT_EQ(copy->GetFrameSpeed(), 7.0f);
    EXPECT_TRUE(copy->GetLoop());
    EXPECT_NE(copy->GetTexture(), source->GetTexture());
    EXPECT_TRUE(scene.Capture([&] { copy->DrawAnimated(); }).empty());

    // Frames of the copy are its own.
    copy->SetFrameGrid(2, 1);
    EXPECT_EQ(source->GetFrameCount(), 4u);
}

TEST_F(AnimatedSpriteTest, DescriptionFilesAndImageNamesMakeSprites)
{
    AnimatedSprite* empty = sprites.CreateAnimatedSprite("empty");
    EXPECT_EQ(empty->GetTexture(), nullptr);
    EXPECT_EQ(empty->GetFrameCount(), 0u);

    TestSupport::WriteFile("anim.lua", "Walker = { Image = 'sheet.png', Animation = { FramesCols = 2, FramesRows = 2 } }");
    AnimatedSprite* walker = sprites.LoadAnimatedSprite("anim.lua", "Walker");
    EXPECT_NE(walker->GetTexture(), nullptr);
    EXPECT_EQ(walker->GetFrameCount(), 4u);
    AnimatedSprite* missing = sprites.LoadAnimatedSprite("anim.lua", "Runner");
    EXPECT_EQ(missing->GetTexture(), nullptr);
    std::remove("anim.lua");
}
