#pragma once
// The sixteen modal game windows and the notice about the saves (17): made at start, kept by id, at most one
// shown above the current screen.
// While one is shown the field takes no clicks and the level holds still (the three modal flags).

#include <cstdint>
#include <map>

#include "Blank.h"

class RewardAlertSystemGui;

class WindowManager : public Blank {
public:
    static constexpr uint8_t kWindowCount = 16;
    static constexpr uint8_t kNoWindow = 16;

    // Makes every window, in the order of ids 0 to 6, 8 to 13, 7, 14, 15, 17.
    WindowManager();
    ~WindowManager() override;

    // Loads every window in id order (on the loading thread).
    void Load() override;
    // Initialises every window in id order and switches it off.
    void Init() override;
    // The reward check, then the shown window's step with the timer's frame time; true when none is shown.
    bool Update(float eltime) override;
    void Draw() override;
    // Queues the rewards won and opens their pop-up when the screen is free. Main asks once more before the
    // screen's step, so that a pop-up opened for a reward already queued covers the screen's buttons in
    // the same frame.
    void CheckRewards();
    // Opens the saves' next notice when no window is up. Main asks before the screen's step, once the screen
    // has had a step of its own (its first may open a window, the name's say, that the notice waits for).
    void CheckNotices();

    // Shows the window of the id, switching every other off; 16 or an unknown id shows none. Asking for
    // the window already shown does nothing.
    void Show(uint8_t id);
    // The click that opens a window belongs to what opened it, and none of it acts inside the window: while
    // its button is still held, the window waits for it to come up. A window opened on a release (a
    // button's activation) has nothing left to wait for, and its first press acts.
    static bool OpeningClickHeld();
    Blank* GetWindow(uint8_t id) const;
    // The id asked for, 16 when none is shown.
    uint8_t GetCurrentId() const { return mRequestedId; }
    // Puts a window under the id in place of the one there, which is deleted (a window that records what
    // happens to it, in tests).
    void SetWindow(uint8_t id, Blank* window);

private:
    std::map<uint8_t, Blank*> mWindows; // owned
    Blank* mCurrent = nullptr;
    uint8_t mRequestedId = kNoWindow;
    uint8_t mShownId = 200; // no id: the first Show always acts
    uint32_t mUnused = 0;
    RewardAlertSystemGui* mRewardWindow = nullptr; // window 7 once more, for its check every frame
};
