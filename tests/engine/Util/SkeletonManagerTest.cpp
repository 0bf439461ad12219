/*
 * Tests for SkeletonManager. Each CreateSkeleton call builds a separate skeleton and adds it to
 * the count. DeleteSkeleton removes only skeletons this manager made, and only once.
 * _GetSkeletonManager returns the live manager, and with none alive it returns null and raises an
 * assert.
 */
#include <gtest/gtest.h>

#include "SkeletonFixture.h"
#include "Util/Skeleton.h"
#include "Util/SkeletonManager.h"

using namespace Corvane;

using SkeletonManagerTest = SkeletonFixture;

TEST_F(SkeletonManagerTest, EveryCallBuildsANewSkeleton)
{
    SkeletonManager manager;
    const std::string file = Put("pair.lua", "Pair = {Name = 'root', {Name = 'arm'}}");
    Skeleton* first = manager.CreateSkeleton(file, "Pair");
    Skeleton* second = manager.CreateSkeleton(file, "Pair");
    EXPECT_NE(first, second);
    // The two skeletons come from the same file and table but have their own bones, not shared
    // ones.
    EXPECT_NE(first->GetBone(1), second->GetBone(1));
    EXPECT_EQ(manager.GetCount(), 2u);
    EXPECT_EQ(_GetSkeletonManager(), &manager);
}

TEST_F(SkeletonManagerTest, DeleteTakesOnlyItsOwnSkeletonsOnce)
{
    SkeletonManager manager;
    Skeleton* skeleton = manager.CreateSkeleton(Put("one.lua", "One = {Name = 'root'}"), "One");
    Skeleton stranger(Put("one.lua", "One = {Name = 'root'}"), "One");
    // A skeleton built directly, and nullptr, are both ignored, so the count stays at 1.
    manager.DeleteSkeleton(&stranger);
    manager.DeleteSkeleton(nullptr);
    EXPECT_EQ(manager.GetCount(), 1u);
    manager.DeleteSkeleton(skeleton);
    EXPECT_EQ(manager.GetCount(), 0u);
    manager.DeleteSkeleton(skeleton); // already gone: nothing happens
}

TEST_F(SkeletonManagerTest, TheAccessorReportsAMissingManager)
{
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(_GetSkeletonManager(), nullptr);
    // With no manager constructed in this test, the accessor finds none and reports it through the
    // assert recorder.
    EXPECT_TRUE(asserts.Saw("SkeletonManager::mSingleton==NULL"));
}
