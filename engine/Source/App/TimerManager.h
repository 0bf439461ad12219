#pragma once
// Frame time and time since start, measured with the high-resolution counter once per frame.

#include <cstdint>

#include "Util/Singleton.h"

namespace Corvane {

class TimerManager : public Singleton<TimerManager> {
public:
    TimerManager();

    // Starts measuring afresh: the next frame time is the time since this call.
    void Reset();
    void Update();
    float GetFrameTime() const { return mFrameTime; }
    float GetTotalTime() const { return mTotalTime; }

private:
    int64_t mStartCounter = 0;
    int64_t mFrequency = 1;
    int64_t mLastCounter = 0;
    float mFrameTime = 0.0f;
    float mTotalTime = 0.0f;
};

CORVANE_DECLARE_ACCESSOR(TimerManager)

} // namespace Corvane
