// A second player made in a windowed game, after the first one changed her settings, starts with the
// configured volumes and the tutorial on; the window stays a window (picture new_profile_windowed, on a
// display larger than the window) and the cursor stays as it was.
#include <gtest/gtest.h>

#include "App/Application.h"
#include "Game/EducationManager.h"
#include "GameDriver.h"
#include "GameGlobals.h"
#include "GUI/MainMenu.h"
#include "GUI/PlayerSelectGui.h"
#include "Gui/GuiCheckBox.h"
#include "Main.h"
#include "Profile.h"
#include "Sound/SoundManager.h"

namespace {

void OpenOptionsAndClick(GameDriver& game, const std::vector<std::string>& boxes)
{
    ASSERT_TRUE(game.ClickElement("MAINMENU_OPTIONS"));
    ASSERT_TRUE(game.WaitForWindow(5));
    game.StepFor(0.5f);
    for (const std::string& box : boxes)
        ASSERT_TRUE(game.ClickElement(box)) << box;
    ASSERT_TRUE(game.ClickElement("OPT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.StepFor(0.3f);
}

} // namespace

TEST(NewProfile, ASecondPlayerTakesTheConfiguredVolumesAndTheTutorialWhileTheWindowStaysAsItIs)
{
    GameDriver::Options options;
    options.tips = true;
    options.width = 1280;
    options.height = 1024;
    GameDriver game(options);
    ASSERT_TRUE(game.StartToMainMenu("Ann"));
    Corvane::Application* app = Corvane::Application::GetCurrent();
    ASSERT_NE(app, nullptr);
    ASSERT_FALSE(app->IsWindowed());
    ASSERT_EQ(gSoftwareCursor.load(), 0);
    // Ann plays in a window with the drawn cursor and no tutorial.
    OpenOptionsAndClick(game, {"OPT_FULLSCREEN_CHECKBOX", "OPT_PRETTYCURSOR_CHECKBOX", "OPT_EDUCATION_CHECKBOX"});
    ASSERT_TRUE(app->IsWindowed());
    ASSERT_EQ(gSoftwareCursor.load(), 1);
    ASSERT_EQ(game.GetMain()->GetEducationManager()->IsEnabled(), 0);

    // Bob, made through the players' list, typed and Enter.
    auto* menu = dynamic_cast<MainMenu*>(game.GetMain()->GetByName("MainMenu"));
    ASSERT_NE(menu, nullptr);
    const Corvane::Rect link = menu->GetUserLinkArea();
    game.Click((link.left + link.right) / 2.0f, (link.top + link.bottom) / 2.0f);
    ASSERT_TRUE(game.WaitForWindow(ProfileManager::kProfilesWindow));
    game.StepFor(0.5f);
    ASSERT_TRUE(game.ClickElement("Profiles_Create"));
    ASSERT_TRUE(game.WaitForWindow(9));
    game.StepFor(0.5f);
    game.TypeText("Bob");
    game.PressKey(13);
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.StepFor(0.3f);
    EXPECT_TRUE(app->IsWindowed());
    EXPECT_EQ(gSoftwareCursor.load(), 1);
    EXPECT_EQ(game.GetMain()->GetEducationManager()->IsEnabled(), 1);
    const Corvane::SoundManager& sound = *Corvane::SoundManager::GetSingletonPtr();
    EXPECT_FLOAT_EQ(sound.GetVolume(Corvane::SoundManager::kGroupMusic), 0.6f);
    EXPECT_FLOAT_EQ(sound.GetVolume(Corvane::SoundManager::kGroupEffects), 0.8f);

    // The options say so too; the picture has none of the full screen's letterbox strips.
    ASSERT_TRUE(game.ClickElement("MAINMENU_OPTIONS"));
    ASSERT_TRUE(game.WaitForWindow(5));
    game.StepFor(0.5f);
    auto* full = dynamic_cast<Corvane::GuiCheckBox*>(game.FindElement("OPT_FULLSCREEN_CHECKBOX"));
    auto* cursor = dynamic_cast<Corvane::GuiCheckBox*>(game.FindElement("OPT_PRETTYCURSOR_CHECKBOX"));
    auto* tips = dynamic_cast<Corvane::GuiCheckBox*>(game.FindElement("OPT_EDUCATION_CHECKBOX"));
    ASSERT_TRUE(full && cursor && tips);
    EXPECT_FALSE(full->IsChecked());
    EXPECT_TRUE(cursor->IsChecked());
    EXPECT_TRUE(tips->IsChecked());
    ASSERT_FALSE(game.Screenshot("new_profile_windowed").empty());
    ASSERT_TRUE(game.ClickElement("OPT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(game.Quit(), 0);
}
