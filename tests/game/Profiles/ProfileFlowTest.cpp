// Profiles end to end on the shipped content: two players made through the name window and chosen through
// the profile list, the game quit and started again from the same per-user folder; a player deleted with
// the disk photographed before each change, every photograph started again; a new player beside a stray
// file named for the largest id.

#include <gtest/gtest.h>

#include "DiskInstants.h"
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

// A press on a row of the shipped list (rows of 32 pixels from 13 below its top).
void PressRow(GameDriver& game, int row)
{
    const Corvane::Rect area = game.ElementArea("PROFILES_LIST");
    game.Click(area.left + 150.0f, area.top + 13.0f + 32.0f * float(row) + 16.0f);
}

// A row pressed, then OK.
void ChooseRow(GameDriver& game, int row)
{
    PressRow(game, row);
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

// Through the players' list and the name window; true once the window has closed.
bool MakePlayer(GameDriver& game, const std::string& name)
{
    if (!OpenProfiles(game) || !game.ClickElement("Profiles_Create") || !game.WaitForWindow(GameDriver::kNameEntry))
        return false;
    game.StepFor(0.5f);
    game.TypeText(name);
    return game.ClickElement("TYPENAME_OK") && game.WaitForWindow(GameDriver::kNoWindow);
}

// A fresh run of the game on the folder as it stands: the player it comes back as.
std::u16string PlayerAfterRestart(GameDriver& game)
{
    if (!game.Start() || !game.SkipSplash() || !game.WaitForScreen(GameDriver::kMainMenu))
        return u"(no start)";
    game.Step();
    const std::u16string name = game.CurrentWindow() == GameDriver::kNameEntry ? u"(asked for a name)"
                                                                               : GameInfo::GetSingletonPtr()->GetPlayerName();
    game.Quit();
    return name;
}

} // namespace

TEST(ProfileFlow, TwoPlayersMadeInTheWindowsAreListedAfterARestartWithTheChosenOneCurrentAndHerSettings)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu("Ann"));
    ASSERT_TRUE(MakePlayer(game, "Bob"));
    Corvane::GuiList* list = PlayerSelectGui::Get()->GetList();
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

TEST(ProfileFlow, ACrashAtAnyInstantOfDeletingAnotherPlayerComesBackAsTheCurrentPlayer)
{
    GameDriver game;
    const std::string folder = game.DataHome() + "/brambleton";
    ASSERT_TRUE(game.StartToMainMenu("Ann"));
    ASSERT_TRUE(MakePlayer(game, "Bob"));
    // Bob deletes Ann: her row pressed, Delete, and yes.
    Corvane::GuiList* list = OpenProfiles(game);
    ASSERT_NE(list, nullptr);
    PressRow(game, 0);
    ASSERT_EQ(Names(*list), (std::vector<std::u16string>{u"*Ann", u"Bob"}));
    ASSERT_TRUE(game.ClickElement("Profiles_Delete"));
    ASSERT_TRUE(game.WaitForWindow(10));
    const std::vector<DiskInstants::Folder> instants = DiskInstants::During(folder, [&] {
        ASSERT_TRUE(game.ClickElement("DELETE_USER_OK"));
        ASSERT_TRUE(game.WaitForWindow(ProfileManager::kProfilesWindow));
    });
    EXPECT_EQ(Names(*list), (std::vector<std::u16string>{u"*Bob"}));
    EXPECT_EQ(game.Quit(), 0);
    ASSERT_GE(instants.size(), 3u);
    EXPECT_EQ(instants.back().count("Save0_name.dat"), 0u);

    for (size_t k = 0; k < instants.size(); ++k) {
        SCOPED_TRACE("crash before change " + std::to_string(k) + " of " + std::to_string(instants.size() - 1));
        DiskInstants::PutBack(folder, instants[k]);
        EXPECT_EQ(PlayerAfterRestart(game), u"Bob");
    }
}

TEST(ProfileFlow, ANewPlayerBesideAFileOfTheLargestIdTakesAFreeIdAndIsListedAfterARestart)
{
    GameDriver game;
    const std::string folder = game.DataHome() + "/brambleton";
    ASSERT_TRUE(game.StartToMainMenu("Ann"));
    EXPECT_EQ(game.Quit(), 0);
    // A stray file beside Ann's: the next id in line would be 2^31 - 1, which no list can hold.
    TestSupport::WriteFile(folder + "/Save2147483646_1.dat", "stray");

    ASSERT_TRUE(game.Start() && game.SkipSplash() && game.WaitForScreen(GameDriver::kMainMenu));
    game.Step();
    ASSERT_TRUE(MakePlayer(game, "Bob"));
    Corvane::GuiList* list = OpenProfiles(game);
    ASSERT_NE(list, nullptr);
    // The stray file's player is listed by its id, as any player with files but no name.
    EXPECT_EQ(Names(*list), (std::vector<std::u16string>{u"Ann", u"Player 2147483646", u"*Bob"}));
    EXPECT_EQ(ProfileManager::GetSingletonPtr()->GetCurrentId(), 1u);
    ASSERT_FALSE(game.Screenshot("profiles_beside_largest_id").empty());
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(PlayerAfterRestart(game), u"Bob");
}
