/*
 * Computes the wait after each frame so that frames start one refresh period apart on a shared
 * grid.
 */
#include "App/FramePacer.h"

namespace Corvane {

double FramePacer::WaitAfterFrame(double now, double period)
{
    const double target = mLast + period;
    // With no grid yet, or a frame more than a period late (last 0, period 1, now 2.5), the grid
    // restarts at now with no wait.
    if (mLast < 0.0 || now >= target + period) {
        mLast = now;
        return 0.0;
    }
    mLast = target;
    return target > now ? target - now : 0.0;
}

} // namespace Corvane
