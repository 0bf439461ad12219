/*
 * Checks when CursorManager hides the system arrow and how it hands a cursor image to the device
 * through SetCursorProperties. It also checks that each render-system reset hands the image over
 * again, and only while the managers exist. SetUp writes a 62 by 62 red image whose top-left texel
 * is transparent, so the pixel order can be seen. Applied counts SetCursorProperties calls in the
 * device log.
 */
#include "Platform/Events.h"
#include "Render/AnimatedSprite.h"
#include "Render/CursorManager.h"
#include "Render/Sprite.h"
#include "RenderTestSupport.h"

namespace {

// Red, with the top-left texel transparent so that the pixels' order can be checked.
uint32_t CursorTexel(int x, int y) { return x == 0 && y == 0 ? 0x00000000u : 0xFFFF0000u; }

class CursorManagerTest : public ::testing::Test {
protected:
    void SetUp() override { files.Put("cursor.png", EncodePng(62, 62, true, CursorTexel)); }
    size_t Applied() { return scene.Device().Count("SetCursorProperties"); }

    TestFiles files;
    RecordingScene scene;
};

} // namespace

TEST_F(CursorManagerTest, ArrowIsHiddenOnlyWhenActiveOverTheClientAndTheImageOrTheGamesOwnIsWanted)
{
    SpriteManager sprites;
    CursorManager cursor;
    // The five low bits cover every combination of the five inputs.
    for (int bits = 0; bits < 32; ++bits) {
        const bool active = bits & 1, over = bits & 2, useSystem = bits & 4, display = bits & 8, drawn = bits & 16;
        cursor.SetSystemCursor(useSystem);
        cursor.SetDisplay(display);
        cursor.SetDrawnByGame(drawn);
        // Hidden only when active and over, and then when useSystem is off, display is off or
        // drawn is on.
        const bool expected = active && over && (!useSystem || !display || drawn);
        EXPECT_EQ(cursor.UpdateSystemCursor(active, over), expected) << bits;
        EXPECT_EQ(cursor.IsSystemCursorHidden(), expected) << bits;
    }
    Platform::DiscardWindowMessages();
}

TEST_F(CursorManagerTest, ImageIsRegisteredWithItsHotspotOnItAndAgainAfterEveryReset)
{
    SpriteManager sprites;
    CursorManager cursor;
    scene.Device().ClearLog();
    scene.System().Reset(true);
    // With no image set yet, a reset sends nothing.
    EXPECT_EQ(Applied(), 0u); // nothing set yet: nothing to do
    cursor.SetCursorImage("cursor.png", Vector2(3.9f, 7.2f));
    ASSERT_NE(cursor.GetCursorSprite()->GetTexture(), nullptr);
    // The hotspot (3.9, 7.2) is truncated to (3, 7).
    EXPECT_EQ(scene.Device().Calls().back(), "SetCursorProperties 3 7 62x62");
    const auto& pixels = scene.Device().CursorPixels();
    ASSERT_EQ(pixels.size(), 62u * 62u);
    // The pixels start at the top-left texel, the only transparent one.
    EXPECT_EQ(pixels[0], 0x00000000u);
    EXPECT_EQ(pixels[1], 0xFFFF0000u);
    cursor.SetCursorImage("cursor.png", Vector2(100.0f, -4.0f));
    // A hotspot outside the image is clamped into it, to (61, 0).
    EXPECT_EQ(scene.Device().Calls().back(), "SetCursorProperties 61 0 62x62");
    scene.System().Reset(true);
    // Two image calls and one reset make three.
    EXPECT_EQ(Applied(), 3u);
    EXPECT_EQ(scene.Device().Calls().back(), "SetCursorProperties 61 0 62x62");

    // A missing image registers nothing, and a reset then has nothing to apply.
    cursor.SetCursorImage("nothing.png", Vector2(0, 0));
    EXPECT_EQ(cursor.GetCursorSprite()->GetTexture(), nullptr);
    scene.System().Reset(true);
    // A missing image leaves the count at three.
    EXPECT_EQ(Applied(), 3u);
}

TEST_F(CursorManagerTest, ResetAfterTheManagersAreGoneLeavesTheCursorAlone)
{
    {
        SpriteManager sprites;
        CursorManager cursor;
        cursor.SetCursorImage("cursor.png", Vector2(1, 1));
    }
    scene.Device().ClearLog();
    scene.System().Reset(true);
    // With both managers destroyed, a reset sends nothing.
    EXPECT_EQ(Applied(), 0u);
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(_GetCursorManager(), nullptr);
    // The accessor returns null and records the assertion it raises.
    EXPECT_TRUE(asserts.Saw("CursorManager::mSingleton==NULL"));
}
