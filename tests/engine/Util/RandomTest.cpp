/*
 * Tests for the engine's random number functions. SeedRandom restarts a play sequence and a
 * separate effects sequence together. Random returns draws from 0 to kRandomMax, RandomFloat maps
 * a draw onto a range, and RandomSeed joins two draws into one 30-bit value. The tests check that
 * a seed repeats its sequence, that two threads drawing at once lose no draws, and that effect
 * draws never move the play sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "Util/Random.h"

using namespace Corvane;

namespace {
// Draws count consecutive values from the play sequence, so comparing two Draw results compares
// stretches of one sequence.
std::vector<int> Draw(int count)
{
    std::vector<int> values(count);
    for (int& v : values)
        v = Random();
    return values;
}
} // namespace

TEST(Random, SeededValuesRepeatAndCoverFifteenBits)
{
    SeedRandom(12345);
    const auto values = Draw(1000000);
    // A million draws are enough for both ends of the range to appear, so 0 and kRandomMax show
    // that all 15 bits are reached.
    EXPECT_EQ(*std::min_element(values.begin(), values.end()), 0);
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), kRandomMax);
    SeedRandom(12345);
    EXPECT_EQ(Draw(20), std::vector<int>(values.begin(), values.begin() + 20));
}

TEST(Random, TwoThreadsShareOneSequenceWithoutLosingDraws)
{
    const int perThread = 200000;
    SeedRandom(9);
    std::vector<int> expected = Draw(2 * perThread);
    SeedRandom(9);
    std::vector<int> b;
    // b is written only inside the thread and is read only after join, so the two vectors never
    // race.
    std::thread other([&b] { b = Draw(perThread); });
    std::vector<int> a = Draw(perThread);
    other.join();
    a.insert(a.end(), b.begin(), b.end());
    // The two threads interleave in no fixed order, so both sides are sorted. Equal multisets mean
    // no draw was lost or duplicated.
    std::sort(a.begin(), a.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(a, expected);
}

TEST(Random, RandomFloatSpansItsRangeAndDrawsNothingWhenEmpty)
{
    for (int k = 0; k < 1000; ++k)
        ASSERT_LE(std::abs(RandomFloat(2.0f, 4.0f) - 3.0f), 1.0f);
    SeedRandom(5);
    int next = Random();
    SeedRandom(5);
    // An empty range (3, 3) or a reversed one (3, 1) returns its lower bound, and no draw is
    // consumed, as the next Random() shows.
    EXPECT_FLOAT_EQ(RandomFloat(3.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(RandomFloat(3.0f, 1.0f), 3.0f);
    EXPECT_EQ(Random(), next);
}

TEST(Random, ASeedForASequenceOfItsOwnTakesTwoDrawsAndThirtyBits)
{
    SeedRandom(77);
    const int first = Random(), second = Random(), third = Random();
    SeedRandom(77);
    const uint32_t seed = RandomSeed();
    // The first draw fills bits 15 to 29 and the second fills bits 0 to 14, so exactly two play
    // draws are used.
    EXPECT_EQ(seed, uint32_t(first) << 15 | uint32_t(second));
    EXPECT_EQ(Random(), third);
    uint32_t all = 0;
    for (int k = 0; k < 1000; ++k)
        all |= RandomSeed();
    EXPECT_EQ(all, (1u << 30) - 1u);
}

TEST(Random, EffectsDrawFromASequenceOfTheirOwnThatTheSeedRestartsToo)
{
    SeedRandom(21);
    const std::vector<int> play = Draw(50);
    std::vector<int> effects;
    for (int k = 0; k < 50; ++k)
        effects.push_back(Random(RandomSequence::kEffects));
    EXPECT_NE(effects, play);
    // Any number of effect draws in between leaves the play sequence as it was.
    SeedRandom(21);
    std::vector<int> mixed;
    for (int k = 0; k < 50; ++k) {
        for (int n = 0; n < k % 4; ++n)
            Random(RandomSequence::kEffects);
        mixed.push_back(Random());
    }
    EXPECT_EQ(mixed, play);
    SeedRandom(21);
    // Over the range 0 to kRandomMax, RandomFloat gives back the raw draw, so it must match the
    // first effects value after the reseed.
    EXPECT_FLOAT_EQ(RandomFloat(0.0f, float(kRandomMax), RandomSequence::kEffects), float(effects[0]));
    EXPECT_EQ(Random(), play[0]);
}
