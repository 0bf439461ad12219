/*
 * Confirms deleting a player with one of two layouts: SetEnabled picks the warning layout when the
 * player list has fewer than two entries or cannot be found, and OnActivated deletes the profile
 * on the OK of either layout.
 */
#include "GUI/DeleteUserGui.h"

#include "GUI/PlayerSelectGui.h"
#include "Gui/GuiList.h"
#include "Log/LogManager.h"
#include "Profile.h"

namespace {
constexpr uint8_t kListWindow = 8;
}

void DeleteUserGui::Load()
{
    GameDialog::Load();
    mNormal = mWindow;
    mWarning = AddLayout("DeleteUserWarning.gui", "DeleteUserWarningGui");
}

void DeleteUserGui::Init()
{
    for (GameWindow* layout : mLayouts)
        layout->Update(0.0f);
}

void DeleteUserGui::SetEnabled(bool on)
{
    LogSetEnabled(on, "DeleteUserGui::SetEnabled");
    if (on) {
        const PlayerSelectGui* select = PlayerSelectGui::Get();
        const Corvane::GuiList* list = select ? select->GetList() : nullptr;
        mWindow = (!list || list->GetCount() < 2) && mWarning ? mWarning : mNormal;
    }
    GameDialog::SetEnabled(on);
}

void DeleteUserGui::OnActivated(Corvane::GuiElement& element)
{
    // Set for any element, even one ignored below, so that AfterHide returns to the player list
    // rather than to no window.
    mActed = 1;
    const std::string& name = element.GetName();
    const bool ok = name == (IsWarning() ? "DELETE_USER_OK_WARNING" : "DELETE_USER_OK");
    if (!ok && name != "DELETE_USER_CANCEL")
        return;
    Close();
    // The profile manager never deletes the last player, so the notice's OK deletes nothing.
    if (ok)
        if (ProfileManager* profiles = ProfileManager::GetSingletonPtr())
            profiles->DeleteProfile();
}

bool DeleteUserGui::AfterHide()
{
    ShowWindow(mActed ? kListWindow : kNoWindow);
    return true;
}
