#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "Game/GamePanel.h"
#include "GameApplication.h"
#include "GameDriver.h"
#include "GameGlobals.h"
#include "Render/RenderSystem.h"

// A still picture costs no drawing: a paused level, its picture unchanged, reaches the window once and its
// later frames are left out, until something the frame draws changes (the game's own cursor moved) or the
// window does (its size, its mode). The picture of a frame that may be left out is the picture drawn as it
// goes, pixel for pixel, at whatever size the window has.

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

// The level a second in, paused under its game menu by its "Menu" button, the pointer aside.
bool StartPaused(GameDriver& game, uint16_t level)
{
    if (!game.StartFirstLevel(level) || !game.StepFor(1.0f))
        return false;
    game.MoveMouse(40, 700);
    if (!game.ClickElement(GamePanel::kMenuButton) || !game.WaitForWindow(GamePanel::kGameMenuWindow))
        return false;
    return game.StepFor(1.0f); // slid in
}

// The still screen through changes of the display's size (the desktop's mode) in full screen and in a
// window, Alt+Enter both ways, two changes between one frame and the next, and the same size again. After
// each, the frames that follow show what frames drawn with none left out show, at the new size, and are left
// out again; at one size the picture is the same whatever came before (the first, full screen on the
// desktop the game started on, is the picture the last shows there again).
void FollowTheWindow(GameDriver& game, const std::string& name)
{
    Corvane::RenderSystem* render = game.App()->GetRenderSystem();
    std::map<std::pair<int, int>, std::vector<uint32_t>> atSize;
    const auto after = [&](const std::string& what, const std::function<void()>& change, int framesDrawn) {
        SCOPED_TRACE(name + ", " + what);
        const uint64_t frames = game.Frames(), leftOut = render->GetFramesLeftOut();
        change();
        game.Step(30);
        EXPECT_EQ(int(game.Frames() - frames) - int(render->GetFramesLeftOut() - leftOut), framesDrawn);
        const std::vector<uint32_t> kept = game.Shown();
        render->SetLeavingOutFrames(false);
        game.Step();
        const std::vector<uint32_t> drawn = game.Shown();
        render->SetLeavingOutFrames(true);
        game.Step(); // the window's picture is known again
        ASSERT_EQ(kept.size(), size_t(game.Width()) * size_t(game.Height()));
        EXPECT_TRUE(kept == drawn) << "the picture shown is the one drawn";
        const auto [first, added] = atSize.emplace(std::make_pair(game.Width(), game.Height()), kept);
        EXPECT_TRUE(added || first->second == kept) << "the picture at this size, as before";
        if (added)
            WriteScreenshot(name + "_" + std::to_string(game.Width()), kept, game.Width(), game.Height());
    };
    const auto display = [&](int width, int height) { return [&game, width, height] { game.ChangeDisplay(width, height); }; };
    const int startWidth = game.Width(), startHeight = game.Height();
    after("start", [] {}, 0);
    after("800", display(800, 600), 1);
    after("1024", display(1024, 768), 1);
    after("window", [&] { game.PressAltEnter(); }, 1);
    ASSERT_TRUE(game.App()->IsWindowed());
    after("window_800", display(800, 600), 1);
    after("window_1024", display(1024, 768), 1);
    after("window_twice", [&] { game.ChangeDisplay(800, 600), game.ChangeDisplay(1024, 768); }, 1);
    after("full_screen", [&] { game.PressAltEnter(); }, 1);
    ASSERT_FALSE(game.App()->IsWindowed());
    after("same_size", display(1024, 768), 0);
    after("back", display(startWidth, startHeight), startWidth != 1024 ? 1 : 0);
}

} // namespace

TEST(StillFrames, APausedLevelAndABriefingFollowTheWindowThroughEachChangeOfSizeAndMode)
{
    // The game started full screen on a wide desktop: letterboxed with strips at the sides.
    GameDriver paused({1366, 768});
    ASSERT_TRUE(StartPaused(paused, 1));
    FollowTheWindow(paused, "resized_paused_level");
    EXPECT_EQ(paused.Quit(), 0);

    GameDriver briefing;
    ASSERT_TRUE(briefing.StartFirstLevel(1, GameDriver::Briefing::kKeepOpen));
    briefing.MoveMouse(40, 700);
    briefing.StepFor(1.0f);
    FollowTheWindow(briefing, "resized_briefing");
    EXPECT_EQ(briefing.Quit(), 0);
}

TEST(StillFrames, APausedLevelIsDrawnOnceAndTheGamesCursorMovedDrawsOneFrameMore)
{
    GameDriver game;
    ASSERT_TRUE(StartPaused(game, 66));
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
