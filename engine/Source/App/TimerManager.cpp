#include "App/TimerManager.h"

#include "Platform/Clock.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(TimerManager)

// The main thread is not pinned to one processor: the monotonic clock reads the same on every processor,
// and a pinned main thread would hand its mask down to the sound and loading threads it starts.
TimerManager::TimerManager()
{
    Reset();
}

void TimerManager::Reset()
{
    mFrequency = Platform::PerformanceFrequency();
    if (mFrequency <= 0)
        mFrequency = 1;
    mStartCounter = Platform::PerformanceCounter();
    mLastCounter = mStartCounter;
    mFrameTime = 0.0f;
    mTotalTime = 0.0f;
}

void TimerManager::Update()
{
    int64_t now = Platform::PerformanceCounter();
    mFrameTime = float(double(now - mLastCounter) / double(mFrequency));
    mLastCounter = now;
    if (mFrameTime < 0.0f)
        mFrameTime = 0.0f;
    int64_t later = Platform::PerformanceCounter();
    mTotalTime = float(double(later - mStartCounter) / double(mFrequency));
}

} // namespace Corvane
