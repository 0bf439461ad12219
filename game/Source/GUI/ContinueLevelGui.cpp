/*
 * Answers the continue offer: OK marks it acted, so that AfterHide sets the chosen level and
 * continues it, while cancel deletes the saved level as it closes.
 */
#include "GUI/ContinueLevelGui.h"

#include "Gui/GuiElement.h"
#include "Main.h"
#include "Profile.h"

namespace {
constexpr uint8_t kOwnWindow = 13;
}

void ContinueLevelGui::OnActivated(Corvane::GuiElement& element)
{
    const std::string& name = element.GetName();
    if (name == "CONTINUE_OK") {
        mActed = 1;
        Close();
        return;
    }
    if (name == "CONTINUE_CANCEL") {
        Close();
        if (ProfileManager* profiles = ProfileManager::GetSingletonPtr())
            profiles->DeleteSavedLevel();
        return;
    }
    Close(false);
}

bool ContinueLevelGui::AfterHide()
{
    ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    if (mActed && profiles) {
        profiles->SetCurrentLevel(mLevelIndex);
        profiles->ContinueLevel();
    }
    // Continuing shows the level's windows; when it could not, the offer must not stay up unseen.
    const Main* main = Main::GetSingletonPtr();
    // If continuing left this window current, or Main is missing, no window is shown.
    if (!main || main->GetCurrentWindow() == kOwnWindow)
        ShowWindow(kNoWindow);
    return true;
}
