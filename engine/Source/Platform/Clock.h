#pragma once
// A monotonic high-resolution counter, sleeping, and best-effort thread placement.

#include <cstdint>
#include <functional>

namespace Corvane::Platform {

int64_t PerformanceCounter();
int64_t PerformanceFrequency();
void SleepMilliseconds(uint32_t ms);

// The real monotonic clock in seconds and a precise sleep, whatever source the counter has: for waits that
// are the display's, not the game's.
double RealSeconds();
void SleepSeconds(double seconds);

// Tests replace the counter to make time go where they want; an empty function restores the real one.
void SetCounterSource(std::function<int64_t()> source);

} // namespace Corvane::Platform
