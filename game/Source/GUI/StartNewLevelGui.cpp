/*
 * Runs the start-level question. Load keeps the layout's title and question along with the replay
 * words, and SetEnabled picks which pair shows. OnActivated closes the window on either button and
 * records a yes in mActed. AfterHide waits out one update after the fade-out, then does one of
 * three things: it closes with no window, it starts the level behind the new-character window, or
 * it selects a profile and starts the level's clip on screen 3.
 */
#include "GUI/StartNewLevelGui.h"

#include <algorithm>

#include "Game/Game.h"
#include "GUI/NewCharacterGui.h"
#include "GUI/ScriptMoview.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiText.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Map.h"
#include "Profile.h"

namespace {

constexpr uint8_t kNewCharacterWindow = 14;
constexpr uint16_t kClipScreen = 3;
constexpr const char* kTitle = "STARTNEW_TITLE_TEXT";
constexpr const char* kQuestion = "STARTNEW_QUESTION_TEXT";

} // namespace

void StartNewLevelGui::Load()
{
    GameDialog::Load();
    if (auto* title = Find<Corvane::GuiText>(kTitle))
        mNewTitle = title->GetCaption();
    if (auto* question = Find<Corvane::GuiText>(kQuestion))
        mNewQuestion = question->GetCaption();
    const std::vector<std::string> replay = ReadLayoutStrings({"ReplayTitleText", "ReplayQuestionText"});
    // Indexes 0 and 1 follow the order of the two names asked for.
    mReplayTitle = replay[0];
    mReplayQuestion = replay[1];
}

void StartNewLevelGui::SetEnabled(bool on)
{
    LogSetEnabled(on, "StartNewLevelGui::SetEnabled");
    // Each show or hide restarts the wait that follows the fade-out.
    mDelay = kFaded;
    if (on) {
        // A level won is played again, not met for the first time.
        const bool won = Map::IsLevelWon(uint32_t(std::max(mLevelIndex, 0)));
        if (auto* title = Find<Corvane::GuiText>(kTitle))
            title->SetCaption(won && !mReplayTitle.empty() ? mReplayTitle : mNewTitle);
        if (auto* question = Find<Corvane::GuiText>(kQuestion))
            question->SetCaption(won && !mReplayQuestion.empty() ? mReplayQuestion : mNewQuestion);
    }
    GameDialog::SetEnabled(on);
}

void StartNewLevelGui::OnActivated(Corvane::GuiElement& element)
{
    const std::string& name = element.GetName();
    if (name == "STARTNEW_OK")
        mActed = 1;
    else if (name != "STARTNEW_CANCEL")
        return;
    Close();
}

bool StartNewLevelGui::AfterHide()
{
    // The frame after the fade-out is shown with the window gone before the load holds the screen: the next
    // update acts. It counts frames, not drawing, so that a run that draws none plays the same.
    if (mDelay == kFaded) {
        mDelay = kDrawNext;
        return true;
    }
    if (mDelay == kDrawNext)
        mDelay = kDrawn;
    // Whatever state the wait was in, it ends here. From the second call on, every call acts.
    mDelay = kDone;
    Main* main = Main::GetSingletonPtr();
    // A no, or a missing Main, only closes the window.
    if (!mActed || !main) {
        ShowWindow(kNoWindow);
        return true;
    }
    // The index is 0-based and the level number is 1-based: index 4 starts level 5.
    if (mClipNumber < 0) {
        ShowWindow(kNewCharacterWindow);
        if (auto* character = GetGameWindow<NewCharacterGui>(kNewCharacterWindow))
            character->ShowCharacter(mLevelIndex);
        Corvane::LogWrite("StartNewLevelGui::Update %i", int(mLevelIndex + 1));
        if (Game* game = Game::GetSingletonPtr())
            game->StartLevel(uint16_t(mLevelIndex + 1));
        return false;
    }
    if (ProfileManager* profiles = ProfileManager::GetSingletonPtr())
        profiles->SelectProfile(mClipNumber - 1);
    if (auto* clips = dynamic_cast<ScriptMoview*>(main->GetByName("ScriptMoview")))
        clips->StartClip(mClipNumber);
    // The clip is cleared so that the next show has no clip unless the map sets one again.
    mClipNumber = -1;
    main->SetCurrent(kClipScreen);
    ShowWindow(kNoWindow);
    return false;
}
