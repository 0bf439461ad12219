// The player windows and the options end to end, in the real game on the shipped content: the first name
// typed and confirmed with Enter, the music slider moved and kept over a restart, a second player made,
// chosen and deleted. The pictures of the name window and the options are kept under build/screenshots.

#include <gtest/gtest.h>

#include <filesystem>

#include "Game/GameInfo.h"
#include "GameDriver.h"
#include "GUI/MainMenu.h"
#include "GUI/PlayerSelectGui.h"
#include "Gui/GuiList.h"
#include "Gui/GuiSlider.h"
#include "Main.h"
#include "Profile.h"
#include "Sound/SoundManager.h"

namespace {

constexpr int kEnter = 13;

float MusicVolume()
{
    return Corvane::SoundManager::GetSingletonPtr()->GetVolume(Corvane::SoundManager::kGroupMusic);
}

// Through the link under the main menu's greeting, as a player opens the list of players.
bool OpenPlayers(GameDriver& game)
{
    auto* menu = dynamic_cast<MainMenu*>(game.GetMain()->GetByName("MainMenu"));
    const Corvane::Rect link = menu ? menu->GetUserLinkArea() : Corvane::Rect();
    game.Click((link.left + link.right) / 2.0f, (link.top + link.bottom) / 2.0f);
    return game.WaitForWindow(8) && game.StepFor(0.5f);
}

int Brightness(uint32_t pixel)
{
    return int((pixel >> 16) & 0xFF) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF);
}

} // namespace

TEST(DialogsEndToEnd, NameOptionsRestartAndASecondPlayerMadeChosenAndDeleted)
{
    GameDriver game;
    // Nobody has played: the menu asks for the first name.
    ASSERT_TRUE(game.StartToNameEntry());
    ASSERT_NE(game.FindElement("TYPENAME_PLAYER_EDIT_FIRST"), nullptr);
    game.TypeText("Ann");
    EXPECT_FALSE(game.Screenshot("dialog_name_entry").empty());
    // The window stands over the menu: parchment beside its name field.
    const Corvane::Rect field = game.ElementArea("TYPENAME_PLAYER_EDIT_FIRST");
    EXPECT_GT(Brightness(game.GamePixel(field.left - 20.0f, (field.top + field.bottom) / 2.0f)), 600);
    game.PressKey(kEnter);
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetPlayerName(), u"Ann");
    const std::string folder = game.DataHome() + "/brambleton/";
    EXPECT_TRUE(std::filesystem::exists(folder + "Users.dat"));

    // The music slider at three quarters, kept by OK.
    ASSERT_TRUE(game.ClickElement("MAINMENU_OPTIONS"));
    ASSERT_TRUE(game.WaitForWindow(5));
    game.StepFor(0.5f);
    const Corvane::Rect track = game.ElementArea("OPT_MUSIC_SLIDER");
    game.Click(track.left + 0.75f * track.Width(), (track.top + track.bottom) / 2.0f);
    game.Step();
    const float set = dynamic_cast<Corvane::GuiSlider*>(game.FindElement("OPT_MUSIC_SLIDER"))->GetValue();
    EXPECT_NEAR(set, 0.75f, 0.1f);
    EXPECT_EQ(MusicVolume(), set); // at once, before OK
    EXPECT_FALSE(game.Screenshot("dialog_options").empty());
    EXPECT_GT(Brightness(game.GamePixel(track.left - 20.0f, track.bottom + 10.0f)), 600);
    ASSERT_TRUE(game.ClickElement("OPT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(game.Quit(), 0);

    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.SkipSplash());
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    game.Step();
    EXPECT_EQ(game.CurrentWindow(), GameDriver::kNoWindow);
    EXPECT_EQ(MusicVolume(), set);

    // Bob is made (and so chosen), Ann chosen, Bob chosen again and deleted: Ann is left.
    ASSERT_TRUE(OpenPlayers(game));
    ASSERT_TRUE(game.ClickElement("Profiles_Create"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNameEntry));
    game.StepFor(0.5f);
    game.TypeText("Bob");
    ASSERT_TRUE(game.ClickElement("TYPENAME_OK"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetPlayerName(), u"Bob");
    Corvane::GuiList* list = PlayerSelectGui::Get()->GetList();
    ASSERT_TRUE(OpenPlayers(game));
    list->SetSelectedIndex(0);
    ASSERT_TRUE(game.ClickElement("Profiles_OK"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetPlayerName(), u"Ann");
    ASSERT_TRUE(OpenPlayers(game));
    list->SetSelectedIndex(1);
    ASSERT_TRUE(game.ClickElement("Profiles_OK"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetPlayerName(), u"Bob");
    EXPECT_TRUE(std::filesystem::exists(folder + "Save1_5.dat"));

    ASSERT_TRUE(OpenPlayers(game));
    ASSERT_TRUE(game.ClickElement("Profiles_Delete"));
    ASSERT_TRUE(game.WaitForWindow(10));
    game.StepFor(0.5f);
    ASSERT_TRUE(game.ClickElement("DELETE_USER_OK"));
    ASSERT_TRUE(game.WaitForWindow(8));
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetPlayerName(), u"Ann");
    EXPECT_FALSE(std::filesystem::exists(folder + "Save1_5.dat"));
    EXPECT_TRUE(std::filesystem::exists(folder + "Save0_5.dat"));
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
    EXPECT_EQ(game.Quit(), 0);
}
