/*
 * Tests for three engine templates. Singleton reports a missing or second instance, keeps the
 * newer one, and is not cleared when the replaced one is destroyed. SafeVector and Array report an
 * out-of-range index with their name and hand back a fallback without touching storage. Array
 * grows its capacity to twice plus one, and a named Array writes its reallocations to Array.log.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "Util/Array.h"
#include "Util/SafeVector.h"
#include "Util/Singleton.h"

using namespace Corvane;

namespace {
struct Widget : Singleton<Widget> {};
struct Sample {
    int value = 0;
};
} // namespace

TEST(Singleton, MissingAndSecondInstancesAreReportedAndTheNewerOneStays)
{
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(Widget::GetSingleton(), nullptr);
    EXPECT_TRUE(asserts.Saw("The singleton has not yet been created."));
    auto* first = new Widget;
    auto* second = new Widget;
    // Exactly two asserts are raised: one for the GetSingleton call with no instance, and one for
    // the second construction.
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_TRUE(asserts.Saw("Only one instance of this class is permitted."));
    EXPECT_TRUE(asserts.Saw("Corvane.dll"));
    EXPECT_EQ(Widget::GetSingletonPtr(), second);
    // Destroying the replaced one must not unregister the newer instance.
    delete first;
    EXPECT_EQ(Widget::GetSingletonPtr(), second);
    delete second;
    EXPECT_EQ(Widget::GetSingletonPtr(), nullptr);
}

TEST(SafeVector, IndexEqualToSizeIsReportedWithTheTypeAndNeverTouched)
{
    TestSupport::AssertRecorder asserts;
    SafeVector<int> v;
    v.SetName("heights");
    v.push_back(7);
    v.push_back(8);
    EXPECT_EQ(v[1], 8);
    EXPECT_EQ(asserts.Count(), 0u);
    // Index 2 equals the size, so the vector hands back a zeroed fallback element and does not
    // grow.
    int& outside = v[2];
    EXPECT_EQ(outside, 0);
    outside = 99; // writing through the fallback must not touch the vector
    EXPECT_EQ(v.size(), 2u);
    ASSERT_EQ(asserts.Count(), 1u);
    // The message joins the index, the size, the element type's name and the name given by
    // SetName.
    EXPECT_TRUE(asserts.Saw("index>size index=2size=2 int,heights"));

    // Other types are named by the compiler's readable name; only its presence is pinned.
    SafeVector<Sample> samples;
    samples[0];
    EXPECT_TRUE(asserts.Saw("index>size index=0size=0 "));
    EXPECT_TRUE(asserts.Saw("Sample,"));
}

TEST(Array, GrowsByDoublingPlusOneAndShrinksKeepingTheFirstElements)
{
    Array<int> a;
    std::vector<uint32_t> capacities;
    for (int i = 0; i < 8; ++i) {
        a.Add(i * 10);
        capacities.push_back(a.GetCapacity());
    }
    // Each time an Add finds the array full, capacity becomes 2 × capacity + 1: 0 → 1 → 3 → 7 →
    // 15.
    EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 3, 3, 7, 7, 7, 7, 15}));
    EXPECT_EQ(a[7], 70);
    // Shrinking to 2 keeps the first two elements, 0 and 10, and lowers the used count to match.
    a.Reallocate(2);
    EXPECT_EQ(a.GetUsed(), 2u);
    EXPECT_EQ(a[1], 10);
}

TEST(Array, OutOfRangeIndexReportsUsedCount)
{
    TestSupport::AssertRecorder asserts;
    Array<int> a("scores");
    a.Add(1);
    // Index 1 equals the used count, so the write goes to a fallback and a[0] stays 1.
    a[1] = 5;
    EXPECT_EQ(a[0], 1);
    EXPECT_TRUE(asserts.Saw("index>size index=1mUsed=1 scores"));
}

TEST(Array, TraceFileOnlyForNamedArrays)
{
    std::remove("Array.log");
    {
        Array<int> unnamed;
        unnamed.Add(1);
        unnamed.Add(2);
    }
    // An unnamed array writes nothing to the trace file, so the read finds it empty.
    EXPECT_EQ(TestSupport::ReadFile("Array.log"), "");
    {
        Array<int> named("bonus");
        named.Add(1); // capacity 0 -> 1
        named.Add(2); // 1 -> 3
    }
    // Each of the two reallocations writes a line, and the bare name follows by the time the scope
    // ends.
    EXPECT_EQ(TestSupport::ReadFile("Array.log"), "Reallocate = bonus\nReallocate = bonus\nbonus\n");
}
