// Profiles end to end on the shipped content: two players made through the name window and chosen through
// the profile list, the game quit and started again from the same per-user folder.

#include <gtest/gtest.h>

#include "Game/EducationManager.h"
#include "Game/GameInfo.h"
#include "GameDriver.h"
#include "GameGlobals.h"
#include "GUI/PlayerSelectGui.h"
#include "Gui/GuiList.h"
#include "Main.h"
#include "Profile.h"
#include "GUI/MainMenu.h"

namespace {

// Through the link under the main menu's greeting; the list once the window has slid in.
Corvane::GuiList* OpenProfiles(GameDriver& game)
{
    auto* menu = dynamic_cast<MainMenu*>(game.GetMain()->GetByName("MainMenu"));
    const Corvane::Rect link = menu ? menu->GetUserLinkArea() : Corvane::Rect();
    game.Click((link.left + link.right) / 2.0f, (link.top + link.bottom) / 2.0f);
    if (!game.WaitForWindow(ProfileManager::kProfilesWindow))
        return nullptr;
    game.StepFor(0.5f);
    return PlayerSelectGui::Get() ? PlayerSelectGui::Get()->GetList() : nullptr;
}

// A press on a row of the shipped list (rows of 32 pixels from 13 below its top), then OK.
void ChooseRow(GameDriver& game, int row)
{
    const Corvane::Rect area = game.ElementArea("PROFILES_LIST");
    game.Click(area.left + 150.0f, area.top + 13.0f + 32.0f * float(row) + 16.0f);
    ASSERT_TRUE(game.ClickElement("Profiles_OK"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
}

// The names of the list in order, the selected one marked with a star.
std::vector<std::u16string> Names(const Corvane::GuiList& list)
{
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        Corvane::GuiList::Item item;
        list.GetItem(i, item);
        names.push_back((list.GetSelectedIndex() == i ? u"*" : u"") + item.text);
    }
    return names;
}

} // namespace

TEST(ProfileFlow, TwoPlayersMadeInTheWindowsAreListedAfterARestartWithTheChosenOneCurrentAndHerSettings)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu("Ann"));
    Corvane::GuiList* list = OpenProfiles(game);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(game.ClickElement("Profiles_Create"));
    ASSERT_TRUE(game.WaitForWindow(9));
    game.StepFor(0.5f);
    game.TypeText("Bob");
    ASSERT_TRUE(game.ClickElement("TYPENAME_OK"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(Names(*list), (std::vector<std::u16string>{u"Ann", u"*Bob"}));

    // Bob plays without the tutorial.
    ASSERT_TRUE(game.ClickElement("MAINMENU_OPTIONS"));
    ASSERT_TRUE(game.WaitForWindow(5));
    game.StepFor(0.5f);
    ASSERT_TRUE(game.ClickElement("OPT_EDUCATION_CHECKBOX"));
    ASSERT_TRUE(game.ClickElement("OPT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));

    // Ann is chosen in the list, then Bob again.
    ASSERT_NE(OpenProfiles(game), nullptr);
    ChooseRow(game, 0);
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetPlayerName(), u"Ann");
    EXPECT_EQ(game.GetMain()->GetEducationManager()->IsEnabled(), 1);
    ASSERT_NE(OpenProfiles(game), nullptr);
    ChooseRow(game, 1);
    EXPECT_EQ(game.GetMain()->GetEducationManager()->IsEnabled(), 0);
    EXPECT_EQ(game.Quit(), 0);

    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.SkipSplash());
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    game.Step();
    EXPECT_EQ(game.CurrentWindow(), GameDriver::kNoWindow); // nobody is asked for a name
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetPlayerName(), u"Bob");
    EXPECT_EQ(game.GetMain()->GetEducationManager()->IsEnabled(), 0);
    list = OpenProfiles(game);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Names(*list), (std::vector<std::u16string>{u"Ann", u"*Bob"}));
    EXPECT_FALSE(game.Screenshot("profiles_after_restart").empty());
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
    EXPECT_EQ(game.Quit(), 0);
}
