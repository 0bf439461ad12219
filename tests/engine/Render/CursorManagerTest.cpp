#include <gtest/gtest.h>

#include "Platform/Events.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/CursorManager.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "RenderTestSupport.h"
#include "TestSupport.h"

using namespace Corvane;
using namespace RenderTest;

namespace {

// Red, with the top-left texel transparent so that the pixels' order can be checked.
uint32_t CursorTexel(int x, int y)
{
    return x == 0 && y == 0 ? 0x00000000u : 0xFFFF0000u;
}

class CursorManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("cursor.png", EncodePng(62, 62, true, CursorTexel));
        scene.Device().ClearLog();
    }

    size_t Applied() { return scene.Device().Count("SetCursorProperties"); }

    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
    CursorManager cursor;
};

} // namespace

TEST_F(CursorManagerTest, ArrowIsHiddenOnlyWhenActiveOverTheClientAndTheImageIsWanted)
{
    for (int bits = 0; bits < 16; ++bits) {
        const bool active = bits & 1, over = bits & 2, useSystem = bits & 4, display = bits & 8;
        cursor.SetSystemCursor(useSystem);
        cursor.SetDisplay(display);
        const bool expected = active && over && (!useSystem || !display);
        EXPECT_EQ(cursor.UpdateSystemCursor(active, over), expected) << bits;
        EXPECT_EQ(cursor.IsSystemCursorHidden(), expected) << bits;
    }
    Platform::DiscardWindowMessages();
}

TEST_F(CursorManagerTest, ImageIsRegisteredWithItsHotspotTruncated)
{
    cursor.SetCursorImage("cursor.png", Vector2(3.9f, 7.2f));
    Sprite* sprite = cursor.GetCursorSprite();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetTexture(), nullptr);
    EXPECT_EQ(sprites.GetCount(), 1u);
    EXPECT_EQ(scene.Device().Calls().back(), "SetCursorProperties 3 7 62x62");
    const auto& pixels = scene.Device().CursorPixels();
    ASSERT_EQ(pixels.size(), 62u * 62u);
    EXPECT_EQ(pixels[0], 0x00000000u);
    EXPECT_EQ(pixels[1], 0xFFFF0000u);
    EXPECT_EQ(cursor.GetHotspot(), Vector2(3.9f, 7.2f));
}

TEST_F(CursorManagerTest, HotspotOutsideTheImageIsKeptOnIt)
{
    cursor.SetCursorImage("cursor.png", Vector2(100.0f, -4.0f));
    EXPECT_EQ(scene.Device().Calls().back(), "SetCursorProperties 61 0 62x62");
}

TEST_F(CursorManagerTest, DeviceResetRegistersTheImageAgain)
{
    scene.System().Reset(true);
    EXPECT_EQ(Applied(), 0u); // nothing set yet: nothing to do
    cursor.SetCursorImage("cursor.png", Vector2(0, 0));
    EXPECT_EQ(Applied(), 1u);
    scene.System().Reset(true);
    EXPECT_EQ(Applied(), 2u);
}

TEST_F(CursorManagerTest, MissingImageRegistersNothingAndAnEarlierSpriteStays)
{
    cursor.SetCursorImage("cursor.png", Vector2(0, 0));
    Sprite* first = cursor.GetCursorSprite();
    cursor.SetCursorImage("nothing.png", Vector2(0, 0));
    EXPECT_NE(cursor.GetCursorSprite(), first);
    EXPECT_EQ(cursor.GetCursorSprite()->GetTexture(), nullptr);
    EXPECT_EQ(sprites.GetCount(), 2u);
    EXPECT_EQ(Applied(), 1u);
    scene.System().Reset(true);
    EXPECT_EQ(Applied(), 1u);
}

TEST_F(CursorManagerTest, ChoosingTheCursorAsksTheWindowAgainEvenWithoutAChange)
{
    Platform::InitEvents();
    Platform::DiscardWindowMessages();
    cursor.SetSystemCursor(true);
    Platform::WindowMessage message;
    ASSERT_TRUE(Platform::PeekWindowMessage(message));
    EXPECT_EQ(message.type, Platform::MessageType::SetCursor);
    EXPECT_TRUE(cursor.GetUseSystemCursor());
    Platform::DiscardWindowMessages();
}

TEST(CursorManagerAlone, ResetAfterTheManagerIsGoneLeavesTheCursorAlone)
{
    RecordingScene scene;
    TestFiles files;
    files.Put("cursor.png", EncodePng(4, 4, true, CursorTexel));
    {
        SpriteManager sprites;
        CursorManager cursor;
        cursor.SetCursorImage("cursor.png", Vector2(1, 1));
        // The application deletes the sprites first: a reset in between must not reach the deleted sprite.
    }
    scene.Device().ClearLog();
    scene.System().Reset(true);
    EXPECT_EQ(scene.Device().Count("SetCursorProperties"), 0u);
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(_GetCursorManager(), nullptr);
    EXPECT_TRUE(asserts.Saw("CursorManager::mSingleton==NULL"));
}

TEST(CursorManagerAlone, ResetBetweenTheSpritesAndTheCursorManagerGoing)
{
    RecordingScene scene;
    TestFiles files;
    files.Put("cursor.png", EncodePng(4, 4, true, CursorTexel));
    auto sprites = std::make_unique<SpriteManager>();
    CursorManager cursor;
    cursor.SetCursorImage("cursor.png", Vector2(1, 1));
    sprites.reset();
    scene.Device().ClearLog();
    scene.System().Reset(true);
    EXPECT_EQ(scene.Device().Count("SetCursorProperties"), 1u);
}
