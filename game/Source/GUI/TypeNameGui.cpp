#include "GUI/TypeNameGui.h"

#include "App/InputManager.h"
#include "GameSound.h"
#include "GUI/PlayerSelectGui.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiList.h"
#include "Gui/GuiText.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Profile.h"

namespace {

constexpr uint32_t kEnterKey = 13;
constexpr uint8_t kListWindow = 8;

bool IsBlank(const std::u16string& name)
{
    return name.find_first_not_of(u' ') == std::u16string::npos;
}

} // namespace

void TypeNameGui::Load()
{
    GameDialog::Load();
    mNormal = mWindow;
    mFirstRun = AddLayout("TypeNameFirstRunGui.gui", "TypeNameFirstRunGui");
    if (auto* hint = Find<Corvane::GuiText>("TYPENAME_MAXCHAR_TEXT"))
        mHintCaption = hint->GetCaption();
    // The layout says which texts refuse a name already taken and an empty one.
    const std::vector<std::string> texts = ReadLayoutStrings({"WrongUserText", "EmptyUserText"});
    mWrongNameCaption = texts[0];
    mEmptyNameCaption = texts[1];
}

void TypeNameGui::SetEnabled(bool on)
{
    LogSetEnabled(on, on ? "TypeNameGui::SetEnabled true" : "TypeNameGui::SetEnabled false");
    if (on) {
        const PlayerSelectGui* select = PlayerSelectGui::Get();
        const Corvane::GuiList* list = select ? select->GetList() : nullptr;
        const bool firstRun = (!list || list->GetCount() == 0) && mFirstRun;
        mWindow = firstRun ? mFirstRun : mNormal;
        mSuffix = firstRun ? "_FIRST" : "";
        if (auto* edit = Find<Corvane::GuiEdit>("TYPENAME_PLAYER_EDIT" + mSuffix))
            edit->Clear();
        // A refusal shown when the window last closed is not this name's.
        mRejectedName.clear();
        if (auto* hint = Find<Corvane::GuiText>("TYPENAME_MAXCHAR_TEXT" + mSuffix))
            hint->SetCaption(mHintCaption);
    }
    GameDialog::SetEnabled(on);
}

void TypeNameGui::ReportOnce(const char* message)
{
    if (mReported)
        return;
    mReported = true;
    CORVANE_CHECK_TAG("Game.exe", false, message);
}

bool TypeNameGui::TakeInput(Corvane::GuiElement* pressed)
{
    const std::string name = pressed ? pressed->GetName() : std::string();
    // Cancel needs nothing of the window, so that a broken layout can still be left.
    if (name == "TYPENAME_CANCEL") {
        mActed = 1;
        Close(false);
        return true;
    }
    PlayerSelectGui* select = PlayerSelectGui::Get();
    Corvane::GuiList* list = select ? select->GetList() : nullptr;
    auto* edit = Find<Corvane::GuiEdit>("TYPENAME_PLAYER_EDIT" + mSuffix);
    auto* hint = Find<Corvane::GuiText>("TYPENAME_MAXCHAR_TEXT" + mSuffix);
    if (!select) {
        ReportOnce("PlayerSelectGui access error: null gui.");
        return true;
    }
    // The players' window without its layout (the file is missing) is told by the game's end on it, in
    // one message: no box besides.
    if (!select->GetWindowGui())
        return true;
    if (!list || !edit || !hint) {
        ReportOnce("PlayerSelectGui access error: null controller.");
        return true;
    }
    if (edit->GetText() != mRejectedName)
        hint->SetCaption(mHintCaption);
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    if ((input && input->IsKeyPressed(kEnterKey)) || name == "TYPENAME_OK" + mSuffix)
        TakeName(*list, *edit, *hint);
    return true;
}

void TypeNameGui::TakeName(Corvane::GuiList& list, const Corvane::GuiEdit& edit, Corvane::GuiText& hint)
{
    PlayGameSound("click_button");
    const std::u16string name = edit.GetText();
    // Refused in words: the field drops the spaces typed, so a name of spaces arrives empty and the
    // player would otherwise see nothing happen. The hint comes back once the field changes.
    if (IsBlank(name)) {
        mRejectedName = name;
        hint.SetCaption(mEmptyNameCaption.empty() ? mHintCaption : mEmptyNameCaption);
        return;
    }
    // Exactly, case included: profiles are filed by id, but two players of one name could not be told apart.
    if (list.FindItem(name) >= 0) {
        mRejectedName = name;
        hint.SetCaption(mWrongNameCaption);
        return;
    }
    ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    const int32_t selected = list.GetSelectedIndex();
    list.AddItem(name, profiles ? int32_t(profiles->NewProfileId()) : 0, false);
    list.SetSelectedIndex(list.GetCount() - 1);
    // A row without its profile would stand in the list, and stop it being saved, for the rest of the run.
    if (profiles && !profiles->CreateProfile()) {
        list.RemoveItem(list.GetCount() - 1);
        list.SetSelectedIndex(selected);
    }
    mActed = 0;
    Close(false);
}

bool TypeNameGui::AfterHide()
{
    ShowWindow(mActed ? kListWindow : kNoWindow);
    return true;
}
