/*
 * Runs the game's screen list and owns its game-wide services: it switches the current screen,
 * steps and draws it with the modal windows and hints each frame, and performs the start-up load
 * on a second thread. LoadList hands the render device to the loading thread, which runs
 * LoadBody's fixed steps and draws the progress screen, while the calling thread pumps messages
 * and waits on mLoadEnded until gLoading drops to zero. mStopLoad is shared by both threads so
 * that a quit can cut the load between steps. SetCurrent and UpdateList share mCurrent,
 * mSteppedScreen and mUnstepped so that a screen switched to in the middle of a round is stepped
 * before it is drawn.
 */
#include "Main.h"

#include <chrono>
#include <lua.hpp>
#include <memory>

#include "App/Application.h"
#include "App/TimerManager.h"
#include "Game/EducationManager.h"
#include "Game/GameInfo.h"
#include "Game/TableCost.h"
#include "GameGlobals.h"
#include "GUI/AchievementSystem.h"
#include "GUI/MainLoadingScreen.h"
#include "GUI/PumpMessages.h"
#include "Log/LogManager.h"
#include "Platform/Thread.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Sound/SoundManager.h"
#include "Util/HintManager.h"
#include "WindowManager.h"

CORVANE_DEFINE_ACCESSOR_TAG(Main, "Game.exe")

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed real time in seconds as a double; for example, 1500 ms after start gives 1.5.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// How often the waiting main thread looks at the window's messages.
constexpr auto kPumpInterval = std::chrono::milliseconds(10);

} // namespace

Main::Main()
{
    mTableCost = new TableCost();
    mGameInfo = new GameInfo();
    mAchievements = new AchievementSystem();
    mWindowManager = new WindowManager();
    mHintManager = new HintManager();
    mEducation = new EducationManager();
    // Runs last, once all six services exist.
    InitLevelTables();
}

Main::~Main()
{
    // The loading thread calls into the services, so it is stopped and joined before any of them
    // is deleted.
    StopLoading();
    // Each pointer is nulled after its delete, so the accessors return null instead of a freed
    // object.
    delete mTableCost;
    mTableCost = nullptr;
    delete mGameInfo;
    mGameInfo = nullptr;
    delete mWindowManager;
    mWindowManager = nullptr;
    delete mHintManager;
    mHintManager = nullptr;
    delete mAchievements;
    mAchievements = nullptr;
    delete mEducation;
    mEducation = nullptr;
}

void Main::SetCurrent(uint16_t index)
{
    // An out-of-range index trips the check and leaves the current screen as it was.
    if (index >= Count()) {
        CORVANE_CHECK_TAG("Game.exe", false, "Main::SetCurrent");
        return;
    }
    Corvane::LogWrite("SetCurrent %i", int(index));
    // The old screen is switched off only while its index is still valid.
    if (mCurrent < Count())
        if (Blank* old = GetByIndex(mCurrent))
            old->SetEnabled(false);
    mCurrent = index;
    // Marks that the new screen has had no Update yet; UpdateList reads this after its step to
    // tell that a switch happened inside that step.
    mUnstepped = true;
    if (Blank* screen = GetByIndex(index)) {
        screen->Init();
        screen->SetEnabled(true);
    }
    if (Corvane::TimerManager* timer = Corvane::TimerManager::GetSingletonPtr())
        timer->Reset();
}

void Main::ShowWindow(uint8_t id)
{
    if (mWindowManager)
        mWindowManager->Show(id);
}

uint8_t Main::GetCurrentWindow() const
{
    return mWindowManager ? mWindowManager->GetCurrentId() : WindowManager::kNoWindow;
}

Corvane::Sound* Main::SetCurrentMusic(Corvane::Sound* music)
{
    mCurrentMusic = music;
    return music;
}

bool Main::UpdateList(float eltime)
{
    if (mCurrent >= Count()) {
        CORVANE_CHECK_TAG("Game.exe", false, "Main::UpdateList");
        return true;
    }
    if (mEducation) {
        const Corvane::TimerManager* timer = Corvane::TimerManager::GetSingletonPtr();
        // The tutorial takes the timer's frame time when the timer exists, and the passed eltime
        // otherwise.
        mEducation->Update(timer ? timer->GetFrameTime() : eltime);
    }
    if (mHintManager)
        mHintManager->Update(eltime);
    if (mWindowManager) {
        mWindowManager->CheckRewards();
        // Notices are checked only when this same screen was also stepped last round.
        // mSteppedScreen starts at 0xFFFF, so the first round after a switch never shows them.
        if (mSteppedScreen == mCurrent)
            mWindowManager->CheckNotices();
    }
    Blank* screen = GetByIndex(mCurrent);
    // Set before the screen's Update, so that a SetCurrent called from inside that Update raises
    // mUnstepped again.
    mSteppedScreen = mCurrent;
    mUnstepped = false;
    const bool result = screen ? screen->Update(eltime) : true;
    // A false from the window manager ends the round whatever the screen returned.
    if (mWindowManager && !mWindowManager->Update(eltime))
        return false;
    // A screen made current in this round (a level gone on with or restarted by a window) is stepped before
    // it is drawn: its first frame would otherwise lack what its first step sets up, a level its panel.
    return result && !mUnstepped;
}

void Main::DrawList()
{
    if (mCurrent >= Count()) {
        CORVANE_CHECK_TAG("Game.exe", false, " Main::DrawList");
        return;
    }
    // Drawn in this order: the screen, the window over it, then the hints on top.
    if (Blank* screen = GetByIndex(mCurrent))
        screen->Draw();
    if (mWindowManager)
        mWindowManager->Draw();
    if (mHintManager)
        mHintManager->Draw();
}

void Main::InitList()
{
    if (mWindowManager)
        mWindowManager->Init();
    if (mHintManager)
        mHintManager->Reset();
    // The container's own InitList runs after the windows and hints are reset.
    NamedContainer::InitList();
}

void Main::LoadList()
{
    // While a load thread is still joinable, a second call returns at once.
    if (gMainLoadThread.joinable())
        return;
    mStopLoad = false;
    mLoaded = false;
    Corvane::RenderSystem* render = Corvane::RenderSystem::GetSingletonPtr();
    Corvane::Application* app = Corvane::Application::GetCurrent();
    // Set before the thread starts: a load that ends at once must not leave the wait below waiting for ever.
    gLoading = 1;
    // The device goes to the loading thread, which draws the progress frames, and comes back after.
    if (render)
        render->ReleaseCurrent();
    // The thread runs LoadBody on this object.
    gMainLoadThread = Corvane::Platform::StartThread(&Main::LoadBody, this);

    std::unique_lock<std::mutex> lock(mLoadMutex);
    while (gLoading) {
        // The mutex is released while messages are pumped, so the loading thread can take it to
        // clear gLoading. A quit seen here sets mStopLoad, which LoadBody checks between its
        // steps.
        lock.unlock();
        PumpMessages();
        if (gQuitRequested || (app && app->IsQuitRequested()))
            mStopLoad = true;
        lock.lock();
        // Wakes on notify or after 10 ms. The predicate catches a clear that happened while the
        // mutex was released.
        mLoadEnded.wait_for(lock, kPumpInterval, [] { return gLoading == 0; });
    }
    lock.unlock();
    // Joined only once gLoading is zero; the device is then made current here again.
    gMainLoadThread.join();
    if (render)
        render->MakeCurrent();
    if (app)
        app->SetActive(true);
}

void Main::StopLoading()
{
    // The flag is set before the join, so a running body stops at its next step. The flag stays
    // set until the next LoadList clears it.
    mStopLoad = true;
    if (gMainLoadThread.joinable())
        gMainLoadThread.join();
}

bool Main::LoadStopAsked() const
{
    return mStopLoad;
}

void Main::LoadBody()
{
    const Clock::time_point start = Clock::now();
    mLoadTimes = LoadTimes{};
    Corvane::RenderSystem* render = Corvane::RenderSystem::GetSingletonPtr();
    // The device that LoadList released is taken on this thread, so the progress frames can be
    // drawn here.
    if (render)
        render->MakeCurrent();
    // (The sound thread keeps its own priority: thread priorities are the system's business here.)
    struct Step {
        float progress;
        void (Main::*work)();
    };
    // Each step draws its progress frame before its work runs, so 0.2 is shown while LoadServices
    // works. Steps with null work only draw a frame, and the last frame, 1.0, is drawn after
    // PreCache.
    static constexpr Step kSteps[] = {{0.0f, nullptr},
                                      {0.05f, nullptr},
                                      {0.2f, &Main::LoadServices},
                                      {0.3f, &Main::LoadWindows},
                                      {0.5f, &Main::LoadScreens},
                                      {0.7f, &Main::PreCache},
                                      {1.0f, nullptr}};
    auto screen = std::make_unique<MainLoadingScreen>();
    // Held for the whole load and released before gLoading is cleared.
    std::unique_lock<std::mutex> loading(gLoadingLock);
    bool complete = true;
    for (const Step& step : kSteps) {
        // A quit is heard between steps; what was loaded stays and is freed with its owners.
        if (LoadStopAsked()) {
            complete = false;
            Corvane::LogWrite("Loading stopped before %g", double(step.progress));
            break;
        }
        ShowProgress(*screen, step.progress);
        if (step.work)
            (this->*step.work)();
    }
    // Released while the device is still current on this thread, before it is handed back.
    screen->Release();
    screen.reset();
    loading.unlock();
    mLoaded = complete;
    if (render)
        render->ReleaseCurrent();
    // Both mLoaded and the total are written before gLoading clears, so they are ready when
    // LoadList returns.
    mLoadTimes.total = SecondsSince(start);
    {
        // Cleared under mLoadMutex, so the waiter cannot miss the change between checking its
        // predicate and starting its wait.
        std::lock_guard<std::mutex> lock(mLoadMutex);
        gLoading = 0;
    }
    mLoadEnded.notify_all();
}

void Main::ShowProgress(MainLoadingScreen& screen, float progress)
{
    const Clock::time_point start = Clock::now();
    screen.SetProgress(progress);
    // Only the time spent in SetProgress counts toward screenFrames.
    mLoadTimes.screenFrames += SecondsSince(start);
    if (mProgressObserver)
        mProgressObserver(progress);
}

void Main::LoadServices()
{
    if (mHintManager)
        mHintManager->Load();
    if (mAchievements)
        mAchievements->LoadData();
}

void Main::LoadWindows()
{
    if (mWindowManager)
        mWindowManager->Load();
}

void Main::LoadScreens()
{
    Corvane::SoundManager* sounds = Corvane::SoundManager::GetSingletonPtr();
    // The main-menu track is recorded before the screens load; it is null when there is no sound
    // manager.
    SetCurrentMusic(sounds ? sounds->GetByName("MainMenu", false) : nullptr);
    NamedContainer::LoadList();
}

void Main::PreCache()
{
    // The pictures of the first screens are loaded now, behind the progress screen, and kept by the
    // sprite manager. Without the list nothing is pre-cached: the pictures then load when first shown.
    Corvane::LuaScript script;
    script.LoadFile("CacheList.lua");
    // The guard restores the Lua stack on every return below. If the file failed to load, "List"
    // is not a table and nothing is cached.
    Corvane::LuaStackGuard guard(script.GetState());
    Corvane::LuaObject list = script.GetScriptGlobal("List");
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (!list.IsTable() || !sprites)
        return;
    Corvane::ForEachTableValue(list, [sprites](const Corvane::LuaObject& value) {
        if (lua_type(value.GetState(), value.GetIndex()) == LUA_TSTRING)
            sprites->CreateSprite(value.GetString());
    });
}
