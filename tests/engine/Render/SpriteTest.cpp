#include <gtest/gtest.h>

#include <cmath>

#include "Platform/RecordingGraphicsDevice.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "Script/LuaScript.h"
#include "File/FileSysManager.h"
#include "RenderTestSupport.h"
#include "TestSupport.h"

using namespace Corvane;
using namespace RenderTest;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("wide.png", EncodePng(128, 64, true, [](int, int) { return 0xFF00FF00u; }));
        files.Put("small.png", EncodePng(32, 16, true, [](int, int) { return 0xFFFF0000u; }));
        files.Put("odd.png", EncodePng(31, 31, true, [](int, int) { return 0xFF0000FFu; }));
    }

    static void ExpectCorner(const Vertex& v, float x, float y)
    {
        EXPECT_FLOAT_EQ(v.x, x);
        EXPECT_FLOAT_EQ(v.y, y);
        EXPECT_FLOAT_EQ(v.z, 0.5f);
    }
    static void ExpectUv(const Vertex& v, float u, float w)
    {
        EXPECT_FLOAT_EQ(v.u, u);
        EXPECT_FLOAT_EQ(v.v, w);
    }

    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
};

} // namespace

TEST_F(SpriteTest, ImageSpriteDrawsItsWholeImageCornerByCorner)
{
    Sprite* sprite = sprites.CreateSprite("small.png");
    ASSERT_NE(sprite->GetTexture(), nullptr);
    EXPECT_EQ(sprite->GetName(), "small.png");
    EXPECT_EQ(sprite->GetImageWidth(), 32.0f);
    EXPECT_EQ(sprite->GetImageHeight(), 16.0f);
    const Rect src = sprite->GetSrcRect();
    EXPECT_EQ(src.right, 32.0f);
    EXPECT_EQ(src.bottom, 16.0f);

    auto v = scene.Capture([&] { sprite->Draw(10, 20); });
    ASSERT_EQ(v.size(), 4u);
    ExpectCorner(v[0], 10, 36);
    ExpectCorner(v[1], 42, 36);
    ExpectCorner(v[2], 42, 20);
    ExpectCorner(v[3], 10, 20);
    ExpectUv(v[0], 0, 1);
    ExpectUv(v[1], 1, 1);
    ExpectUv(v[2], 1, 0);
    ExpectUv(v[3], 0, 0);
    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(sprite->GetPosition(), Vector2(10, 20));
    EXPECT_EQ(scene.LastTextureId(),
              Platform::RecordingGraphicsDevice::IdOf(sprite->GetTexture()->GetDeviceTexture()));
    EXPECT_EQ(sprite->GetRenderData().mFilter, uint32_t(RenderData::FILTER_LINEAR));
    EXPECT_EQ(sprite->GetRenderData().mAddressMode, uint32_t(RenderData::ADDRESS_WRAP));
}

TEST_F(SpriteTest, SourceRectangleSetsUvAndMirroringSwapsThem)
{
    Sprite* sprite = sprites.CreateSprite("wide.png");
    sprite->SetSrcRect(32, 0, 64, 32);
    const Vertex* v = sprite->GetRenderData().mVertexData;
    ExpectUv(v[0], 0.25f, 0.5f);
    ExpectUv(v[1], 0.5f, 0.5f);
    ExpectUv(v[2], 0.5f, 0.0f);
    ExpectUv(v[3], 0.25f, 0.0f);

    sprite->SetMirrorH(true, true);
    ExpectUv(v[0], 0.5f, 0.5f);
    ExpectUv(v[1], 0.25f, 0.5f);
    ExpectUv(v[2], 0.25f, 0.0f);
    ExpectUv(v[3], 0.5f, 0.0f);

    sprite->SetMirrorH(false, true);
    sprite->SetMirrorV(true, true);
    ExpectUv(v[0], 0.25f, 0.0f);
    ExpectUv(v[1], 0.5f, 0.0f);
    ExpectUv(v[2], 0.5f, 0.5f);
    ExpectUv(v[3], 0.25f, 0.5f);
}

TEST_F(SpriteTest, MirrorWithoutApplyWaitsForTheNextSourceRectangle)
{
    Sprite* sprite = sprites.CreateSprite("wide.png");
    sprite->SetSrcRect(32, 0, 64, 32);
    sprite->SetMirrorH(true, false);
    EXPECT_TRUE(sprite->GetMirrorH());
    const Vertex* v = sprite->GetRenderData().mVertexData;
    ExpectUv(v[0], 0.25f, 0.5f);
    sprite->SetSrcRect(Rect(32.9f, 0.0f, 64.2f, 32.0f)); // truncated to whole pixels
    ExpectUv(v[0], 0.5f, 0.5f);
    EXPECT_EQ(sprite->GetSrcRect().left, 32.0f);
}

TEST_F(SpriteTest, EmptySpriteDrawsAZeroSizeUntexturedQuad)
{
    Sprite* sprite = sprites.CreateSprite("empty");
    EXPECT_EQ(sprite->GetTexture(), nullptr);
    const Rect src = sprite->GetSrcRect();
    EXPECT_EQ(src.left + src.top + src.right + src.bottom, 0.0f);
    auto v = scene.Capture([&] { sprite->Draw(5, 7); });
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(scene.LastTextureId(), 0);
    for (const Vertex& corner : v)
        ExpectCorner(corner, 5, 7);
    EXPECT_FALSE(log.Has("NullSprite::LoadImage is NULL empty"));
}

TEST_F(SpriteTest, MissingImageIsLoggedAndLeavesNoTexture)
{
    Sprite* sprite = sprites.CreateSprite("nothing.png");
    EXPECT_EQ(sprite->GetTexture(), nullptr);
    EXPECT_EQ(sprite->GetImageWidth(), 1.0f);
    EXPECT_TRUE(log.Has("NullSprite::LoadImage is NULL nothing.png"));
    auto v = scene.Capture([&] { sprite->Draw(0, 0); });
    EXPECT_EQ(v.size(), 4u);
}

TEST_F(SpriteTest, RegionDrawsKeepTheirSourceRectangle)
{
    Sprite* sprite = sprites.CreateSprite("wide.png");
    auto v = scene.Capture([&] { sprite->DrawRegion(Rect(0, 0, 16, 8), 100, 200); });
    ExpectCorner(v[1], 116, 208);
    ExpectUv(v[1], 0.125f, 0.125f);
    EXPECT_EQ(sprite->GetSrcRect().right, 16.0f);

    v = scene.Capture([&] { sprite->DrawRegionInts(1, 2, 64, 32, 128, 64); });
    ExpectCorner(v[0], 1, 34);
    ExpectCorner(v[2], 65, 2);
    ExpectUv(v[0], 0.5f, 1.0f);

    // Positions are truncated towards zero.
    v = scene.Capture([&] { sprite->DrawAt(Vector2(-1.7f, 3.9f)); });
    ExpectCorner(v[3], -1, 3);
    EXPECT_EQ(sprite->GetPosition(), Vector2(-1, 3));
}

TEST_F(SpriteTest, StretchedDrawKeepsTheTextureCoordinates)
{
    Sprite* sprite = sprites.CreateSprite("wide.png");
    sprite->SetSrcRect(32, 0, 64, 32);
    auto v = scene.Capture([&] { sprite->DrawStretched(10, 10, 300, 5); });
    ExpectCorner(v[0], 10, 15);
    ExpectCorner(v[1], 310, 15);
    ExpectCorner(v[2], 310, 10);
    ExpectUv(v[0], 0.25f, 0.5f);
    ExpectUv(v[2], 0.5f, 0.0f);
}

TEST_F(SpriteTest, RotatedDrawScalesAndTurnsAboutThePivot)
{
    Sprite* sprite = sprites.CreateSprite("small.png"); // 32 x 16
    auto v = scene.Capture([&] { sprite->DrawRotated(100, 100, 2.0f, 1.0f, 0.0f, 5.0f, 0.0f); });
    ExpectCorner(v[0], 100 + 5 - 32, 108);
    ExpectCorner(v[1], 100 + 5 + 32, 108);
    ExpectCorner(v[2], 137, 92);
    ExpectCorner(v[3], 73, 92);
    EXPECT_EQ(sprite->GetPosition(), Vector2(100, 100));

    // A quarter turn: (px, py) goes to (-py, px).
    v = scene.Capture([&] { sprite->DrawRotated(100, 100, 1.0f, 1.0f, float(M_PI / 2), 0.0f, 0.0f); });
    const float expected[4][2] = {{100 - 8, 100 - 16}, {100 - 8, 100 + 16}, {100 + 8, 100 + 16}, {100 + 8, 100 - 16}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].x, expected[i][0], 1e-4f) << i;
        EXPECT_NEAR(v[i].y, expected[i][1], 1e-4f) << i;
    }
    ExpectUv(v[0], 0, 1); // texture coordinates untouched
}

TEST_F(SpriteTest, RotatedDrawRaisesOddSizesByOne)
{
    Sprite* sprite = sprites.CreateSprite("odd.png");
    auto v = scene.Capture([&] { sprite->DrawRotated(50, 50, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f); });
    ExpectCorner(v[0], 34, 66);
    ExpectCorner(v[2], 66, 34);
}

TEST_F(SpriteTest, ClippedDrawNarrowsTheSourceToTheClipRectangle)
{
    Sprite* sprite = sprites.CreateSprite("wide.png"); // 128 x 64
    // The sprite at (10, 20) spans 10..138 x 20..84; the clip keeps 40..100 x 30..200.
    auto v = scene.Capture([&] { sprite->DrawClipped(Rect(0, 0, 128, 64), Rect(40, 30, 100, 200), 10, 20); });
    ASSERT_EQ(v.size(), 4u);
    const Rect src = sprite->GetSrcRect();
    EXPECT_EQ(src.left, 30.0f);
    EXPECT_EQ(src.top, 10.0f);
    EXPECT_EQ(src.right, 90.0f);
    EXPECT_EQ(src.bottom, 64.0f);
    ExpectCorner(v[0], 40, 84);
    ExpectCorner(v[2], 100, 30);
    ExpectUv(v[3], 30.0f / 128, 10.0f / 64);
}

TEST_F(SpriteTest, ClipRectangleEndingAtTheSpriteDrawsNothing)
{
    Sprite* sprite = sprites.CreateSprite("wide.png");
    auto v = scene.Capture([&] {
        sprite->DrawClipped(Rect(0, 0, 128, 64), Rect(0, 0, 10, 500), 10, 20); // right edge == x
        sprite->DrawClipped(Rect(0, 0, 128, 64), Rect(0, 84, 500, 500), 10, 20); // top edge == bottom
    });
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(sprite->GetSrcRect().right, 128.0f);
}

TEST_F(SpriteTest, ClipDrawPutsTheOwnSourceRectangleBack)
{
    Sprite* sprite = sprites.CreateSprite("wide.png");
    sprite->SetSrcRect(0, 0, 64, 64);
    auto v = scene.Capture([&] { sprite->DrawClip(Rect(0, 0, 32, 1000), 0, 0); });
    ExpectCorner(v[1], 32, 64); // drawn narrowed
    const Rect src = sprite->GetSrcRect();
    EXPECT_EQ(src.right, 64.0f);
    ExpectUv(sprite->GetRenderData().mVertexData[1], 0.5f, 1.0f);
}

TEST_F(SpriteTest, ColourIsPackedIntoEveryCorner)
{
    Sprite* sprite = sprites.CreateSprite("small.png");
    sprite->SetColour(1.0f, 0.5f, 0.0f, 2.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sprite->GetRenderData().mVertexData[i].colour, 0xFFFF8000u);
    EXPECT_EQ(sprite->GetColour().a, 2.0f);
    sprite->SetColour(Colour(0, 0, 1, 0.5f));
    auto v = scene.Capture([&] { sprite->Draw(0, 0); });
    EXPECT_EQ(v[3].colour, 0x800000FFu);
}

TEST_F(SpriteTest, DescriptionTablesSetImagePositionRectangleColourBlendAndMirror)
{
    files.Put("sprites.lua", Bytes(R"(
Full = { Image = "wide.png", Pos = { 7, 9 }, SrcRect = { 32, 0, 64, 32 }, Colour = { 1, 0, 0, 1 },
         BlendMode = "add", MirrorH = 1 }
Short = { Image = "wide.png", SrcRect = { 1, 2, 3 }, Colour = { 1, 0 }, BlendMode = "screen", MirrorH = 0 }
Negative = { Image = "wide.png", MirrorV = -1, BlendMode = "alpha", Pos = { 1, "x" } }
NotATable = 5
)"));
    Sprite* full = sprites.LoadSprite("sprites.lua", "Full");
    ASSERT_NE(full->GetTexture(), nullptr);
    EXPECT_EQ(full->GetPosition(), Vector2(7, 9));
    EXPECT_EQ(full->GetSrcRect().left, 32.0f);
    EXPECT_EQ(full->GetRenderData().mVertexData[0].colour, 0xFFFF0000u);
    EXPECT_EQ(full->GetBlendMode(), uint32_t(RenderData::BLEND_ADD));
    EXPECT_TRUE(full->GetMirrorH());
    ExpectUv(full->GetRenderData().mVertexData[0], 0.5f, 0.5f);

    Sprite* shortOne = sprites.LoadSprite("sprites.lua", "Short");
    const Rect src = shortOne->GetSrcRect();
    EXPECT_EQ(src.left + src.top + src.right + src.bottom, 0.0f);
    EXPECT_EQ(shortOne->GetRenderData().mVertexData[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(shortOne->GetBlendMode(), uint32_t(RenderData::BLEND_COLOUR));
    EXPECT_FALSE(shortOne->GetMirrorH());

    // A table read into a sprite that was already mirrored and blended: a negative number clears the flag.
    LuaScript script;
    script.LoadFile("sprites.lua");
    Sprite* negative = sprites.CreateSprite("empty");
    negative->SetMirrorV(true, false);
    negative->SetBlendMode(RenderData::BLEND_ADD);
    negative->LoadFromTable(script.GetGlobal("Negative"));
    EXPECT_FALSE(negative->GetMirrorV());
    EXPECT_EQ(negative->GetBlendMode(), uint32_t(RenderData::BLEND_ALPHA));
    EXPECT_EQ(negative->GetPosition(), Vector2(0, 0));
    EXPECT_EQ(negative->GetSrcRect().right, 128.0f); // the whole image when no rectangle is given
    EXPECT_EQ(sprites.CreateSpriteFromTable(script.GetGlobal("Full"))->GetBlendMode(), uint32_t(RenderData::BLEND_ADD));

    EXPECT_EQ(sprites.LoadSprite("sprites.lua", "NotATable")->GetTexture(), nullptr);
    EXPECT_EQ(sprites.LoadSprite("sprites.lua", "Absent")->GetTexture(), nullptr);
}

TEST_F(SpriteTest, MissingDescriptionFileIsAFatalCheck)
{
    TestSupport::AssertRecorder asserts;
    Sprite* sprite = sprites.LoadSprite("nowhere.lua", "Full");
    EXPECT_TRUE(asserts.Saw("nowhere.lua"));
    EXPECT_EQ(sprite->GetTexture(), nullptr);
}

TEST_F(SpriteTest, SampleDescriptionsFromTheShippedContentLoad)
{
    FileSysManager::GetSingletonPtr()->AddPath(std::string(CORVANE_RUN_DIR) + "/media");
    Sprite* button = sprites.LoadSprite("sample/sprites.lua", "SampleButton");
    ASSERT_NE(button->GetTexture(), nullptr);
    EXPECT_EQ(button->GetPosition(), Vector2(432, 560));
    EXPECT_EQ(button->GetSrcRect().right, 160.0f);
    auto v = scene.Capture([&] { button->DrawAt(button->GetPosition()); });
    ExpectCorner(v[1], 592, 608);
}

TEST_F(SpriteTest, BorrowedTextureOutlivesTheSpriteShowingIt)
{
    Texture* frame = scene.Textures().CreateRenderTexture("RenderTexture", 64, 32);
    ASSERT_NE(frame, nullptr);
    Sprite* sprite = sprites.CreateSprite("small.png");
    sprite->SetTexture(nullptr); // ignored
    EXPECT_EQ(sprite->GetName(), "small.png");
    sprite->SetTexture(frame);
    EXPECT_EQ(sprite->GetName(), "");
    EXPECT_EQ(sprite->GetTexture(), frame);
    EXPECT_EQ(sprite->GetSrcRect().right, 64.0f);
    EXPECT_EQ(sprite->GetImageHeight(), 32.0f);
    EXPECT_EQ(scene.Textures().GetTextureCount(), 1u); // small.png went back when replaced
    sprite->SetTexture(frame);                          // the same texture again keeps it alive
    sprites.DeleteSprite(sprite);
    EXPECT_EQ(scene.Textures().GetRenderTextureCount(), 1u);
    EXPECT_EQ(frame->GetUseCount(), 0);
    EXPECT_NE(frame->GetDeviceTexture(), nullptr);
}

TEST_F(SpriteTest, SharedImageIsFreedOnlyWithItsLastSprite)
{
    Sprite* a = sprites.CreateSprite("small.png");
    Sprite* b = sprites.CreateSprite("SMALL.png");
    EXPECT_EQ(a->GetTexture(), b->GetTexture());
    const int live = scene.Device().LiveTextures();
    sprites.DeleteSprite(a);
    EXPECT_EQ(scene.Device().LiveTextures(), live);
    auto v = scene.Capture([&] { b->Draw(0, 0); });
    EXPECT_NE(scene.LastTextureId(), 0);
    sprites.DeleteSprite(b);
    EXPECT_EQ(scene.Device().LiveTextures(), live - 1);
    EXPECT_EQ(scene.Textures().GetTextureCount(), 0u);
}

TEST_F(SpriteTest, ReloadingTheShownImageKeepsOneUse)
{
    Sprite* sprite = sprites.CreateSprite("small.png");
    Texture* texture = sprite->GetTexture();
    sprite->LoadImage("small.png");
    EXPECT_EQ(sprite->GetTexture(), texture);
    EXPECT_EQ(texture->GetUseCount(), 0);
    sprite->LoadImage("nothing.png");
    EXPECT_EQ(sprite->GetTexture(), nullptr);
    EXPECT_EQ(scene.Textures().GetTextureCount(), 0u);
}
