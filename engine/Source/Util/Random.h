#pragma once
// The engine's random source: 15-bit values (0..32767) from shared, seedable generators that any thread
// may draw from. Data tables and effects are tuned to this range, so it must not follow the C library's
// rand, whose range differs between platforms.
//
// There are two sequences. What the game does draws from the play sequence; what is only seen (the
// particle effects) draws from the effects' own, so that how many sparkles a level has shown never changes
// what it does next: a level saved and loaded goes on as it would have, and the same seed and input replay it.

#include <cstdint>

namespace Corvane {

constexpr int kRandomMax = 32767;

enum class RandomSequence : uint8_t { kPlay = 0, kEffects = 1 };

// Restarts both sequences (the effects' from a seed made of this one); the same seed gives the same values.
void SeedRandom(uint32_t seed);
// A seed for a sequence of its own, drawn from the play sequence (30 bits of two draws).
uint32_t RandomSeed();
// The next value of the sequence, 0..kRandomMax.
int Random(RandomSequence sequence = RandomSequence::kPlay);
// min + (max - min) x Random() / kRandomMax when max > min, else min (and nothing is drawn).
float RandomFloat(float min, float max, RandomSequence sequence = RandomSequence::kPlay);

} // namespace Corvane
