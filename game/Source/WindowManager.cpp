/*
 * Owns the modal windows in a map keyed by id and keeps at most one current. Show disables every
 * window, enables the chosen one and sets the global modal and click-block flags. Update and Draw
 * go only to the current window. Init leaves every window disabled, so nothing shows until Show
 * picks one. The reward pop-up is reachable both through the map and through mRewardWindow.
 */
#include "WindowManager.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/LevelTaskWindow.h"
#include "GameGlobals.h"
#include "Log/LogManager.h"
#include "GUI/AboutGui.h"
#include "GUI/AchievementSystemGui.h"
#include "GUI/ContinueLevelGui.h"
#include "GUI/DeleteUserGui.h"
#include "GUI/ExitGui.h"
#include "GUI/GameMenu.h"
#include "GUI/NewCharacterGui.h"
#include "GUI/NoticeGui.h"
#include "GUI/Options.h"
#include "GUI/PlayerSelectGui.h"
#include "GUI/RewardAlertSystemGui.h"
#include "GUI/StartNewLevelGui.h"
#include "GUI/StoreHouseGUI.h"
#include "GUI/TypeNameGui.h"
#include "GUI/YesNoAlertGui.h"

WindowManager::WindowManager()
{
    mWindows[0] = new StoreHouseGUI();
    mWindows[1] = new LevelTaskWindow();
    mWindows[2] = new LevelStatisticsWindow();
    mWindows[3] = new GameMenu();
    mWindows[4] = new AboutGui();
    mWindows[5] = new Options();
    mWindows[6] = new AchievementSystemGui();
    mWindows[8] = new PlayerSelectGui();
    mWindows[9] = new TypeNameGui();
    mWindows[10] = new DeleteUserGui();
    mWindows[11] = new YesNoAlertGui();
    mWindows[12] = new StartNewLevelGui();
    mWindows[13] = new ContinueLevelGui();
    // Kept aside as well as stored under id 7, so CheckRewards needs neither a lookup nor a cast.
    mRewardWindow = new RewardAlertSystemGui();
    mWindows[7] = mRewardWindow;
    mWindows[14] = new NewCharacterGui();
    mWindows[15] = new ExitGui();
    mWindows[NoticeGui::kWindow] = new NoticeGui();
}

WindowManager::~WindowManager()
{
    // Windows are freed only through the map; mRewardWindow points into it and is not deleted a
    // second time.
    for (auto& [id, window] : mWindows)
        delete window;
    mWindows.clear();
    mCurrent = nullptr;
    mRewardWindow = nullptr;
}

void WindowManager::Load()
{
    for (auto& [id, window] : mWindows)
        if (window)
            window->Load();
}

void WindowManager::Init()
{
    for (auto& [id, window] : mWindows) {
        if (window) {
            window->Init();
            window->SetEnabled(false);
        }
    }
}

void WindowManager::CheckRewards()
{
    if (mRewardWindow)
        mRewardWindow->CheckRewards();
}

void WindowManager::CheckNotices()
{
    // A notice about the saves waits for no other window to be up.
    NoticeGui::Kind kind;
    if (!mCurrent && NoticeGui::TakeNext(kind))
        if (auto* notice = dynamic_cast<NoticeGui*>(GetWindow(NoticeGui::kWindow))) {
            notice->SetKind(kind);
            Show(NoticeGui::kWindow);
        }
}

bool WindowManager::Update(float eltime)
{
    CheckRewards();
    if (!mCurrent)
        return true;
    const Corvane::TimerManager* timer = Corvane::TimerManager::GetSingletonPtr();
    // The timer manager's frame time wins; eltime is used only when no timer manager exists.
    return mCurrent->Update(timer ? timer->GetFrameTime() : eltime);
}

void WindowManager::Draw()
{
    if (mCurrent)
        mCurrent->Draw();
}

void WindowManager::Show(uint8_t id)
{
    mRequestedId = id;
    // A window requested every frame returns here, so it is not re-enabled or logged again.
    if (mShownId == id)
        return;
    mShownId = id;
    // A maintainer reading a player's log follows the windows by this line (16: none).
    Corvane::LogWrite("ShowWindow %u", unsigned(id));
    for (auto& [key, window] : mWindows)
        if (window)
            window->SetEnabled(false);
    const auto found = mWindows.find(id);
    if (found != mWindows.end() && found->second) {
        mCurrent = found->second;
        mCurrent->SetEnabled(true);
        gModalWindow = gClickBlockWindow = 1;
        // The game field stays blocked only if the mouse is down at the moment the window opens.
        gClickBlockGame = OpeningClickHeld() ? 1 : 0;
    } else {
        mCurrent = nullptr;
        // An unknown id behaves like 16: nothing is current, and all three flags are cleared.
        mRequestedId = kNoWindow;
        gModalWindow = gClickBlockWindow = gClickBlockGame = 0;
    }
}

bool WindowManager::OpeningClickHeld()
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    return input && input->IsMouseDown();
}

Blank* WindowManager::GetWindow(uint8_t id) const
{
    const auto found = mWindows.find(id);
    return found == mWindows.end() ? nullptr : found->second;
}

void WindowManager::SetWindow(uint8_t id, Blank* window)
{
    Blank*& slot = mWindows[id];
    // mCurrent is moved to the replacement so that Update and Draw never reach the deleted window;
    // mRewardWindow is cleared instead, because the replacement need not be a reward window.
    if (slot && slot == mCurrent)
        mCurrent = window;
    if (slot && slot == mRewardWindow)
        mRewardWindow = nullptr;
    delete slot;
    slot = window;
}
