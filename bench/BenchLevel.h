#pragma once
// What the benchmarks that play the shipped game through the headless driver share: the wall clock's
// seconds, the driver's options on the real clock, and level 1 started from the level map.

#include <chrono>
#include <cstdio>

#include "GameDriver.h"

namespace Bench {

using Clock = std::chrono::steady_clock;

inline double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every frame as long as it really took (0), or of a fixed length.
inline GameDriver::Options Timing(float frameTime = 0.0f)
{
    GameDriver::Options options;
    options.frameTime = frameTime;
    return options;
}

// Level 1 in play; false, said on stderr, when the game did not get there.
inline bool StartLevelOne(GameDriver& game)
{
    if (game.StartFirstLevel())
        return true;
    std::fprintf(stderr, "Level 1 did not start.\n");
    return false;
}

} // namespace Bench
