/*
 * Provides a nanosecond counter read from the steady clock unless a test has set a replacement
 * source, plus sleeps and a seconds clock that always use real time.
 */
#include "Platform/Clock.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace Corvane::Platform {

namespace {
std::mutex gSourceMutex;
std::function<int64_t()> gSource;
} // namespace

// The replacement runs with gSourceMutex held, so it must not call back into PerformanceCounter or
// SetCounterSource.
int64_t PerformanceCounter()
{
    {
        std::lock_guard<std::mutex> lock(gSourceMutex);
        if (gSource)
            return gSource();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double RealSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds)
{
    if (seconds > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

int64_t PerformanceFrequency()
{
    // Matches the nanosecond counts, so counter divided by frequency gives seconds; a replacement
    // source has to count nanoseconds too.
    return 1000000000;
}

void SleepMilliseconds(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetCounterSource(std::function<int64_t()> source)
{
    std::lock_guard<std::mutex> lock(gSourceMutex);
    gSource = std::move(source);
}

} // namespace Corvane::Platform
