/*
 * Runs the new-profile name window in two layouts. Load reads the normal layout through the base
 * class and adds the first-run one. SetEnabled picks the first-run layout when the profile list is
 * missing or empty and records the suffix its element names carry. While the window is shown,
 * Enter or OK runs TakeName, which checks the typed name against the profile list, adds it there
 * and creates the profile. mActed picks the next window: Cancel leads back to the list, while a
 * new profile closes with no window following.
 */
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
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"

namespace {

constexpr uint32_t kEnterKey = 0x0D;

// An empty name also counts as blank, since find_first_not_of then finds nothing.
bool IsBlank(const std::u16string& name)
{
    return name.find_first_not_of(u' ') == std::u16string::npos;
}

} // namespace

void TypeNameGui::Load()
{
    StandWindowOwner::Load();
    mNormal = mWindow;
    // Right after the base Load, mWindow is the normal layout, kept in mNormal so that SetEnabled
    // can switch between the two.
    mFirstRun = AddLayout("TypeNameFirstRunGui.gui", "TypeNameFirstRunGui");
    if (auto* hint = Find<Corvane::GuiText>("TYPENAME_MAXCHAR_TEXT"))
        mHintCaption = hint->GetCaption();
    Corvane::LuaScript script;
    script.LoadFile("TypeNameGui.gui");
    Corvane::LuaStackGuard guard(script.GetState());
    Corvane::LuaObject wrong = script.GetScriptGlobal("WrongUserText");
    if (wrong.IsString())
        mWrongNameCaption = wrong.GetString();
}

void TypeNameGui::SetEnabled(bool on)
{
    Corvane::LogWrite("TypeNameGui::SetEnabled %s", on ? "true" : "false");
    if (on) {
        PlayerSelectGui* select = PlayerSelectGui::Get();
        const Corvane::GuiList* list = select ? select->GetList() : nullptr;
        const bool firstRun = !list || list->GetCount() == 0;
        // Without a loaded first-run layout, the normal one is used with an empty suffix even on
        // first run.
        mWindow = firstRun && mFirstRun ? mFirstRun : mNormal;
        mSuffix = firstRun && mFirstRun ? "_FIRST" : "";
        if (auto* edit = Find<Corvane::GuiEdit>("TYPENAME_PLAYER_EDIT" + mSuffix))
            edit->Clear();
        mRejectedName.clear();
    }
    StandWindowOwner::SetEnabled(on);
}

void TypeNameGui::WhileShown()
{
    auto* edit = Find<Corvane::GuiEdit>("TYPENAME_PLAYER_EDIT" + mSuffix);
    auto* hint = Find<Corvane::GuiText>("TYPENAME_MAXCHAR_TEXT" + mSuffix);
    // The refusal text stays until the typed name differs from the refused one; then the normal
    // hint comes back.
    if (edit && hint && edit->GetText() != mRejectedName)
        hint->SetCaption(mHintCaption);
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    // Like OK, Enter closes the window only when TakeName made a profile.
    if (input && input->IsKeyPressed(kEnterKey) && TakeName())
        Close(false);
}

bool TypeNameGui::OnPress(Corvane::GuiElement& element)
{
    const std::string& name = element.GetName();
    if (name == "TYPENAME_OK" + mSuffix)
        return TakeName();
    if (name == "TYPENAME_CANCEL") {
        // Setting mActed makes NextWindow return 8, the profile list.
        mActed = 1;
        return true;
    }
    return false;
}

bool TypeNameGui::TakeName()
{
    PlayerSelectGui* select = PlayerSelectGui::Get();
    Corvane::GuiList* list = select ? select->GetList() : nullptr;
    auto* edit = Find<Corvane::GuiEdit>("TYPENAME_PLAYER_EDIT" + mSuffix);
    auto* hint = Find<Corvane::GuiText>("TYPENAME_MAXCHAR_TEXT" + mSuffix);
    if (!select) {
        CORVANE_CHECK_TAG("Game.exe", false, "PlayerSelectGui access error: null gui.");
        return false;
    }
    if (!list || !edit || !hint) {
        CORVANE_CHECK_TAG("Game.exe", false, "PlayerSelectGui access error: null controller.");
        return false;
    }
    // The click plays on every attempt that gets this far, including blank and refused names.
    PlayGameSound("click_button");
    const std::u16string name = edit->GetText();
    if (IsBlank(name))
        return false;
    if (list->FindItem(name) >= 0) {
        mRejectedName = name;
        hint->SetCaption(mWrongNameCaption);
        return false;
    }
    ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    // The new entry is tagged with the next profile id, or 0 without a profile manager, and
    // selected as the last item before the profile is created.
    list->AddItem(name, profiles ? int32_t(profiles->GetNextProfileId()) : 0, false);
    list->SetSelectedIndex(list->GetCount() - 1);
    if (profiles)
        profiles->CreateProfile();
    // Clearing mActed makes NextWindow return 16, so no window follows.
    mActed = 0;
    return true;
}
