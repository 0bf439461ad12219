/*
 * Handles the buttons of the pause menu. Continue brings the level panel back and closes the menu.
 * The leave and restart buttons set the question window's mode before the fade-out, and Settings
 * fades out toward the options. AfterHide then shows the window chosen by mSettings and mActed.
 */
#include "GUI/GameMenu.h"

#include "Game/GamePanel.h"
#include "GameSound.h"
#include "GUI/Options.h"
#include "GUI/YesNoAlertGui.h"
#include "Gui/GuiElement.h"
#include "Profile.h"

namespace {

constexpr uint8_t kOptionsWindow = 5;
constexpr uint8_t kQuestionWindow = 11;

void ShowPanel(bool shown)
{
    if (GamePanel* panel = GamePanel::GetSingletonPtr())
        panel->Hide(shown);
}

} // namespace

void GameMenu::SetEnabled(bool on)
{
    // Cleared on each switch, so a settings press from an earlier showing cannot send this one to
    // the options.
    mSettings = 0;
    if (on)
        ShowPanel(false);
    GameDialog::SetEnabled(on);
}

void GameMenu::OnActivated(Corvane::GuiElement& element)
{
    // Any element heard here is a press on the menu: it clicks before its name is read.
    PlayGameSound("click_button");
    const std::string& name = element.GetName();
    if (name == "GAMEMENU_CONTINUE_BUTTON") {
        ShowPanel(true);
        // Continue sets neither flag, so AfterHide shows no window and play goes on.
        Close(false);
    } else if (name == "GAMEMENU_MAPE_BUTTON") {
        Ask(YesNoAlertGui::kLeaveToMap, true);
    } else if (name == "GAMEMENU_MAINMENU_BUTTON") {
        Ask(YesNoAlertGui::kLeaveToMainMenu, true);
    } else if (name == "GAMEMENU_RESTART_BUTTON") {
        Ask(YesNoAlertGui::kRestart, false);
    } else if (name == "GAMEMENU_SETTINGS_BUTTON") {
        mSettings = 1;
        Close(false);
    }
}

void GameMenu::Ask(int32_t mode, bool saveFirst)
{
    // The mode is set before the fade-out, so the question is ready when AfterHide shows it;
    // without that window only the mode is skipped.
    if (auto* question = GetGameWindow<YesNoAlertGui>(kQuestionWindow))
        question->SetMode(mode);
    if (saveFirst)
        if (ProfileManager* profiles = ProfileManager::GetSingletonPtr())
            profiles->SaveLevel();
    mActed = 1;
    Close(false);
}

bool GameMenu::AfterHide()
{
    if (mSettings) {
        // Showing the options clears their way back, so it is set after.
        ShowWindow(kOptionsWindow);
        if (auto* options = GetGameWindow<Options>(kOptionsWindow))
            options->SetReturnToGameMenu();
    } else {
        ShowWindow(mActed ? kQuestionWindow : kNoWindow);
    }
    return true;
}
