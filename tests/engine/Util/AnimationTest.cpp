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
    void SetUp() override
    {
        SkeletonFixture::SetUp();
        mSkeleton = std::make_unique<Skeleton>(
            Put("walker.lua", "Walker = {Name = 'body', {Name = 'table'}, {Name = 'string'}}"), "Walker");
    }

    Animation Load(const std::string& script)
    {
        Animation animation;
        animation.Load(mSkeleton.get(), Put("walk.lua", script));
        return animation;
    }

    std::unique_ptr<Skeleton> mSkeleton;
};

size_t KeyCount(Animation& animation, uint32_t frame)
{
    return animation[frame].mKeys.size();
}

} // namespace

TEST_F(AnimationTest, TimeListStepsAddUpToWhenEachKeyFrameIsReached)
{
    Animation animation = Load("TimeList = {0, 0.5, 1}");
    ASSERT_EQ(animation.GetKeyFrameCount(), 3u);
    EXPECT_FLOAT_EQ(animation[1].mTime, 0.5f);

    Animation::Position at;
    ASSERT_TRUE(animation.Locate(0.0f, at));
    EXPECT_EQ(at.current, 0);
    EXPECT_EQ(at.next, 1);
    animation.Locate(0.49f, at);
    EXPECT_EQ(at.current, 0);
    animation.Locate(0.5f, at);
    EXPECT_EQ(at.current, 1);
    EXPECT_FLOAT_EQ(at.t, 0.0f);
    animation.Locate(1.0f, at);
    EXPECT_EQ(at.current, 1);
    EXPECT_EQ(at.next, 2);
    EXPECT_FLOAT_EQ(at.t, 0.5f);
    animation.Locate(1.5f, at);
    EXPECT_EQ(at.current, 2);
    EXPECT_EQ(at.next, 2); // the last key frame is its own next
}

TEST_F(AnimationTest, AZeroStepCountsAsOneAndNothingReachedStartsAtZero)
{
    Animation animation = Load("TimeList = {0.5, 0}");
    Animation::Position at;
    animation.Locate(0.25f, at); // before key frame 0 is reached
    EXPECT_EQ(at.current, 0);
    EXPECT_EQ(at.next, 1);
    EXPECT_FLOAT_EQ(at.t, 0.25f);
    animation.Locate(0.75f, at);
    EXPECT_EQ(at.current, 1);
    EXPECT_FLOAT_EQ(at.t, 0.25f);

    Animation empty;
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
    EXPECT_EQ(KeyCount(animation, 0), 3u);
    EXPECT_EQ(KeyCount(animation, 1), 3u);
    EXPECT_EQ(KeyCount(animation, 2), 2u);
    EXPECT_FLOAT_EQ(animation[0].mKeys[1].mPos.x, 10.0f); // the bone named "table" animates
    EXPECT_FLOAT_EQ(animation[1].mKeys[2].mPos.x, 200.0f);
    EXPECT_FLOAT_EQ(animation[2].mKeys[1].mPos.x, 300.0f); // appended, not placed by bone
}

TEST_F(AnimationTest, AKeyReadsItsNineElementsAndSkipsValuesThatAreNoTables)
{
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
    EXPECT_EQ(sparse.mScale, Vector2(0, 0));
    EXPECT_FLOAT_EQ(sparse.mZ, 0.0f);
    EXPECT_FALSE(sparse.mMirrorH);
    EXPECT_FALSE(sparse.mMirrorV);

    const Animation::_BoneKey& full = animation[0].mKeys[1];
    EXPECT_EQ(full.mScale, Vector2(1.5f, 2.5f));
    EXPECT_FLOAT_EQ(full.mZ, 7.0f);
    EXPECT_TRUE(full.mMirrorH);
    EXPECT_TRUE(full.mMirrorV);

    EXPECT_EQ(animation[0].mKeys[2].mPos, Vector2(0, 0));
    EXPECT_FALSE(animation[0].mKeys[2].mMirrorH);
    EXPECT_EQ(KeyCount(animation, 1), 0u); // the number 5 was not counted as an entry
}

TEST_F(AnimationTest, ABoneWithoutItsOwnTableIsLoggedEvenWhenALibraryHasItsName)
{
    Animation animation = Load("TimeList = {0}\nbody = {{1}}\ntable = {{2}}\n");
    EXPECT_EQ(CountLogged("Error load Frame: string"), 1u);
    EXPECT_EQ(CountLogged("Error load Frame:"), 1u);
    EXPECT_EQ(KeyCount(animation, 0), 2u);
}

TEST_F(AnimationTest, ATimeListWithoutNumbersStillLooksUpEveryBone)
{
    Animation animation = Load("TimeList = {'a', 'b'}");
    EXPECT_EQ(animation.GetKeyFrameCount(), 0u);
    EXPECT_EQ(CountLogged("Error load Frame:"), 3u);
}

TEST_F(AnimationTest, NoTimeListOrNoFileGivesNoKeyFramesAndLooksUpNoBone)
{
    Animation animation = Load("body = {{1}}");
    EXPECT_EQ(animation.GetKeyFrameCount(), 0u);
    animation.Load(mSkeleton.get(), "absent.lua");
    EXPECT_EQ(animation.GetKeyFrameCount(), 0u);
    EXPECT_EQ(CountLogged("Error load Frame:"), 0u);
}

TEST_F(AnimationTest, LoadingAgainReplacesTheKeyFrames)
{
    Animation animation = Load("TimeList = {0, 1, 2}");
    animation.Load(mSkeleton.get(), Put("short.lua", "TimeList = {0}\nbody = {{1}}\ntable = {{1}}\nstring = {{1}}"));
    ASSERT_EQ(animation.GetKeyFrameCount(), 1u);
    EXPECT_EQ(KeyCount(animation, 0), 3u);
}

TEST_F(AnimationTest, AKeyFramePastTheEndIsReported)
{
    TestSupport::AssertRecorder asserts;
    Animation animation = Load("TimeList = {0}");
    animation[1];
    EXPECT_TRUE(asserts.Saw("index>size index=1size=1"));
}

TEST_F(AnimationTest, PlayStateStartsAtZero)
{
    Animation state;
    EXPECT_FLOAT_EQ(state.GetTime(), 0.0f);
    EXPECT_EQ(state.mKeyFrameIndex, 0);
    state.SetTime(2.5f);
    EXPECT_FLOAT_EQ(state.mTime, 2.5f);
}
