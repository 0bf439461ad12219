// The player windows: the name of a new player (the first-run window while nobody has played, a blank
// name refused in words, a name taken refused until it is changed, Enter as OK), the list of players (Cancel puts
// the selection back) and the deletion (the last player always stays).

#include "DialogFixture.h"

#include "../Profiles/ProfileFixture.h"

#include "Game/GameInfo.h"
#include "GUI/DeleteUserGui.h"
#include "GUI/TypeNameGui.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiText.h"

namespace {

constexpr int kEnter = 13;

class PlayerWindows : public DialogFixture::World {
protected:
    explicit PlayerWindows(const std::map<std::string, std::string>& replaced = {}) : World(replaced) {}

    std::vector<std::u16string> Names() const { return ProfileFixture::ListNames(*list); }
    std::string Hint(const std::string& suffix = "") const
    {
        return dynamic_cast<Corvane::GuiText*>(Element("TYPENAME_MAXCHAR_TEXT" + suffix))->GetCaption();
    }

    TypeNameGui& name = *dynamic_cast<TypeNameGui*>(windows.GetWindow(9));
    DeleteUserGui& deletion = *dynamic_cast<DeleteUserGui*>(windows.GetWindow(10));
    const GameInfo& info = *GameInfo::GetSingletonPtr();
};

// The name window's layout without its hint.
class NameWindowWithoutHint : public PlayerWindows {
protected:
    NameWindowWithoutHint()
        : PlayerWindows({{"TypeNameGui.gui", DialogFixture::Layout("TypeNameGui", DialogFixture::Edit("TYPENAME_PLAYER_EDIT") +
                                                                                       DialogFixture::Button("TYPENAME_OK") +
                                                                                       DialogFixture::Button("TYPENAME_CANCEL"))}})
    {
    }
};

} // namespace

TEST_F(PlayerWindows, TheFirstPlayerIsNamedInTheFirstRunWindowAndEnterActsAsOk)
{
    Open(9);
    EXPECT_EQ(name.GetSuffix(), "_FIRST");
    ASSERT_NE(Element("TYPENAME_PLAYER_EDIT_FIRST"), nullptr);
    EXPECT_EQ(Element("TYPENAME_PLAYER_EDIT"), nullptr);
    // Nothing typed: refused, the window stays and says why.
    EXPECT_EQ(Hint("_FIRST"), "TYPENAME_MAXCHAR_TEXT"); // the hint of both windows
    Press("TYPENAME_OK_FIRST");
    StepFor(0.5f);
    EXPECT_EQ(Shown(), 9);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(Hint("_FIRST"), "NAME_EMPTY");
    // Nor does a name of spaces: the field takes none, so nothing is made.
    Type("   ");
    Key(kEnter);
    Press("TYPENAME_OK_FIRST");
    StepFor(0.5f);
    EXPECT_EQ(Shown(), 9);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(dynamic_cast<Corvane::GuiEdit*>(Element("TYPENAME_PLAYER_EDIT_FIRST"))->GetText(), u"");
    EXPECT_EQ(Hint("_FIRST"), "NAME_EMPTY");
    Type("A");
    EXPECT_EQ(Hint("_FIRST"), "TYPENAME_MAXCHAR_TEXT");
    Type("nn");
    Key(kEnter);
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Ann"});
    EXPECT_EQ(info.GetPlayerName(), u"Ann");
    EXPECT_TRUE(Exists("Save0_5.dat"));
    StepFor(0.2f);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
    // Once there is a player, the usual window, its field empty.
    Open(9);
    EXPECT_EQ(name.GetSuffix(), "");
    EXPECT_EQ(dynamic_cast<Corvane::GuiEdit*>(Element("TYPENAME_PLAYER_EDIT"))->GetText(), u"");
    // A refusal left when the window was cancelled is gone when it opens again.
    Key(kEnter);
    EXPECT_EQ(Hint(), "NAME_EMPTY");
    Press("TYPENAME_CANCEL");
    StepFor(0.5f);
    Open(9);
    EXPECT_EQ(Hint(), "TYPENAME_MAXCHAR_TEXT");
}

TEST_F(PlayerWindows, ANameTakenIsRefusedUntilItIsChangedExactlyCaseIncluded)
{
    AddProfile(u"Ann");
    Open(9);
    EXPECT_EQ(name.GetHintCaption(), "TYPENAME_MAXCHAR_TEXT");
    Type("Ann");
    Press("TYPENAME_OK");
    EXPECT_EQ(Hint(), "NAME_TAKEN");
    StepFor(0.5f);
    EXPECT_EQ(Hint(), "NAME_TAKEN"); // while the name stays as it was
    EXPECT_EQ(Shown(), 9);
    EXPECT_EQ(list->GetCount(), 1);
    Key(0x08); // backspace
    EXPECT_EQ(Hint(), "TYPENAME_MAXCHAR_TEXT");
    Type("N");
    Press("TYPENAME_OK"); // "AnN" is another name
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Ann", u"AnN"}));
    StepFor(0.2f);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
}

TEST_F(PlayerWindows, CancelInTheNameWindowLeadsBackToTheList)
{
    AddProfile(u"Ann");
    Open(9);
    Type("Bob");
    Press("TYPENAME_CANCEL");
    StepFor(0.2f);
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(list->GetCount(), 1);
}

TEST_F(PlayerWindows, CancelInTheListPutsTheSelectionBackOnTheCurrentPlayerAndOkChoosesAnother)
{
    AddProfile(u"Ann");
    AddProfile(u"Bob");
    Open(8);
    list->SetSelectedIndex(0);
    Press("Profiles_Cancel");
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    StepFor(0.2f);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
    EXPECT_EQ(info.GetPlayerName(), u"Bob");

    Open(8);
    list->SetSelectedIndex(0);
    Press("Profiles_OK");
    EXPECT_EQ(info.GetPlayerName(), u"Ann");
    EXPECT_EQ(profiles->GetCurrentId(), 0u);
    Press("Profiles_Create"); // the window fades out: a second press is not heard
    StepFor(0.2f);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
}

TEST_F(PlayerWindows, TheLastPlayerCannotBeDeletedAndTheWarningSaysSo)
{
    AddProfile(u"Ann");
    Open(8);
    Press("Profiles_Delete");
    StepFor(0.2f);
    ASSERT_EQ(Shown(), 10);
    EXPECT_TRUE(deletion.IsWarning());
    EXPECT_EQ(Element("DELETE_USER_OK"), nullptr);
    StepFor(0.5f);
    Press("DELETE_USER_OK_WARNING");
    StepFor(0.2f);
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Ann"});
    EXPECT_TRUE(Exists("Save0_5.dat"));

    // With a second player the question asks, and no keeps both.
    AddProfile(u"Bob");
    main.ShowWindow(10);
    StepFor(0.5f);
    EXPECT_FALSE(deletion.IsWarning());
    Press("DELETE_USER_CANCEL");
    StepFor(0.2f);
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(list->GetCount(), 2);
}

TEST_F(NameWindowWithoutHint, AMissingControlIsReportedOnceAndCancelStillLeaves)
{
    AddProfile(u"Ann");
    Open(9);
    Type("Bob");
    Press("TYPENAME_OK");
    StepFor(0.5f);
    EXPECT_EQ(asserts.Count(), 1u) << testing::PrintToString(asserts.Reports());
    EXPECT_TRUE(asserts.Saw("PlayerSelectGui access error: null controller."));
    EXPECT_EQ(list->GetCount(), 1);
    Press("TYPENAME_CANCEL");
    StepFor(0.2f);
    EXPECT_EQ(Shown(), 8);
}
