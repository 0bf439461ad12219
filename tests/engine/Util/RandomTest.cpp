#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "Util/Random.h"

using namespace Corvane;

TEST(Random, ValuesCoverFifteenBits)
{
    SeedRandom(12345);
    int lowest = kRandomMax, highest = 0;
    for (int k = 0; k < 1000000; ++k) {
        int value = Random();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kRandomMax);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, kRandomMax);
}

TEST(Random, SameSeedGivesSameSequence)
{
    SeedRandom(77);
    std::vector<int> first;
    for (int k = 0; k < 20; ++k)
        first.push_back(Random());
    SeedRandom(77);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(Random(), first[k]);
}

TEST(Random, TwoThreadsShareOneSequenceWithoutLosingDraws)
{
    const int perThread = 200000;
    SeedRandom(9);
    std::vector<int> expected;
    for (int k = 0; k < 2 * perThread; ++k)
        expected.push_back(Random());

    SeedRandom(9);
    std::vector<int> a, b;
    a.reserve(perThread);
    b.reserve(perThread);
    std::thread other([&b] {
        for (int k = 0; k < perThread; ++k)
            b.push_back(Random());
    });
    for (int k = 0; k < perThread; ++k)
        a.push_back(Random());
    other.join();

    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(a, expected);
}

TEST(Random, RandomFloatSpansItsRangeAndDrawsNothingWhenEmpty)
{
    SeedRandom(5);
    for (int k = 0; k < 1000; ++k) {
        float value = RandomFloat(2.0f, 4.0f);
        ASSERT_GE(value, 2.0f);
        ASSERT_LE(value, 4.0f);
    }
    SeedRandom(5);
    int next = Random();
    SeedRandom(5);
    EXPECT_FLOAT_EQ(RandomFloat(3.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(RandomFloat(3.0f, 1.0f), 3.0f);
    EXPECT_EQ(Random(), next);
}
