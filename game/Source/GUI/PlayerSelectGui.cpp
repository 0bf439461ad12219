/*
 * Each button closes the window, and Create or Delete also raises a flag for AfterHide, which
 * opens the name window (9) for Create, the delete question (10) for Delete, or nothing.
 * SetEnabled clears both flags on every enable and disable, so a choice from an earlier showing
 * cannot carry over. OK saves every profile and then loads them all back.
 */
#include "GUI/PlayerSelectGui.h"

#include "Game/GameInfo.h"
#include "Gui/GuiList.h"
#include "Log/LogManager.h"
#include "Profile.h"

namespace {

constexpr uint8_t kNameWindow = 9;
constexpr uint8_t kDeleteWindow = 10;

} // namespace

void PlayerSelectGui::SetEnabled(bool on)
{
    LogSetEnabled(on, on ? "PlayerSelectGui::SetEnabled true" : "PlayerSelectGui::SetEnabled false");
    mCreate = mDelete = 0;
    GameDialog::SetEnabled(on);
}

PlayerSelectGui* PlayerSelectGui::Get()
{
    return GetGameWindow<PlayerSelectGui>(kWindowId);
}

Corvane::GuiList* PlayerSelectGui::GetList() const
{
    return Find<Corvane::GuiList>("PROFILES_LIST");
}

void PlayerSelectGui::RestoreSelection()
{
    Corvane::GuiList* list = GetList();
    const GameInfo* info = GameInfo::GetSingletonPtr();
    // Nothing is done when the list already shows the current player's name. If FindItem cannot
    // find the name (a negative index), the selection stays where it was.
    if (!list || !info || list->GetSelectedText() == info->GetPlayerName())
        return;
    const int32_t current = list->FindItem(info->GetPlayerName());
    if (current >= 0)
        list->SetSelectedIndex(current);
}

void PlayerSelectGui::OnActivated(Corvane::GuiElement& element)
{
    const std::string& name = element.GetName();
    ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    if (name == "Profiles_OK") {
        Close();
        if (profiles) {
            profiles->SaveAll();
            profiles->LoadAll();
        }
    } else if (name == "Profiles_Cancel") {
        Close();
        // The selection is put back after the close, so a later showing opens on the current
        // player.
        RestoreSelection();
    } else if (name == "Profiles_Create") {
        Close();
        mCreate = 1;
    } else if (name == "Profiles_Delete") {
        Close();
        mDelete = 1;
    }
}

bool PlayerSelectGui::AfterHide()
{
    ShowWindow(mCreate ? kNameWindow : mDelete ? kDeleteWindow : kNoWindow);
    return true;
}
