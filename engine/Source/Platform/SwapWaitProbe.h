#pragma once
// Tells whether presents wait for the display's refresh. Asking for a swap interval of 1 is not enough:
// many displays accept it and ignore it (a virtual X server, software GL set-ups), so the times at which
// presents return are watched too. Presents that keep returning sooner than the refresh period after the
// one before did not wait.

#include <cstdint>

namespace Corvane::Platform {

class SwapWaitProbe {
public:
    static constexpr double kDefaultRefreshHz = 60.0;
    // Presents looked at together, and how many of them returning early show that none waits.
    static constexpr int kWindow = 20;
    static constexpr int kEarlyToDisprove = kWindow / 2;

    // A new start: whether the swap interval of 1 was accepted, and the display's refresh rate (0 when the
    // display gives none: 60 Hz).
    void Start(bool accepted, double refreshHz);
    // A present returned at this time (seconds on a monotonic clock).
    void OnPresent(double seconds);

    // Until the presents show otherwise, an accepted swap interval is taken to work.
    bool Waits() const { return mAccepted && !mDisproved; }
    double RefreshPeriod() const { return mPeriod; }

private:
    bool mAccepted = false;
    bool mDisproved = false;
    double mPeriod = 1.0 / kDefaultRefreshHz;
    double mLast = -1.0;
    int mSeen = 0;
    int mEarly = 0;
};

} // namespace Corvane::Platform
