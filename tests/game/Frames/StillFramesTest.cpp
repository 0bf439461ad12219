#include <gtest/gtest.h>

#include "Game/GamePanel.h"
#include "GameApplication.h"
#include "GameDriver.h"
#include "GameGlobals.h"
#include "Render/RenderSystem.h"

// A still picture costs no drawing: a paused level, its picture unchanged, reaches the window once and its
// later frames are left out, until something the frame draws changes (the game's own cursor moved). The
// picture of a frame that may be left out is the picture drawn as it goes, pixel for pixel.

namespace {

constexpr int kOptions = 5;

// How many of the next frames reach the window; with a pointer move, that (a frame of its own) and the rest.
int FramesShown(GameDriver& game, int frames, const Corvane::Vector2* pointer = nullptr)
{
    Corvane::RenderSystem* render = game.App()->GetRenderSystem();
    const uint64_t leftOut = render->GetFramesLeftOut();
    if (pointer)
        game.MoveMouse(pointer->x, pointer->y);
    game.Step(pointer ? frames - 1 : frames);
    return frames - int(render->GetFramesLeftOut() - leftOut);
}

} // namespace

TEST(StillFrames, APausedLevelIsDrawnOnceAndTheGamesCursorMovedDrawsOneFrameMore)
{
    GameDriver game;
    ASSERT_TRUE(game.StartFirstLevel(66));
    game.StepFor(1.0f);
    game.MoveMouse(40, 700);
    ASSERT_TRUE(game.ClickElement(GamePanel::kMenuButton));
    ASSERT_TRUE(game.WaitForWindow(GamePanel::kGameMenuWindow));
    game.StepFor(1.0f); // slid in
    EXPECT_LE(FramesShown(game, 60), 1) << "the paused level under its menu";

    // The window system's pointer moves without the game drawing anything.
    const Corvane::Vector2 aside(60, 690), moved(61, 690);
    EXPECT_EQ(FramesShown(game, 30, &aside), 0);

    // The game's own cursor, chosen in the settings, is part of the frame.
    ASSERT_TRUE(game.ClickElement("GAMEMENU_SETTINGS_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(kOptions));
    game.StepFor(1.0f);
    ASSERT_TRUE(game.ClickElement("OPT_PRETTYCURSOR_CHECKBOX"));
    ASSERT_TRUE(game.ClickElement("OPT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GamePanel::kGameMenuWindow));
    ASSERT_EQ(gSoftwareCursor.load(), 1);
    game.MoveMouse(aside.x, aside.y);
    game.StepFor(1.0f);
    EXPECT_EQ(FramesShown(game, 30), 0);
    EXPECT_EQ(FramesShown(game, 30, &moved), 1) << "the cursor moved a pixel";

    const std::vector<uint32_t> kept = game.Capture();
    ASSERT_FALSE(kept.empty());
    game.App()->GetRenderSystem()->SetLeavingOutFrames(false);
    EXPECT_EQ(FramesShown(game, 10), 10);
    const std::vector<uint32_t> drawn = game.Capture();
    EXPECT_TRUE(kept == drawn) << "the paused level's picture as kept and as drawn";
    WriteScreenshot("still_paused_level", kept, game.Width(), game.Height());
    EXPECT_EQ(game.Quit(), 0);
}
