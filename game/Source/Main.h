#pragma once
// The game's screen list and the owner of its game-wide services. The four screens are named children
// ("Game" 0, "Map" 1, "MainMenu" 2, "ScriptMoview" 3), one of them current: each frame the tutorial, the
// hints, the current screen and the shown modal window are updated, and the screen, the window and the
// hints drawn. At start everything is loaded on a loading thread, which draws the progress screen itself
// while the main thread only keeps the window alive.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "NamedContainer.h"
#include "Util/Singleton.h"

namespace Corvane {
class Sound;
}
class AchievementSystem;
class EducationManager;
class GameInfo;
class HintManager;
class MainLoadingScreen;
class TableCost;
class WindowManager;

class Main : public NamedContainer, public Corvane::Singleton<Main> {
public:
    // Where the start-up load spent its time, in seconds of the real clock.
    struct LoadTimes {
        double total = 0.0;        // from the thread's start to its end
        double screenFrames = 0.0; // of which the progress screen drew its own frames
    };

    // Makes the services: the cost table, the level records, the achievements, the windows, the hints and
    // the tutorial, then the per-level tables.
    Main();
    ~Main() override;

    // Switches the current screen: the old one off, the new one initialised and on, the timer reset so
    // that its first frame has no large step. Also to the current index, which initialises it again.
    void SetCurrent(uint16_t index);
    uint16_t GetCurrent() const { return mCurrent; }

    WindowManager* GetWindowManager() const { return mWindowManager; }
    HintManager* GetHintManager() const { return mHintManager; }
    EducationManager* GetEducationManager() const { return mEducation; }
    AchievementSystem* GetAchievementSystem() const { return mAchievements; }
    // Shows a modal window (16: none).
    void ShowWindow(uint8_t id);
    // The shown window's id, 16 when none.
    uint8_t GetCurrentWindow() const;
    // The current screen's music (not owned); returns the track.
    Corvane::Sound* SetCurrentMusic(Corvane::Sound* music);
    Corvane::Sound* GetCurrentMusic() const { return mCurrentMusic; }

    // The threaded start-up load: a loading thread loads the hints, the achievements, the windows and the
    // screens and pre-caches the pictures of "CacheList.lua", drawing the progress screen at 0, 0.05, 0.2,
    // 0.3, 0.5, 0.7 and 1.0; the calling thread pumps the window's messages until it is done. A quit asked
    // meanwhile (the window closed) stops the load between its steps.
    void LoadList() override;
    // The windows, no hint shown, then every screen.
    void InitList() override;
    // The tutorial, the hints, the rewards' pop-up, the current screen, then the shown window; false when the
    // screen or the window asks for another round this frame, or made another screen current.
    bool UpdateList(float eltime) override;
    void DrawList() override;

    // The last start-up load ran to its end (it was not stopped).
    bool IsLoaded() const { return mLoaded; }
    // Asks a running load to stop at its next step and waits for its thread; nothing when none runs.
    void StopLoading();
    // Told every progress value the load reaches, on the loading thread, after its frames are drawn.
    void SetProgressObserver(std::function<void(float)> observer) { mProgressObserver = std::move(observer); }
    const LoadTimes& GetLoadTimes() const { return mLoadTimes; }

private:
    void LoadBody();
    void ShowProgress(MainLoadingScreen& screen, float progress);
    void LoadServices();
    void LoadWindows();
    void LoadScreens();
    void PreCache();
    bool LoadStopAsked() const;

    uint16_t mCurrent = 0;
    uint16_t mSteppedScreen = 0xFFFF; // the screen of the last update step
    bool mUnstepped = false;          // the current screen was made current after that step
    AchievementSystem* mAchievements = nullptr;
    WindowManager* mWindowManager = nullptr;
    TableCost* mTableCost = nullptr;
    GameInfo* mGameInfo = nullptr;
    HintManager* mHintManager = nullptr;
    EducationManager* mEducation = nullptr;
    Corvane::Sound* mCurrentMusic = nullptr;

    std::mutex mLoadMutex;
    std::condition_variable mLoadEnded;
    std::atomic<bool> mStopLoad{false};
    std::atomic<bool> mLoaded{false};
    std::function<void(float)> mProgressObserver;
    LoadTimes mLoadTimes;
};

CORVANE_DECLARE_ACCESSOR(Main)
