/*
 * A yes/no dialog whose mode picks the question text when it is enabled and the action taken after
 * it hides. The yes or cancel element records that the player acted and closes the dialog; cancel
 * first turns the mode into the answered-no case. AfterHide then switches screens, leaves or
 * restarts the level, or reopens the game menu window.
 */
#include "GUI/YesNoAlertGui.h"

#include "Game/Game.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiElement.h"
#include "Log/LogManager.h"
#include "Main.h"

namespace {

constexpr uint8_t kGameMenuWindow = 3;
constexpr uint8_t kLevelTaskWindow = 1;
constexpr uint16_t kMainMenuScreen = 2;
constexpr uint16_t kMapScreen = 1;

} // namespace

void YesNoAlertGui::SetEnabled(bool on)
{
    auto* leave = Find<Corvane::GuiElement>("YESNO_LEAVE_LEVEL_WARNING_TEXT");
    auto* restart = Find<Corvane::GuiElement>("YESNO_RESTART_LEVEL_WARNING_TEXT");
    if (leave)
        leave->SetVisible(mMode == kLeaveToMainMenu || mMode == kLeaveToMap);
    if (restart)
        restart->SetVisible(mMode == kRestart);
    GameDialog::SetEnabled(on);
}

void YesNoAlertGui::OnActivated(Corvane::GuiElement& element)
{
    const std::string& name = element.GetName();
    if (name == "YESNO_CANCEL")
        mMode = kAnsweredNo;
    else if (name != "YESNO_OK")
        return;
    mActed = 1;
    Close();
}

bool YesNoAlertGui::AfterHide()
{
    Main* main = Main::GetSingletonPtr();
    Game* game = Game::GetSingletonPtr();
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    // If the dialog closed without an answer (mActed still 0), or there is no main object, it just
    // hides and no window is shown.
    if (!mActed || !main) {
        ShowWindow(kNoWindow);
        return true;
    }
    switch (mMode) {
    case kLeaveToMainMenu:
        ShowWindow(kNoWindow);
        main->SetCurrent(kMainMenuScreen);
        break;
    case kLeaveToMap:
        ShowWindow(kNoWindow);
        if (game)
            game->LeaveLevel(kMapScreen);
        break;
    case kRestart:
        if (game && task) {
            const uint16_t level = task->GetLevelNumber();
            Corvane::LogWrite("YesNoAlertGui::Update %i", int(level));
            // The level-task window opens only when the restart succeeds; otherwise no window is
            // opened here.
            if (game->StartLevel(level))
                ShowWindow(kLevelTaskWindow);
        } else {
            ShowWindow(kNoWindow);
        }
        break;
    case kAnsweredNo:
        ShowWindow(kGameMenuWindow);
        break;
    default:
        // Asked without a question: the window must not stay up unseen.
        ShowWindow(kNoWindow);
        break;
    }
    return true;
}
