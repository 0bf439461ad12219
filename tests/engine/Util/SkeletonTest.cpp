/*
 * Tests for skeletons read from Lua tables and for animations keyed to their bones. A skeleton's
 * top table gives the root only its name. Each nested table with a string Name becomes a child
 * bone with its own Pos, Rot and Z, and bones are placed as soon as they are read. Bone transforms
 * combine scale, mirroring, angle and the parent's position. The draw order sorts bones by Z but
 * leaves the load order alone. Animation.Load reads a TimeList and one key table per bone name,
 * and Locate turns a time into the current and next key frames and the fraction between them.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "TestSupport.h"
#include "Util/Animation.h"
#include "Util/Bone.h"
#include "Util/Skeleton.h"

using namespace Corvane;

namespace {

// Skeleton and animation tests write their Lua descriptions into the working folder, where the file system
// finds them, and count what was logged.
class SkeletonTest : public ::testing::Test {
protected:
    // The name is returned so one expression can write the script and pass the file name to a
    // constructor.
    static std::string Put(const std::string& name, const std::string& script)
    {
        TestSupport::WriteFile(name, script);
        return name;
    }
    // A skeleton read from the global table "Body" of the given script.
    static std::unique_ptr<Skeleton> Build(const std::string& script, const char* table = "Body")
    {
        return std::make_unique<Skeleton>(Put("skeleton.lua", script), table);
    }
    static size_t CountLogged(const std::string& text)
    {
        // Every test constructs its own LogManager, so the count covers only what was logged
        // during that test.
        return TestSupport::CountOccurrences(TestSupport::ReadFile("log.log"), text);
    }

    // The file system and the log must both exist while skeletons load. The log goes to log.log,
    // which CountLogged reads.
    FileSysManager mFiles;
    LogManager mLog{LogManager::LOG_FILE};
};

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

void ExpectNear(const Vector2& actual, const Vector2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Joins bone names in draw order. With single-letter names, such as in GreaterZIsDrawnFirst, the
// result spells out the order.
std::string DrawOrder(Skeleton& skeleton)
{
    std::string order;
    for (uint16_t i = 0; i < skeleton.GetBoneCount(); ++i)
        order += skeleton.GetDrawBone(i)->GetName();
    return order;
}

} // namespace

TEST_F(SkeletonTest, NestedTablesAreChildrenWithTheirOwnKeys)
{
    auto only = Build("Body = {Name = 'root'}");
    ASSERT_EQ(only->GetBoneCount(), 1);
    EXPECT_EQ(only->GetRoot()->GetSprite(), nullptr);
    only->Draw(); // no sprite: nothing to draw, and no render system needed

    auto skeleton = Build(R"(
Body = {Name = "root", Pos = {5, 5}, Z = 9,
  {Name = "arm", Pos = {10, -4}, Rot = {3, 7}, Z = 2,
    {Name = "hand", Pos = {1, 2}}},
})");
    // Three bones are counted: the root plus the two nested named tables.
    ASSERT_EQ(skeleton->GetBoneCount(), 3);
    Bone* arm = skeleton->GetBone(1);
    EXPECT_EQ(skeleton->GetBone(2)->GetParent(), arm);
    EXPECT_EQ(arm->mRotCentre, Vector2(3, 7));
    EXPECT_FLOAT_EQ(arm->mZ, 2.0f);
    // The root takes nothing but its name from the top table, and read bones are placed at once.
    EXPECT_FLOAT_EQ(skeleton->GetRoot()->mZ, 0.0f);
    // The root's Pos (5, 5) is not applied, so the hand sits at the arm's (10, -4) plus its own
    // (1, 2), which is (11, -2).
    EXPECT_EQ(skeleton->GetBone(2)->GetAbsPos(), Vector2(11, -2));
}

TEST_F(SkeletonTest, TablesWithoutAStringNameMakeNoBoneNorChildren)
{
    auto skeleton = Build(R"(
Body = {Name = "root",
  {Pos = {1, 1}, {Name = "lost"}},
  {Name = {}},
  "text", 5,
  {Name = "kept", Pos = {1, "x"}, Rot = 4, Z = "deep"},
})");
    // Only root and "kept" count. The table without a name drops its named child "lost", and Name
    // = {}, "text" and 5 make nothing.
    ASSERT_EQ(skeleton->GetBoneCount(), 2);
    Bone* kept = skeleton->GetBone(1);
    EXPECT_EQ(kept->GetName(), "kept");
    // Fields of the wrong type (a string inside Pos, a number for Rot, a string for Z) leave their
    // defaults of zero.
    EXPECT_EQ(kept->mPos, Vector2(0, 0));
    EXPECT_EQ(kept->mRotCentre, Vector2(0, 0));
    EXPECT_FLOAT_EQ(kept->mZ, 0.0f);
}

TEST_F(SkeletonTest, AMissingTableOrALibraryOfTheNameIsReportedAndLeavesABareRoot)
{
    TestSupport::AssertRecorder asserts;
    auto skeleton = Build("Other = {Name = 'root'}");
    // The message joins the file, the missing table name and the reporting method.
    EXPECT_TRUE(asserts.Saw("skeleton.lua not found: Body (Skeleton::Skeleton)"));
    ASSERT_EQ(skeleton->GetBoneCount(), 1);
    // A bare root must still update and draw without failing.
    skeleton->GetRoot()->UpdateTransform(true);
    skeleton->Draw();
    EXPECT_EQ(skeleton->GetBone(1), nullptr);
    EXPECT_TRUE(asserts.Saw("Index out of bounds (Skeleton::GetBone)"));
    EXPECT_EQ(skeleton->GetDrawBone(1), nullptr);
    EXPECT_TRUE(asserts.Saw("Index out of bounds (Skeleton::GetDrawBone)"));

    // "string" is the name of Lua's standard string library, a global table, yet it is reported as
    // not found like a missing one.
    Build("Body = {Name = 'root'}", "string");
    EXPECT_TRUE(asserts.Saw("skeleton.lua not found: string (Skeleton::Skeleton)"));
}

TEST_F(SkeletonTest, ATopTableWithoutNameIsReportedAndItsBonesHangFromANamelessRoot)
{
    TestSupport::AssertRecorder asserts;
    auto skeleton = Build("Body = {{Name = 'arm', Pos = {3, 0}}}");
    EXPECT_TRUE(asserts.Saw("error create: Body (Skeleton::Skeleton)"));
    ASSERT_EQ(skeleton->GetBoneCount(), 2);
    // Without a Name the root is still created with an empty name, and the children of the top
    // table still attach to it.
    EXPECT_EQ(skeleton->GetRoot()->GetName(), "");
    EXPECT_EQ(skeleton->GetBone(1)->GetParent(), skeleton->GetRoot());
    EXPECT_EQ(skeleton->GetBone(1)->GetAbsPos(), Vector2(3, 0));
}

TEST_F(SkeletonTest, ATableHoldingItselfStopsAtTheDepthAndBoneLimits)
{
    // Loop holds itself as its first child, so reading it would never end without the depth limit.
    const std::string loop = "Body = {Name = 'root'}\nLoop = {Name = 'loop'}\nLoop[1] = Loop\nBody[1] = Loop\n";
    auto deep = Build(loop);
    // The chain is cut at kMaxDepth levels below the root, and the cut is logged once, not once
    // per level.
    EXPECT_EQ(deep->GetBoneCount(), 1 + Skeleton::kMaxDepth);
    EXPECT_EQ(CountLogged("bones nested deeper than 64 levels are left out"), 1u);
    deep->GetRoot()->UpdateTransform(true);

    // With two self-references at every level the tree would double at each depth, so the bone
    // limit of 65535 is what stops it. Again the cut is logged once.
    auto wide = Build(loop + "Loop[2] = Loop\n");
    EXPECT_EQ(wide->GetBoneCount(), 65535);
    EXPECT_EQ(CountLogged("bones past 65535 are left out"), 1u);
}

TEST_F(SkeletonTest, ABoneIsTurnedByItsAngleAboutItsParentAndMirrored)
{
    auto skeleton = Build("Body = {Name = 'root', {Name = 'arm', Pos = {10, 0}, {Name = 'hand', Pos = {5, 0}}}}");
    Bone* arm = skeleton->GetBone(1);
    skeleton->GetPos() = Vector2(100, 100);
    arm->SetAngle(kHalfPi, false);
    skeleton->GetRoot()->UpdateTransform(true);
    // Turning (10, 0) by a quarter turn gives (0, 10), and adding the skeleton position (100, 100)
    // gives (100, 110).
    ExpectNear(arm->GetAbsPos(), Vector2(100, 110));
    // The hand follows the arm's end but keeps its own angle 0.
    ExpectNear(skeleton->GetBone(2)->GetAbsPos(), Vector2(105, 110));
    // The horizontal mirror flips the turned offset to (0, -10), which gives (100, 90).
    // UpdateTransform(false) updates only this bone.
    arm->mMirrorH = true;
    arm->UpdateTransform(false);
    ExpectNear(arm->GetAbsPos(), Vector2(100, 90));
}

TEST_F(SkeletonTest, ScaleAndVerticalMirrorApplyBeforeTheTurn)
{
    auto skeleton = Build("Body = {Name = 'root', {Name = 'arm', Pos = {10, 4}}}");
    Bone* arm = skeleton->GetBone(1);
    arm->SetScale(Vector2(2, 0.5f));
    arm->mMirrorV = true;
    arm->UpdateTransform(false);
    // The scale turns (10, 4) into (20, 2), then the vertical mirror negates y. The angle is 0, so
    // no turn follows.
    EXPECT_EQ(arm->GetAbsPos(), Vector2(20, -2));
}

TEST_F(SkeletonTest, SiblingsSharingANameAreBothPlaced)
{
    auto skeleton = Build("Body = {Name = 'root', {Name = 'leg', Pos = {1, 0}}, {Name = 'leg', Pos = {2, 0}}}");
    ASSERT_EQ(skeleton->GetBoneCount(), 3);
    skeleton->GetPos() = Vector2(10, 10);
    skeleton->GetRoot()->UpdateTransform(true);
    // The positions are (11, 10) and (12, 10), so their x values add up to 23 only if both bones
    // were placed.
    EXPECT_FLOAT_EQ(skeleton->GetBone(1)->GetAbsPos().x + skeleton->GetBone(2)->GetAbsPos().x, 23.0f);
}

TEST_F(SkeletonTest, SetAngleWithChildrenReachesOnlyTheDirectChildren)
{
    auto skeleton = Build("Body = {Name = 'root', {Name = 'arm', {Name = 'hand'}}, {Name = 'leg'}}");
    Bone* root = skeleton->GetRoot();
    // With true, the angle goes to the root and its direct children, arm and leg. The grandchild
    // hand stays at 0.
    root->SetAngle(0.5f, true);
    for (uint16_t i = 0; i < skeleton->GetBoneCount(); ++i) {
        Bone* bone = skeleton->GetBone(i);
        EXPECT_FLOAT_EQ(bone->GetAngle(), bone->GetName() == "hand" ? 0.0f : 0.5f) << bone->GetName();
    }
    // With false, only the root's angle changes, so the arm keeps 0.5.
    root->SetAngle(1.0f, false);
    EXPECT_FLOAT_EQ(skeleton->GetBone(1)->GetAngle(), 0.5f);
}

TEST_F(SkeletonTest, GreaterZIsDrawnFirst)
{
    auto skeleton = Build("Body = {Name = 'r', Z = 0, {Name = '3', Z = 3}, {Name = '1', Z = 1}, {Name = '2', Z = 2}}");
    // Z values 3, 1, 2 and 0 are drawn from the greatest down: "321r".
    EXPECT_EQ(DrawOrder(*skeleton), "321r");
    skeleton->GetBone(0)->mZ = 2.5f;
    // Changing mZ does not reorder anything by itself. SortDrawOrder must be called, and the root
    // at Z 2.5 then lands between 3 and 2.
    skeleton->SortDrawOrder();
    EXPECT_EQ(DrawOrder(*skeleton), "3r21");
    EXPECT_EQ(skeleton->GetBone(1)->GetName(), "3") << "the load order does not change with it";
}

namespace {

// The bones named "table" and "string" share their names with Lua's standard library globals. Each
// bone must therefore find its own key table and not a library.
class AnimationTest : public SkeletonTest {
protected:
    // Bones in load order: body, then its children by table order.
    Skeleton mSkeleton{Put("walker.lua", "Walker = {Name = 'body', {Name = 'table'}, {Name = 'string'}}"), "Walker"};

    // The animation is loaded against mSkeleton's bones and returned by value.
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
    // Locate returns false when there are no key frames, and the wrapper counts that as a test
    // failure.
    EXPECT_TRUE(animation.Locate(time, at));
    return {at.current, at.next, at.t};
}

} // namespace

TEST_F(AnimationTest, TimeListStepsAddUpToWhenEachKeyFrameIsReached)
{
    Animation animation = Load("TimeList = {0, 0.5, 1}");
    ASSERT_EQ(animation.GetKeyFrameCount(), 3u);
    EXPECT_EQ(At(animation, 0.0f), std::make_tuple(0, 1, 0.0f));
    EXPECT_EQ(std::get<0>(At(animation, 0.49f)), 0);
    EXPECT_EQ(At(animation, 0.5f), std::make_tuple(1, 2, 0.0f));
    // Steps add up: key frame 1 is reached at 0.5 and key frame 2 at 1.5. At time 1.0 the fraction
    // is (1.0 − 0.5) / (1.5 − 0.5) = 0.5.
    EXPECT_EQ(At(animation, 1.0f), std::make_tuple(1, 2, 0.5f));
    EXPECT_EQ(At(animation, 1.5f), std::make_tuple(2, 2, 0.0f)) << "the last key frame is its own next";
}

TEST_F(AnimationTest, AZeroStepCountsAsOneAndNothingReachedStartsAtZero)
{
    Animation animation = Load("TimeList = {0.5, 0}");
    EXPECT_EQ(At(animation, 0.25f), std::make_tuple(0, 1, 0.25f)); // before key frame 0 is reached
    EXPECT_EQ(At(animation, 0.75f), std::make_tuple(1, 1, 0.25f));
    Animation empty;
    Animation::Position at;
    // An animation that was never loaded has no key frames, so Locate fails.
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
    // In key frame 2 the table bone has no entry, so string's 300 moves up to index 1 and is not
    // left at its bone's index 2.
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
    // A key with only four elements fills position and angle and leaves the scale at zero.
    EXPECT_EQ(sparse.mPos, Vector2(10, 20));
    EXPECT_FLOAT_EQ(sparse.mAngle, 0.5f);
    EXPECT_EQ(sparse.mScale, Vector2(0, 0));
    const Animation::_BoneKey& full = animation[0].mKeys[1];
    EXPECT_EQ(full.mScale, Vector2(1.5f, 2.5f));
    EXPECT_FLOAT_EQ(full.mZ, 7.0f);
    EXPECT_TRUE(full.mMirrorV);
    // Non-number elements such as "x" and nil leave their fields at zero.
    EXPECT_EQ(animation[0].mKeys[2].mPos, Vector2(0, 0));
    // body's leading 5 is skipped, so its table is body's only entry and key frame 1 gets no keys
    // at all.
    EXPECT_EQ(animation[1].mKeys.size(), 0u); // the number 5 was not counted as an entry
}

TEST_F(AnimationTest, ABoneWithoutItsOwnTableIsLoggedEvenWhenALibraryHasItsName)
{
    Animation animation = Load("TimeList = {0}\nbody = {{1}}\ntable = {{2}}\n");
    // Only the string bone lacks a table, and one log line names it. The library global named
    // string does not stand in for it.
    EXPECT_EQ(CountLogged("Error load Frame: string"), 1u);
    EXPECT_EQ(CountLogged("Error load Frame:"), 1u);
    EXPECT_EQ(animation[0].mKeys.size(), 2u);
}

TEST_F(AnimationTest, WithoutNumbersInTheTimeListOrWithoutAFileThereAreNoKeyFrames)
{
    // Without a TimeList there are no key frames, and no bone is looked up, so nothing is logged.
    EXPECT_EQ(Load("body = {{1}}").GetKeyFrameCount(), 0u);
    Animation animation;
    animation.Load(&mSkeleton, "absent.lua");
    EXPECT_EQ(animation.GetKeyFrameCount(), 0u);
    EXPECT_EQ(CountLogged("Error load Frame:"), 0u) << "no bone is looked up";
    EXPECT_EQ(Load("TimeList = {'a', 'b'}").GetKeyFrameCount(), 0u);
    // A TimeList of strings gives no key frames, yet each of the three bones is still looked up
    // and logged as missing.
    EXPECT_EQ(CountLogged("Error load Frame:"), 3u) << "every bone is still looked up";
}
