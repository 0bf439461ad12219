/*
 * Handles the profile list window's buttons and lets other windows find that window and its list.
 * OnPress acts on OK, Cancel, Create and Delete, plays the click and returns true so that the
 * window closes. The Create and Delete flags are cleared whenever the window is enabled or
 * disabled, and they pick the window shown next.
 */
#include "GUI/PlayerSelectGui.h"

#include "Game/GameInfo.h"
#include "GameSound.h"
#include "Gui/GuiList.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Profile.h"
#include "WindowManager.h"

void PlayerSelectGui::SetEnabled(bool on)
{
    Corvane::LogWrite("PlayerSelectGui::SetEnabled %s", on ? "true" : "false");
    mCreate = mDelete = 0;
    StandWindowOwner::SetEnabled(on);
}

PlayerSelectGui* PlayerSelectGui::Get()
{
    Main* main = Main::GetSingletonPtr();
    WindowManager* windows = main ? main->GetWindowManager() : nullptr;
    // Null when there is no Main, no window manager or no window 8, or when window 8 is of another
    // type.
    return windows ? dynamic_cast<PlayerSelectGui*>(windows->GetWindow(8)) : nullptr;
}

Corvane::GuiList* PlayerSelectGui::GetList() const
{
    return Find<Corvane::GuiList>("PROFILES_LIST");
}

bool PlayerSelectGui::OnPress(Corvane::GuiElement& element)
{
    const std::string& name = element.GetName();
    ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    if (name == "Profiles_OK") {
        if (profiles) {
            profiles->SaveAll();
            profiles->LoadAll();
        }
    } else if (name == "Profiles_Cancel") {
        // The selection goes back to the current player.
        Corvane::GuiList* list = GetList();
        GameInfo* info = GameInfo::GetSingletonPtr();
        // Nothing changes when the selection already names the current player or that player is
        // not in the list.
        if (list && info && list->GetSelectedText() != info->GetPlayerName()) {
            const int32_t current = list->FindItem(info->GetPlayerName());
            if (current >= 0)
                list->SetSelectedIndex(current);
        }
    } else if (name == "Profiles_Create") {
        mCreate = 1;
    } else if (name == "Profiles_Delete") {
        mDelete = 1;
    } else {
        // Other elements return false, so they neither play the click nor close the window.
        return false;
    }
    PlayGameSound("click_button");
    return true;
}
