#pragma once
// The engine's random source: 15-bit values (0..32767) from one shared, seedable generator that any
// thread may draw from. Data tables and effects are tuned to this range, so it must not follow the C
// library's rand, whose range differs between platforms.

#include <cstdint>

namespace Corvane {

constexpr int kRandomMax = 32767;

// Restarts the sequence; the same seed gives the same values.
void SeedRandom(uint32_t seed);
// The next value, 0..kRandomMax.
int Random();
// min + (max - min) x Random() / kRandomMax when max > min, else min (and nothing is drawn).
float RandomFloat(float min, float max);

} // namespace Corvane
