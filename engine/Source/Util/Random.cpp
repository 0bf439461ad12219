#include "Util/Random.h"

#include <atomic>

namespace Corvane {

// A linear congruential generator whose upper bits give the 15-bit value. The state is one atomic word
// advanced by compare-and-swap, so two threads drawing at once each get a value of the sequence and no
// draw is lost or repeated.
static std::atomic<uint32_t> sState{1};

static constexpr uint32_t Step(uint32_t state)
{
    return state * 214013u + 2531011u;
}

void SeedRandom(uint32_t seed)
{
    sState.store(seed, std::memory_order_relaxed);
}

int Random()
{
    uint32_t current = sState.load(std::memory_order_relaxed);
    uint32_t next = Step(current);
    while (!sState.compare_exchange_weak(current, next, std::memory_order_relaxed))
        next = Step(current);
    return int((next >> 16) & 0x7FFFu);
}

float RandomFloat(float min, float max)
{
    if (!(max > min))
        return min;
    return min + (max - min) * float(Random()) / float(kRandomMax);
}

} // namespace Corvane
