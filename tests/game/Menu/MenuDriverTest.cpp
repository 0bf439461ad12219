#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "GameApplication.h"
#include "GameDriver.h"
#include "GUI/AchievementSystem.h"
#include "GUI/FlyBody.h"
#include "GUI/MainMenu.h"
#include "GUI/ScriptMoview.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiText.h"
#include "Main.h"
#include "Profile.h"
#include "Render/Mesh.h"

// The main menu in the running game: the first player's name, the greeting, play with and without a clip
// seen, the branch, the mill and the girl, and the rewards shelf revealing what was won.

namespace {

MainMenu* Menu(GameDriver& game)
{
    return dynamic_cast<MainMenu*>(game.GetMain()->GetByName("MainMenu"));
}

constexpr int kKeyW = 0x57;
constexpr int kKeyR = 0x52;

} // namespace

TEST(MenuDriver, TheFirstRunAsksForANameUntilThereIsAPlayerThenGreetsHim)
{
    GameDriver game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.SkipSplash());
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNameEntry));
    MainMenu* menu = Menu(game);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->GetMenuBox()->IsDisabled());
    // Cancelled, the question comes straight back: there is still nobody to play.
    game.StepFor(0.5f);
    ASSERT_TRUE(game.ClickElement("TYPENAME_CANCEL"));
    ASSERT_TRUE(game.WaitUntil([&] { return game.CurrentWindow() != GameDriver::kNameEntry; }, 200));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNameEntry, 5));
    game.StepFor(0.5f);
    // The W and the R of a name go into the name, not to the developer keys.
    game.TypeText("Wren");
    EXPECT_FALSE(AchievementSystem::GetSingletonPtr()->GetAchievement(0)->IsWon());
    ASSERT_TRUE(game.ClickElement("TYPENAME_OK_FIRST"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.Step(2);
    EXPECT_FALSE(menu->GetMenuBox()->IsDisabled());
    // The greeting is the caption directly followed by the name.
    auto* user = dynamic_cast<Corvane::GuiText*>(game.FindElement("MAINMENU_HELLO_USER_TEXT"));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetText(), u"Hello, Wren");
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("menu_greeting").empty());
    // The girl beside the menu has two arms: a hand below each sleeve.
    auto skin = [](uint32_t p) { return (p >> 16 & 0xFF) > 230 && (p >> 8 & 0xFF) > 185 && (p >> 8 & 0xFF) < 225 && (p & 0xFF) < 200; };
    for (float x : {125.0f, 195.0f})
        EXPECT_GT(game.CountPixels(Corvane::Rect(x, 455.0f, x + 20.0f, 472.0f), skin), 30) << "no hand at x " << x;
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
    EXPECT_EQ(game.Quit(), 0);
}

TEST(MenuDriver, PlayStartsTheFirstClipForANewPlayerAndTheMapAfterwards)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu("Wren"));
    ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    ASSERT_LT(profiles->GetClipRecord(), 0);
    auto* clips = dynamic_cast<ScriptMoview*>(game.GetMain()->GetByName("ScriptMoview"));
    ASSERT_NE(clips, nullptr);
    ASSERT_EQ(clips->GetClipNumber(), 0u);
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    EXPECT_EQ(clips->GetClipNumber(), 1u);
    EXPECT_EQ(profiles->GetClipRecord(), 0);
    ASSERT_TRUE(game.WaitUntil([&] { return game.CurrentScreen() != GameDriver::kMainMenu; }, 5));
    // Back to the menu however the clip goes on.
    game.GetMain()->SetCurrent(GameDriver::kMainMenu);
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    // With a clip seen, play opens the map at once and starts no clip.
    game.StepFor(0.3f);
    bool clipShown = false;
    game.OnEachFrame([&] { clipShown = clipShown || game.CurrentScreen() == GameDriver::kClips; });
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap, 5));
    EXPECT_FALSE(clipShown);
    EXPECT_EQ(profiles->GetClipRecord(), 0);
    game.OnEachFrame(nullptr);
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
    EXPECT_EQ(game.Quit(), 0);
}

TEST(MenuDriver, TheBranchShakesOnlyUnderTheMouseWithNoWindowAndTheMillSpinsAndSlowsAgain)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu("Wren"));
    MainMenu* menu = Menu(game);
    Leaves& branch = menu->GetBranch();
    const float base = branch.GetVelocity();

    // Outside the branch's rectangle nothing happens; inside a move lifts the wind.
    game.MoveMouse(800.0f, 300.0f);
    game.Step();
    game.MoveMouse(840.0f, 340.0f);
    game.Step();
    EXPECT_FLOAT_EQ(branch.GetWind(), base);
    // Nor just left of (900, 520) to (1000, 620), nor just below it.
    const std::pair<float, float> outside[] = {{895.0f, 600.0f}, {895.0f, 540.0f}, {960.0f, 625.0f}, {990.0f, 640.0f}};
    for (const auto& [x, y] : outside) {
        game.MoveMouse(x, y);
        game.Step();
    }
    EXPECT_FLOAT_EQ(branch.GetWind(), base);
    game.MoveMouse(920.0f, 600.0f);
    game.Step();
    game.MoveMouse(990.0f, 540.0f);
    game.Step();
    EXPECT_GT(branch.GetWind(), base);
    game.StepFor(5.0f);
    EXPECT_FLOAT_EQ(branch.GetWind(), base);
    // Not while a window is open.
    ASSERT_TRUE(game.ClickElement("MAINMENU_OPTIONS"));
    ASSERT_TRUE(game.WaitForWindow(5));
    game.MoveMouse(920.0f, 600.0f);
    game.Step();
    game.MoveMouse(990.0f, 540.0f);
    game.Step();
    EXPECT_FLOAT_EQ(branch.GetWind(), base);
    // The developer keys act over a window that has no text field.
    game.PressKey(kKeyW);
    EXPECT_TRUE(AchievementSystem::GetSingletonPtr()->GetAchievement(0)->IsWon());
    ASSERT_TRUE(game.ClickElement("OPT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));

    // The girl's points follow the tables at the screen clock; her eyes the blink.
    Corvane::Mesh* skirt = menu->GetSkirt();
    ASSERT_NE(skirt, nullptr);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, u = 0, v = 0;
    skirt->GetVertex(1, 2, &x1, &y1, &u, &v);
    const float clock1 = menu->GetClock();
    game.StepFor(0.5f);
    skirt->GetVertex(1, 2, &x2, &y2, &u, &v);
    const float sway1 = MainMenu::Sway(MainMenu::kSkirt, 1, 2, Corvane::Vector2(), clock1).x;
    const float sway2 = MainMenu::Sway(MainMenu::kSkirt, 1, 2, Corvane::Vector2(), menu->GetClock()).x;
    EXPECT_NEAR(x1 - sway1, x2 - sway2, 1e-3f);
    EXPECT_NE(x1, x2);
    EXPECT_EQ(menu->GetEyeFrame(), MainMenu::EyeFrameAt(menu->GetClock()));

    // Dragging up along the left of the hub turns the wheel backwards; it comes back to its idle speed.
    game.MoveMouse(430.0f, 300.0f);
    game.Step();
    for (int i = 0; i < 6; ++i) {
        game.MoveMouse(430.0f, 290.0f - 30.0f * float(i));
        game.Step();
    }
    EXPECT_LT(menu->GetMillSpeed(), 0.0f);
    EXPECT_TRUE(std::isfinite(menu->GetMillAngle()));
    game.StepFor(20.0f);
    EXPECT_FLOAT_EQ(menu->GetMillSpeed(), MainMenu::kMillIdleSpeed);
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
    EXPECT_EQ(game.Quit(), 0);
}

TEST(MenuDriver, TheShelfRevealsEachWonRewardOnceOneAfterTheOther)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu("Wren"));
    MainMenu* menu = Menu(game);
    AchievementSystem* achievements = AchievementSystem::GetSingletonPtr();
    ASSERT_NE(achievements, nullptr);
    ASSERT_EQ(menu->GetShelf().size(), 15u);
    EXPECT_TRUE(menu->GetWonItems().empty());

    // W wins the first achievement, not yet on the shelf; R's Init puts it there and it appears.
    game.PressKey(kKeyW);
    ASSERT_TRUE(achievements->GetAchievement(0)->IsWon());
    EXPECT_FALSE(achievements->GetAchievement(0)->IsShelved());
    EXPECT_TRUE(menu->GetWonItems().empty());
    game.PressKey(kKeyR);
    ASSERT_EQ(menu->GetWonItems().size(), 1u);
    game.StepFor(1.0f);
    EXPECT_FALSE(achievements->GetAchievement(0)->IsShelved());
    game.StepFor(0.7f);
    EXPECT_TRUE(achievements->GetAchievement(0)->IsShelved());

    // Two won while the menu looked away come one after the other, each over its own time.
    game.PressKey(kKeyW);
    game.PressKey(kKeyW);
    game.PressKey(kKeyR);
    ASSERT_EQ(menu->GetWonItems().size(), 3u);
    game.StepFor(1.0f);
    EXPECT_FALSE(achievements->GetAchievement(1)->IsShelved());
    EXPECT_FLOAT_EQ(menu->GetWonItems()[2]->timer, 0.0f);
    game.StepFor(0.7f);
    EXPECT_TRUE(achievements->GetAchievement(1)->IsShelved());
    EXPECT_FALSE(achievements->GetAchievement(2)->IsShelved());
    EXPECT_GT(menu->GetWonItems()[2]->timer, 0.0f);
    game.StepFor(1.6f);
    EXPECT_TRUE(achievements->GetAchievement(2)->IsShelved());
    // The caught thief's reward sends the thief away after his round.
    game.StepFor(10.5f);
    EXPECT_FALSE(menu->IsThiefShown());

    // The fourth reward gives the third butterfly a new flower, in the run that revealed it only.
    FlyBody& butterfly = menu->GetFlock().GetCreature(2);
    const size_t points = butterfly.GetPath().size();
    game.PressKey(kKeyW);
    game.PressKey(kKeyR);
    game.StepFor(1.7f);
    ASSERT_TRUE(achievements->GetAchievement(3)->IsShelved());
    ASSERT_EQ(butterfly.GetPath().size(), points + 1);
    EXPECT_FLOAT_EQ(butterfly.GetPath()[uint32_t(points)].x, 651.0f);
    game.PressKey(kKeyR);
    game.StepFor(1.7f);
    EXPECT_EQ(butterfly.GetPath().size(), points + 1);
    game.MoveMouse(345.0f, 624.0f); // over the second reward
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("menu_shelf").empty());
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
    EXPECT_EQ(game.Quit(), 0);
}

// Alt+Enter moves the client area under a still pointer, and the same client pixel then shows another point
// of the game: 1366 pixels wide, full screen at the right edge of the menu's box (x 980) is on the window's
// Quit button (x 863 of the window stretched over the width), and the window's x 680, left of Quit, is on it
// full screen (x 736). After each switch nothing glows until the pointer moves, and then what is under it does.
TEST(MenuDriver, AfterEachSwitchBetweenFullScreenAndWindowNoButtonGlowsUntilThePointerMoves)
{
    GameDriver game({1366, 768});
    ASSERT_TRUE(game.StartToMainMenu());
    game.StepFor(0.5f);
    auto* quit = dynamic_cast<Corvane::GuiButton*>(game.FindElement("MAINMENU_EXIT"));
    ASSERT_NE(quit, nullptr);
    const Corvane::Rect area = game.ElementArea("MAINMENU_EXIT");
    const float y = (area.top + area.bottom) / 2.0f;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "to the window" : "back to full screen");
        game.MoveMouse(round == 0 ? 980.0f : 680.0f, y);
        game.Step(5);
        ASSERT_EQ(quit->GetLook(), Corvane::GuiButton::LOOK_NORMAL);
        game.PressAltEnter();
        game.Step(9);
        ASSERT_EQ(game.App()->IsWindowed(), round == 0);
        game.Screenshot(round == 0 ? "menu_after_switch_to_window" : "menu_after_switch_to_full_screen");
        EXPECT_EQ(quit->GetLook(), Corvane::GuiButton::LOOK_NORMAL) << "Quit glows under a pointer elsewhere";
        game.MoveMouse((area.left + area.right) / 2.0f, y);
        game.Step();
        EXPECT_EQ(quit->GetLook(), Corvane::GuiButton::LOOK_OVER);
    }
    EXPECT_EQ(game.Quit(), 0);
}
