/*
 * Shows one of two layouts, the plain question or the warning, chosen by how many profiles the
 * player list holds when the window opens. A press of the matching OK button deletes the selected
 * profile through the profile manager.
 */
#include "GUI/DeleteUserGui.h"

#include "GameSound.h"
#include "GUI/PlayerSelectGui.h"
#include "Gui/GuiList.h"
#include "Log/LogManager.h"
#include "Profile.h"

void DeleteUserGui::Load()
{
    StandWindowOwner::Load();
    // The base Load sets mWindow to the plain layout; keeping it here lets SetEnabled switch back
    // to it.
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
    Corvane::LogWrite("DeleteUserGui::SetEnabled");
    if (on) {
        const PlayerSelectGui* select = PlayerSelectGui::Get();
        const Corvane::GuiList* list = select ? select->GetList() : nullptr;
        // With one profile, or no list at all, the warning is shown, provided that layout loaded.
        mWindow = (!list || list->GetCount() < 2) && mWarning ? mWarning : mNormal;
    }
    StandWindowOwner::SetEnabled(on);
}

bool DeleteUserGui::OnPress(Corvane::GuiElement& element)
{
    // This is set on every press, even one that is ignored below.
    mActed = 1;
    const std::string& name = element.GetName();
    const bool ok = name == (mWindow == mWarning ? "DELETE_USER_OK_WARNING" : "DELETE_USER_OK");
    if (!ok && name != "DELETE_USER_CANCEL")
        return false;
    PlayGameSound("click_button");
    if (ok)
        if (ProfileManager* profiles = ProfileManager::GetSingletonPtr())
            profiles->DeleteProfile();
    return true;
}
