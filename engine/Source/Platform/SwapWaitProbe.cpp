#include "Platform/SwapWaitProbe.h"

namespace Corvane::Platform {

void SwapWaitProbe::Start(bool accepted, double refreshHz)
{
    mAccepted = accepted;
    mDisproved = false;
    mPeriod = 1.0 / (refreshHz > 0.0 ? refreshHz : kDefaultRefreshHz);
    mLast = -1.0;
    mSeen = 0;
    mEarly = 0;
}

void SwapWaitProbe::OnPresent(double seconds)
{
    const double last = mLast;
    mLast = seconds;
    if (!Waits() || last < 0.0)
        return;
    // A waiting present returns a period after the one before, or later when the frame took longer; a
    // quarter of a period is left for the clock's and the scheduler's jitter.
    if (seconds - last < 0.75 * mPeriod)
        ++mEarly;
    if (++mSeen < kWindow)
        return;
    if (mEarly >= kEarlyToDisprove)
        mDisproved = true;
    mSeen = 0;
    mEarly = 0;
}

} // namespace Corvane::Platform
