/*
 * Tests Animation loading from Lua scripts against a three-bone skeleton. TimeList sets the key
 * frames, and Locate maps a time to the current key frame, the next one and the fraction between
 * them. Each bone's table gives that bone's keys, and animation[i].mKeys holds key frame i's keys
 * in bone order. Missing bone tables are logged through the fixture's CountLogged.
 */
#include <gtest/gtest.h>

#include "SkeletonFixture.h"
#include "Util/Animation.h"
#include "Util/Bone.h"
#include "Util/Skeleton.h"

using namespace Corvane;

namespace {

class AnimationTest : public SkeletonFixture {
protected:
    // Bones in load order: body, then its children by table order.
    Skeleton mSkeleton{Put("walker.lua", "Walker = {Name = 'body', {Name = 'table'}, {Name = 'string'}}"), "Walker"};

    Animation Load(const std::string& script)
    {
        Animation animation;
        animation.Load(&mSkeleton, Put("walk.lua", script));
        return animation;
    }
};

// The key frame the time falls in, the next one and the fraction between them.
std::tuple<int, int, float> At(Animation& animation, float time)
{
    Animation::Position at;
    EXPECT_TRUE(animation.Locate(time, at));
    return {at.current, at.next, at.t};
}

} // namespace

TEST_F(AnimationTest, TimeListStepsAddUpToWhenEachKeyFrameIsReached)
{
    // The steps add up: key frame 0 is reached at 0, frame 1 at 0.5 and frame 2 at 1.5. So at 1.0
    // the fraction is (1.0 - 0.5) / 1.0 = 0.5.
    Animation animation = Load("TimeList = {0, 0.5, 1}");
    ASSERT_EQ(animation.GetKeyFrameCount(), 3u);
    EXPECT_EQ(At(animation, 0.0f), std::make_tuple(0, 1, 0.0f));
    EXPECT_EQ(std::get<0>(At(animation, 0.49f)), 0);
    EXPECT_EQ(At(animation, 0.5f), std::make_tuple(1, 2, 0.0f));
    EXPECT_EQ(At(animation, 1.0f), std::make_tuple(1, 2, 0.5f));
    EXPECT_EQ(At(animation, 1.5f), std::make_tuple(2, 2, 0.0f)) << "the last key frame is its own next";
}

TEST_F(AnimationTest, AZeroStepCountsAsOneAndNothingReachedStartsAtZero)
{
    Animation animation = Load("TimeList = {0.5, 0}");
    // Before key frame 0's time of 0.5 is reached, frame 0 is still current.
    EXPECT_EQ(At(animation, 0.25f), std::make_tuple(0, 1, 0.25f)); // before key frame 0 is reached
    EXPECT_EQ(At(animation, 0.75f), std::make_tuple(1, 1, 0.25f));
    Animation empty;
    Animation::Position at;
    // An animation with no key frames cannot locate any time.
    EXPECT_FALSE(empty.Locate(1.0f, at));
}

TEST_F(AnimationTest, EachBoneTableGivesOneKeyPerKeyFrameInBoneOrder)
{
    Animation animation = Load(R"(
TimeList = {0, 0.5, 1}
body = {{1}, {2}, {3}, {4}}
table = {{10}, {20}}
string = {{100}, {200}, {300}}
)");
    ASSERT_EQ(animation.GetKeyFrameCount(), 3u);
    // The bone with two entries leaves key frame 2 one key short; body's fourth entry is ignored.
    EXPECT_EQ(animation[0].mKeys.size(), 3u);
    EXPECT_EQ(animation[1].mKeys.size(), 3u);
    EXPECT_EQ(animation[2].mKeys.size(), 2u);
    EXPECT_FLOAT_EQ(animation[0].mKeys[1].mPos.x, 10.0f); // the bone named "table" animates
    EXPECT_FLOAT_EQ(animation[1].mKeys[2].mPos.x, 200.0f);
    // string's third entry sits at index 1 because table gave none for frame 2.
    EXPECT_FLOAT_EQ(animation[2].mKeys[1].mPos.x, 300.0f); // appended, not placed by bone
}

TEST_F(AnimationTest, AKeyReadsItsNineElementsAndSkipsValuesThatAreNoTables)
{
    // The elements are x, y, frame, angle, scale x, scale y, z, mirror H and mirror V. body's
    // number 5 is skipped, so its table is body's only entry.
    Animation animation = Load(R"(
TimeList = {0, 1}
body = {5, {10, 20, 2, 0.5}}
table = {{1, 2, 3, 4, 1.5, 2.5, 7, 0.25, -1}}
string = {{"x", nil, 1, 1, 1, 1, 1, 0, 0}}
)");
    const Animation::_BoneKey& sparse = animation[0].mKeys[0];
    EXPECT_EQ(sparse.mPos, Vector2(10, 20));
    EXPECT_FLOAT_EQ(sparse.mFrame, 2.0f);
    EXPECT_FLOAT_EQ(sparse.mAngle, 0.5f);
    // Missing scale elements read as 0.
    EXPECT_EQ(sparse.mScale, Vector2(0, 0));
    EXPECT_FALSE(sparse.mMirrorH);
    const Animation::_BoneKey& full = animation[0].mKeys[1];
    EXPECT_EQ(full.mScale, Vector2(1.5f, 2.5f));
    EXPECT_FLOAT_EQ(full.mZ, 7.0f);
    // 0.25 and -1 both set a mirror flag, so any non-zero value counts.
    EXPECT_TRUE(full.mMirrorH);
    EXPECT_TRUE(full.mMirrorV);
    // A string and a nil at the x and y places leave the position at (0,0).
    EXPECT_EQ(animation[0].mKeys[2].mPos, Vector2(0, 0));
    EXPECT_EQ(animation[1].mKeys.size(), 0u); // the number 5 was not counted as an entry
}

TEST_F(AnimationTest, ABoneWithoutItsOwnTableIsLoggedEvenWhenALibraryHasItsName)
{
    Animation animation = Load("TimeList = {0}\nbody = {{1}}\ntable = {{2}}\n");
    // The global "string" exists as Lua's library, yet the bone is still logged as missing.
    EXPECT_EQ(CountLogged("Error load Frame: string"), 1u);
    EXPECT_EQ(CountLogged("Error load Frame:"), 1u);
    EXPECT_EQ(animation[0].mKeys.size(), 2u);
}

TEST_F(AnimationTest, WithoutNumbersInTheTimeListOrWithoutAFileThereAreNoKeyFrames)
{
    // Without TimeList there are no key frames.
    EXPECT_EQ(Load("body = {{1}}").GetKeyFrameCount(), 0u);
    Animation animation;
    animation.Load(&mSkeleton, "absent.lua");
    EXPECT_EQ(animation.GetKeyFrameCount(), 0u);
    // A missing file stops the load before any bone is looked up.
    EXPECT_EQ(CountLogged("Error load Frame:"), 0u) << "no bone is looked up";
    EXPECT_EQ(Load("TimeList = {'a', 'b'}").GetKeyFrameCount(), 0u);
    // A TimeList of strings yields no key frames, but all three bones are still looked up and
    // logged.
    EXPECT_EQ(CountLogged("Error load Frame:"), 3u) << "every bone is still looked up";
}
