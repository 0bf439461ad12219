/*
 * Checks the quads a Sprite sends and the state it keeps: source rectangles and their UVs,
 * mirroring, stretched, rotated and clipped draws, Lua description tables, replaced textures and
 * images shared between sprites. The fixture writes flat images of 128 x 64, 32 x 16 and 31 x 31,
 * captures the log, and records draws through the RecordingScene. Members are destroyed in reverse
 * order, so the sprites give their textures back before the scene and the files go.
 */
#include <cmath>

#include "File/FileSysManager.h"
#include "Render/Sprite.h"
#include "RenderTestSupport.h"
#include "Script/LuaScript.h"

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("wide.png", FlatPng(128, 64, 0xFF00FF00u));
        files.Put("small.png", FlatPng(32, 16, 0xFFFF0000u));
        files.Put("odd.png", FlatPng(31, 31, 0xFF0000FFu));
    }
    // Reads the four UVs kept in the render data, without drawing.
    static std::vector<XY> Uv(Sprite* s) { return Uvs(s->GetRenderData().mVertexData, 4); }

    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
};

// The whole image in the quad's corner order, where v is 0 at the top.
const std::vector<XY> kWholeUv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

} // namespace

TEST_F(SpriteTest, ImageSpriteDrawsItsWholeImageCornerByCorner)
{
    Sprite* sprite = sprites.CreateSprite("small.png");
    ASSERT_NE(sprite->GetTexture(), nullptr);
    sprite->SetColour(1.0f, 0.5f, 0.0f, 2.0f); // clamped in the packing
    auto v = scene.Capture([&] { sprite->Draw(10, 20); });
    ASSERT_EQ(v.size(), 4u);
    // The quad is 32 x 16 from (10, 20), with the bottom corners (y 36) first.
    EXPECT_EQ(Positions(v), (std::vector<XY>{{10, 36}, {42, 36}, {42, 20}, {10, 20}}));
    EXPECT_EQ(Uvs(v), kWholeUv);
    for (const Vertex& corner : v)
        EXPECT_EQ(std::make_pair(corner.z, corner.colour), std::make_pair(0.5f, 0xFFFF8000u));
    EXPECT_EQ(scene.LastTextureId(), scene.IdOf(sprite->GetTexture()));
}

TEST_F(SpriteTest, SourceRectangleSetsUvAndMirroringSwapsThem)
{
    Sprite* sprite = sprites.CreateSprite("wide.png");
    sprite->SetSrcRect(32, 0, 64, 32);
    // The rectangle's edges are 32 to 64 across and 0 to 32 down, so u runs 32/128 = 0.25 to 0.5
    // and v runs 0 to 32/64 = 0.5.
    EXPECT_EQ(Uv(sprite), (std::vector<XY>{{0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0.25f, 0}}));
    // The second argument applies the mirror to the UVs at once.
    sprite->SetMirrorH(true, true);
    EXPECT_EQ(Uv(sprite), (std::vector<XY>{{0.5f, 0.5f}, {0.25f, 0.5f}, {0.25f, 0}, {0.5f, 0}}));
    sprite->SetMirrorH(false, true);
    sprite->SetMirrorV(true, true);
    EXPECT_EQ(Uv(sprite), (std::vector<XY>{{0.25f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0.25f, 0.5f}}));

    // Without apply the mirror waits for the next source rectangle, whose edges are truncated.
    sprite->SetMirrorV(false, true);
    sprite->SetMirrorH(true, false);
    EXPECT_EQ(Uv(sprite)[0], XY(0.25f, 0.5f));
    // Truncation turns 32.9 into 32 and 64.2 into 64, and the waiting horizontal mirror puts u 0.5
    // at the first corner.
    sprite->SetSrcRect(Rect(32.9f, 0.0f, 64.2f, 32.0f));
    EXPECT_EQ(Uv(sprite)[0], XY(0.5f, 0.5f));
    EXPECT_EQ(sprite->GetSrcRect().left, 32.0f);
}

TEST_F(SpriteTest, EmptyAndMissingImagesDrawUntexturedQuads)
{
    Sprite* empty = sprites.CreateSprite("empty");
    EXPECT_EQ(empty->GetTexture(), nullptr);
    EXPECT_EQ(Edges(empty->GetSrcRect()), (E{0, 0, 0, 0}));
    auto v = scene.Capture([&] { empty->Draw(5, 7); });
    // With a zero source rectangle, all four corners collapse to the drawing point.
    EXPECT_EQ(Positions(v), std::vector<XY>(4, XY(5, 7)));
    EXPECT_EQ(scene.LastTextureId(), 0);
    // The name "empty" asks for no image, so it is not logged as a failed load, unlike a missing
    // file.
    EXPECT_FALSE(log.Has("NullSprite::LoadImage is NULL empty"));

    Sprite* missing = sprites.CreateSprite("nothing.png");
    EXPECT_EQ(missing->GetTexture(), nullptr);
    EXPECT_TRUE(log.Has("NullSprite::LoadImage is NULL nothing.png"));
    // A missing image still draws a full untextured quad.
    EXPECT_EQ(scene.Capture([&] { missing->Draw(0, 0); }).size(), 4u);
}

TEST_F(SpriteTest, StretchedDrawKeepsTheTextureCoordinates)
{
    Sprite* sprite = sprites.CreateSprite("wide.png");
    sprite->SetSrcRect(32, 0, 64, 32);
    auto v = scene.Capture([&] { sprite->DrawStretched(10, 10, 300, 5); });
    // A width of 300 and a height of 5 from (10, 10) give right 310 and bottom 15, while the UVs
    // stay the stored ones.
    EXPECT_EQ(Positions(v), (std::vector<XY>{{10, 15}, {310, 15}, {310, 10}, {10, 10}}));
    EXPECT_EQ(Uvs(v), Uv(sprite));
    EXPECT_EQ(Uvs(v)[0], XY(0.25f, 0.5f));
}

TEST_F(SpriteTest, RotatedDrawScalesAndTurnsAboutThePivotAndRaisesOddSizes)
{
    Sprite* sprite = sprites.CreateSprite("small.png"); // 32 x 16
    auto v = scene.Capture([&] { sprite->DrawRotated(100, 100, 2.0f, 1.0f, 0.0f, 5.0f, 0.0f); });
    // Scaled to 64 x 16 around (100, 100), the quad would span 68 to 132; the 5 shifts it to 73 to
    // 137, and y spans 92 to 108.
    EXPECT_EQ(Positions(v), (std::vector<XY>{{73, 108}, {137, 108}, {137, 92}, {73, 92}}));
    // The rotated draw also stores its point as the sprite's position.
    EXPECT_EQ(sprite->GetPosition(), Vector2(100, 100));

    // A quarter turn: (px, py) goes to (-py, px).
    v = scene.Capture([&] { sprite->DrawRotated(100, 100, 1.0f, 1.0f, float(M_PI / 2), 0.0f, 0.0f); });
    // The bottom-left offset (-16, 8) turns to (-8, -16), giving (92, 84).
    const float expected[4][2] = {{92, 84}, {92, 116}, {108, 116}, {108, 84}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].x, expected[i][0], 1e-4f) << i;
        EXPECT_NEAR(v[i].y, expected[i][1], 1e-4f) << i;
    }
    EXPECT_EQ(Uvs(v), kWholeUv);

    Sprite* odd = sprites.CreateSprite("odd.png");
    v = scene.Capture([&] { odd->DrawRotated(50, 50, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f); });
    // The 31 x 31 image is drawn as 32 x 32, so it spans 50 - 16 to 50 + 16.
    EXPECT_EQ(Positions(v), (std::vector<XY>{{34, 66}, {66, 66}, {66, 34}, {34, 34}}));
}

TEST_F(SpriteTest, ClippedDrawsNarrowTheSourceAndClipPutsItBack)
{
    Sprite* sprite = sprites.CreateSprite("wide.png"); // 128 x 64
    // The sprite at (10, 20) spans 10..138 x 20..84; the clip keeps 40..100 x 30..200.
    auto v = scene.Capture([&] { sprite->DrawClipped(Rect(0, 0, 128, 64), Rect(40, 30, 100, 200), 10, 20); });
    // The clip's x range 40 to 100 minus the draw x of 10 gives 30 to 90. The clip top of 30 minus
    // 20 gives 10, and the bottom stays at the image's 64.
    EXPECT_EQ(Edges(sprite->GetSrcRect()), (E{30, 10, 90, 64}));
    EXPECT_EQ(Positions(v), (std::vector<XY>{{40, 84}, {100, 84}, {100, 30}, {40, 30}}));
    EXPECT_EQ(Uvs(v)[3], XY(30.0f / 128, 10.0f / 64));

    // A clip rectangle ending exactly at the sprite draws nothing.
    v = scene.Capture([&] {
        // The first clip ends at x 10, where the sprite begins, and the next one starts at y 84,
        // where it ends.
        sprite->DrawClipped(Rect(0, 0, 128, 64), Rect(0, 0, 10, 500), 10, 20);
        sprite->DrawClipped(Rect(0, 0, 128, 64), Rect(0, 84, 500, 500), 10, 20);
    });
    EXPECT_TRUE(v.empty());

    sprite->SetSrcRect(0, 0, 64, 64);
    v = scene.Capture([&] { sprite->DrawClip(Rect(0, 0, 32, 1000), 0, 0); });
    EXPECT_EQ(Positions(v)[1], XY(32, 64)); // drawn narrowed
    EXPECT_EQ(sprite->GetSrcRect().right, 64.0f);
    // The stored rectangle and UVs are the 0 to 64 ones again: u is 64/128 = 0.5 and v is 64/64 =
    // 1.
    EXPECT_EQ(Uv(sprite)[1], XY(0.5f, 1.0f));
}

TEST_F(SpriteTest, DescriptionTablesSetImagePositionRectangleColourBlendAndMirror)
{
    files.Put("sprites.lua", R"(
Full = { Image = "wide.png", Pos = { 7, 9 }, SrcRect = { 32, 0, 64, 32 }, Colour = { 1, 0, 0, 1 },
         BlendMode = "add", MirrorH = 1 }
Short = { Image = "wide.png", SrcRect = { 1, 2, 3 }, Colour = { 1, 0 } }
Negative = { Image = "wide.png", MirrorV = -1, BlendMode = "alpha", Pos = { 1, "x" } }
NotATable = 5
)");
    Sprite* full = sprites.LoadSprite("sprites.lua", "Full");
    ASSERT_NE(full->GetTexture(), nullptr);
    EXPECT_EQ(full->GetPosition(), Vector2(7, 9));
    // Colour { 1, 0, 0, 1 } packs to opaque red.
    EXPECT_EQ(full->GetRenderData().mVertexData[0].colour, 0xFFFF0000u);
    EXPECT_EQ(full->GetBlendMode(), uint32_t(RenderData::BLEND_ADD));
    EXPECT_EQ(Uv(full)[0], XY(0.5f, 0.5f)); // source at 32..64, mirrored
    auto v = scene.Capture([&] { full->DrawAt(full->GetPosition()); });
    // The bottom-right corner is the position (7, 9) plus the 32 x 32 source.
    EXPECT_EQ(Positions(v)[1], XY(39, 41));

    Sprite* shortOne = sprites.LoadSprite("sprites.lua", "Short"); // short lists are ignored
    // Unlike Negative, which has no SrcRect and takes the whole image, the three-number list
    // leaves an all-zero rectangle.
    EXPECT_EQ(Edges(shortOne->GetSrcRect()), (E{0, 0, 0, 0}));
    EXPECT_EQ(shortOne->GetRenderData().mVertexData[0].colour, 0xFFFFFFFFu);

    // A table read into a sprite that was already mirrored and blended: a negative number clears the flag.
    LuaScript script;
    script.LoadFile("sprites.lua");
    Sprite* negative = sprites.CreateSprite("empty");
    negative->SetMirrorV(true, false);
    negative->SetBlendMode(RenderData::BLEND_ADD);
    negative->LoadFromTable(script.GetGlobal("Negative"));
    EXPECT_FALSE(negative->GetMirrorV());
    EXPECT_EQ(negative->GetBlendMode(), uint32_t(RenderData::BLEND_ALPHA));
    // A position list with a string in it leaves the position at the origin.
    EXPECT_EQ(negative->GetPosition(), Vector2(0, 0));
    EXPECT_EQ(negative->GetSrcRect().right, 128.0f); // the whole image when no rectangle is given

    // A value that is not a table, or a name that is absent, still gives a sprite, just without a
    // texture.
    EXPECT_EQ(sprites.LoadSprite("sprites.lua", "NotATable")->GetTexture(), nullptr);
    EXPECT_EQ(sprites.LoadSprite("sprites.lua", "Absent")->GetTexture(), nullptr);
    TestSupport::AssertRecorder asserts;
    // A missing description file is a log line, never a fatal-check box: the sprite shows nothing.
    EXPECT_EQ(sprites.LoadSprite("nowhere.lua", "Full")->GetTexture(), nullptr);
    // The recorder catches any assertion raised during the load, and none may name the file.
    EXPECT_FALSE(asserts.Saw("nowhere.lua"));
}

TEST_F(SpriteTest, BorrowedTextureOutlivesTheSpriteShowingIt)
{
    Texture* frame = scene.Textures().CreateRenderTexture("RenderTexture", 64, 32);
    ASSERT_NE(frame, nullptr);
    Sprite* sprite = sprites.CreateSprite("small.png");
    sprite->SetTexture(nullptr); // ignored
    EXPECT_EQ(sprite->GetName(), "small.png");
    sprite->SetTexture(frame);
    EXPECT_EQ(sprite->GetTexture(), frame);
    // The source rectangle takes the new texture's width of 64.
    EXPECT_EQ(sprite->GetSrcRect().right, 64.0f);
    EXPECT_EQ(scene.Textures().GetTextureCount(), 1u); // small.png went back when replaced
    sprite->SetTexture(frame);                          // the same texture again keeps it alive
    sprites.DeleteSprite(sprite);
    EXPECT_EQ(scene.Textures().GetRenderTextureCount(), 1u);
    EXPECT_EQ(frame->GetUseCount(), 0);
    // Once the render texture has no user left, it stays registered and keeps its device texture.
    EXPECT_NE(frame->GetDeviceTexture(), nullptr);
}

TEST_F(SpriteTest, SharedImageIsFreedOnlyWithItsLastSprite)
{
    Sprite* a = sprites.CreateSprite("small.png");
    // The name is matched regardless of case, so both sprites share one texture.
    Sprite* b = sprites.CreateSprite("SMALL.png");
    EXPECT_EQ(a->GetTexture(), b->GetTexture());
    const int live = scene.Device().LiveTextures();
    sprites.DeleteSprite(a);
    // Deleting a keeps the device texture, because b still shows it.
    EXPECT_EQ(scene.Device().LiveTextures(), live);
    scene.Capture([&] { b->Draw(0, 0); });
    EXPECT_NE(scene.LastTextureId(), 0);
    b->LoadImage("small.png"); // reloading the shown image keeps one use
    EXPECT_EQ(b->GetTexture()->GetUseCount(), 0);
    sprites.DeleteSprite(b);
    // With the last sprite gone, the device texture and the manager's entry are released.
    EXPECT_EQ(scene.Device().LiveTextures(), live - 1);
    EXPECT_EQ(scene.Textures().GetTextureCount(), 0u);
}
