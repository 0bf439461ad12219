#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "Util/Random.h"

using namespace Corvane;

namespace {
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
    std::thread other([&b] { b = Draw(perThread); });
    std::vector<int> a = Draw(perThread);
    other.join();
    a.insert(a.end(), b.begin(), b.end());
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
    EXPECT_FLOAT_EQ(RandomFloat(3.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(RandomFloat(3.0f, 1.0f), 3.0f);
    EXPECT_EQ(Random(), next);
}
