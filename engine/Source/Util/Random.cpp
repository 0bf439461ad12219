#include "Util/Random.h"

#include <atomic>

namespace Corvane {

// A linear congruential generator whose upper bits give the 15-bit value. Each state is one atomic word
// advanced by compare-and-swap, so two threads drawing at once each get a value of the sequence and no
// draw is lost or repeated.
static std::atomic<uint32_t> sStates[2] = {1u, 1u ^ 0x9E3779B9u};

static constexpr uint32_t Step(uint32_t state)
{
    return state * 214013u + 2531011u;
}

void SeedRandom(uint32_t seed)
{
    sStates[0].store(seed, std::memory_order_relaxed);
    sStates[1].store(seed ^ 0x9E3779B9u, std::memory_order_relaxed);
}

uint32_t RandomSeed()
{
    const uint32_t high = uint32_t(Random());
    return high << 15 | uint32_t(Random());
}

int Random(RandomSequence sequence)
{
    std::atomic<uint32_t>& state = sStates[sequence == RandomSequence::kEffects ? 1 : 0];
    uint32_t current = state.load(std::memory_order_relaxed);
    uint32_t next = Step(current);
    while (!state.compare_exchange_weak(current, next, std::memory_order_relaxed))
        next = Step(current);
    return int((next >> 16) & 0x7FFFu);
}

float RandomFloat(float min, float max, RandomSequence sequence)
{
    if (!(max > min))
        return min;
    return min + (max - min) * float(Random(sequence)) / float(kRandomMax);
}

} // namespace Corvane
