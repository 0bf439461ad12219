#include <gtest/gtest.h>

#include "Game/GameInfo.h"
#include "GameDriver.h"
#include "GUI/MainMenu.h"
#include "GUI/PlayerSelectGui.h"
#include "Gui/GuiList.h"
#include "Main.h"
#include "Profile.h"
#include "ScreenChecks.h"
#include "WindowManager.h"

// The shipped content through the main menu: the first player's name, the profile list, the options and
// the exit question, each on a picture under build/screenshots, with the captions of its buttons drawn.

namespace {

using namespace ScreenChecks;

// The buttons' captions are white letters on coloured buttons: a button without its caption has none.
void ExpectCaptionsDrawn(GameDriver& game, std::initializer_list<const char*> buttons)
{
    for (const char* name : buttons) {
        const Corvane::Rect area = game.ElementArea(name);
        EXPECT_GT(area.right - area.left, 0.0f) << name << " is not shown";
        EXPECT_GT(game.CountPixels(area, IsInkWhite), 40) << "no caption on " << name;
    }
}

// Whether "click_button" was heard while the driver did what it was told.
bool ClickHeard(GameDriver& game, const std::function<void()>& action)
{
    bool heard = false;
    game.OnEachFrame([&] { heard = heard || game.IsSoundPlaying("click_button"); });
    action();
    game.OnEachFrame(nullptr);
    return heard;
}

Corvane::GuiList* Profiles(GameDriver& game)
{
    auto* select = dynamic_cast<PlayerSelectGui*>(game.GetMain()->GetWindowManager()->GetWindow(8));
    return select ? select->GetList() : nullptr;
}

} // namespace

TEST(MenuFlow, OnTheFirstRunTheMenuAsksForANameWhichBecomesTheOneProfileOfTheList)
{
    GameDriver game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.SkipSplash());
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    EXPECT_TRUE(game.IsSoundPlaying("MainMenu"));
    ShowAndShoot(game, 9, "name_entry");
    // The first-run layout, its buttons captioned.
    EXPECT_NE(game.FindElement("TYPENAME_PLAYER_EDIT_FIRST"), nullptr);
    ExpectCaptionsDrawn(game, {"TYPENAME_OK_FIRST", "TYPENAME_CANCEL"});

    // A blank name is ignored; a real one makes the profile and closes the window.
    EXPECT_TRUE(ClickHeard(game, [&] { ASSERT_TRUE(game.ClickElement("TYPENAME_OK_FIRST")); }));
    game.StepFor(0.5f);
    EXPECT_EQ(game.CurrentWindow(), 9);
    game.TypeText("Wren");
    ASSERT_TRUE(game.ClickElement("TYPENAME_OK_FIRST"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetPlayerName(), u"Wren");

    // The link under the greeting opens the list of profiles, which holds that one.
    auto* menu = dynamic_cast<MainMenu*>(game.GetMain()->GetByName("MainMenu"));
    const Corvane::Rect link = menu->GetUserLinkArea();
    ASSERT_GT(link.right, link.left);
    game.StepFor(0.2f);
    game.Click((link.left + link.right) / 2.0f, (link.top + link.bottom) / 2.0f);
    ShowAndShoot(game, 8, "profiles");
    Corvane::GuiList* list = Profiles(game);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetSelectedText(), u"Wren");
    // The name is written in the list's first row.
    EXPECT_GT(game.CountPixels(game.ElementArea("PROFILES_LIST"), IsInkWhite), 30);
    ExpectCaptionsDrawn(game, {"Profiles_OK", "Profiles_Cancel", "Profiles_Create", "Profiles_Delete"});
    ASSERT_TRUE(game.ClickElement("Profiles_Cancel"));
    EXPECT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
    EXPECT_EQ(game.Quit(), 0);
}

TEST(MenuFlow, TheMenuLeadsToTheOptionsAndToTheExitQuestionWhoseYesEndsTheGame)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu("Wren"));
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("main_menu").empty());
    ExpectCaptionsDrawn(game, {"MAINMENU_PLAY", "MAINMENU_OPTIONS", "MAINMENU_ACHIEVEMENTS", "MAINMENU_ABOUT",
                               "MAINMENU_EXIT"});
    EXPECT_TRUE(game.IsSoundPlaying("MainMenu"));

    EXPECT_TRUE(ClickHeard(game, [&] { ASSERT_TRUE(game.ClickElement("MAINMENU_OPTIONS")); }));
    ShowAndShoot(game, 5, "options");
    ExpectCaptionsDrawn(game, {"OPT_OK_BUTTON"});
    ASSERT_TRUE(game.ClickElement("OPT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));

    // For a player who has seen the first clip, Play leads to the level map, its menu button back to the menu.
    ProfileManager::GetSingletonPtr()->SelectProfile(0);
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    EXPECT_TRUE(game.WaitForScreen(GameDriver::kMap));
    ASSERT_TRUE(game.ClickElement("MAP_MENU"));
    EXPECT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));

    ASSERT_TRUE(game.ClickElement("MAINMENU_EXIT"));
    ShowAndShoot(game, 15, "exit_question");
    ExpectCaptionsDrawn(game, {"EXIT_GAME_OK", "EXIT_GAME_CANCEL"});
    // No: the question goes and the game goes on.
    ASSERT_TRUE(game.ClickElement("EXIT_GAME_CANCEL"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    ASSERT_TRUE(game.ClickElement("MAINMENU_EXIT"));
    ASSERT_TRUE(game.WaitForWindow(15));
    // Yes ends the game by itself, with code 0.
    ASSERT_TRUE(game.ClickElement("EXIT_GAME_OK"));
    game.Step(5);
    EXPECT_FALSE(game.IsRunning());
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
    EXPECT_EQ(game.Finish(), 0);
}
