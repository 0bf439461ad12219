#include <gtest/gtest.h>

#include <numbers>

#include "SkeletonFixture.h"
#include "Util/Bone.h"
#include "Util/Skeleton.h"
#include "Util/SkeletonManager.h"

using namespace Corvane;

namespace {

class SkeletonTest : public SkeletonFixture {
protected:
    // A skeleton read from the global table "Body" of the given script.
    static std::unique_ptr<Skeleton> Build(const std::string& script, const char* table = "Body")
    {
        return std::make_unique<Skeleton>(Put("skeleton.lua", script), table);
    }
    static std::string DrawOrder(Skeleton& skeleton)
    {
        std::string order;
        for (uint16_t i = 0; i < skeleton.GetBoneCount(); ++i)
            order += skeleton.GetDrawBone(i)->GetName();
        return order;
    }
};

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

void ExpectNear(const Vector2& actual, const Vector2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

} // namespace

TEST_F(SkeletonTest, ATableHoldingOnlyANameIsOneBoneWithoutSprite)
{
    auto skeleton = Build("Body = {Name = 'root'}");
    ASSERT_EQ(skeleton->GetBoneCount(), 1);
    EXPECT_EQ(skeleton->GetRoot()->GetName(), "root");
    EXPECT_EQ(skeleton->GetRoot()->GetSprite(), nullptr);
    skeleton->Draw(); // no sprite: nothing to draw, and no render system needed
}

TEST_F(SkeletonTest, NestedTablesAreChildrenWithTheirOwnKeys)
{
    auto skeleton = Build(R"(
Body = {Name = "root", Pos = {5, 5}, Z = 9,
  {Name = "arm", Pos = {10, -4}, Rot = {3, 7}, Z = 2,
    {Name = "hand", Pos = {1, 2}}},
})");
    ASSERT_EQ(skeleton->GetBoneCount(), 3);
    Bone* root = skeleton->GetBone(0);
    Bone* arm = skeleton->GetBone(1);
    Bone* hand = skeleton->GetBone(2);
    EXPECT_EQ(hand->GetName(), "hand");
    EXPECT_EQ(arm->GetParent(), root);
    EXPECT_EQ(hand->GetParent(), arm);
    EXPECT_EQ(arm->mRotCentre, Vector2(3, 7));
    EXPECT_FLOAT_EQ(arm->mZ, 2.0f);
    // The root takes nothing but its name from the top table, and read bones are placed at once.
    EXPECT_EQ(root->mPos, Vector2(0, 0));
    EXPECT_FLOAT_EQ(root->mZ, 0.0f);
    EXPECT_EQ(hand->GetAbsPos(), Vector2(11, -2));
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
    ASSERT_EQ(skeleton->GetBoneCount(), 2);
    Bone* kept = skeleton->GetBone(1);
    EXPECT_EQ(kept->GetName(), "kept");
    EXPECT_EQ(kept->mPos, Vector2(0, 0));
    EXPECT_EQ(kept->mRotCentre, Vector2(0, 0));
    EXPECT_FLOAT_EQ(kept->mZ, 0.0f);
}

TEST_F(SkeletonTest, AMissingTableOrALibraryOfTheNameIsReportedAndLeavesABareRoot)
{
    TestSupport::AssertRecorder asserts;
    auto skeleton = Build("Other = {Name = 'root'}");
    EXPECT_TRUE(asserts.Saw("skeleton.lua not found: Body (Skeleton::Skeleton)"));
    ASSERT_EQ(skeleton->GetBoneCount(), 1);
    skeleton->GetRoot()->UpdateTransform(true);
    skeleton->Draw();
    EXPECT_EQ(skeleton->GetBone(1), nullptr);
    EXPECT_TRUE(asserts.Saw("Index out of bounds (Skeleton::GetBone)"));
    EXPECT_EQ(skeleton->GetDrawBone(1), nullptr);
    EXPECT_TRUE(asserts.Saw("Index out of bounds (Skeleton::GetDrawBone)"));

    Build("Body = {Name = 'root'}", "string");
    EXPECT_TRUE(asserts.Saw("skeleton.lua not found: string (Skeleton::Skeleton)"));
}

TEST_F(SkeletonTest, ATopTableWithoutNameIsReportedAndItsBonesHangFromANamelessRoot)
{
    TestSupport::AssertRecorder asserts;
    auto skeleton = Build("Body = {{Name = 'arm', Pos = {3, 0}}}");
    EXPECT_TRUE(asserts.Saw("error create: Body (Skeleton::Skeleton)"));
    ASSERT_EQ(skeleton->GetBoneCount(), 2);
    EXPECT_EQ(skeleton->GetRoot()->GetName(), "");
    EXPECT_EQ(skeleton->GetBone(1)->GetParent(), skeleton->GetRoot());
    EXPECT_EQ(skeleton->GetBone(1)->GetAbsPos(), Vector2(3, 0));
}

TEST_F(SkeletonTest, ATableHoldingItselfStopsAtTheDepthAndBoneLimits)
{
    const std::string loop = "Body = {Name = 'root'}\nLoop = {Name = 'loop'}\nLoop[1] = Loop\nBody[1] = Loop\n";
    auto deep = Build(loop);
    EXPECT_EQ(deep->GetBoneCount(), 1 + Skeleton::kMaxDepth);
    EXPECT_EQ(CountLogged("bones nested deeper than 64 levels are left out"), 1u);
    deep->GetRoot()->UpdateTransform(true);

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
    ExpectNear(arm->GetAbsPos(), Vector2(100, 110));
    // The hand follows the arm's end but keeps its own angle 0.
    ExpectNear(skeleton->GetBone(2)->GetAbsPos(), Vector2(105, 110));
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
    EXPECT_EQ(arm->GetAbsPos(), Vector2(20, -2));
}

TEST_F(SkeletonTest, SiblingsSharingANameAreBothPlaced)
{
    auto skeleton = Build("Body = {Name = 'root', {Name = 'leg', Pos = {1, 0}}, {Name = 'leg', Pos = {2, 0}}}");
    ASSERT_EQ(skeleton->GetBoneCount(), 3);
    skeleton->GetPos() = Vector2(10, 10);
    skeleton->GetRoot()->UpdateTransform(true);
    EXPECT_FLOAT_EQ(skeleton->GetBone(1)->GetAbsPos().x + skeleton->GetBone(2)->GetAbsPos().x, 23.0f);
}

TEST_F(SkeletonTest, SetAngleWithChildrenReachesOnlyTheDirectChildren)
{
    auto skeleton = Build("Body = {Name = 'root', {Name = 'arm', {Name = 'hand'}}, {Name = 'leg'}}");
    Bone* root = skeleton->GetRoot();
    root->SetAngle(0.5f, true);
    for (uint16_t i = 0; i < skeleton->GetBoneCount(); ++i) {
        Bone* bone = skeleton->GetBone(i);
        EXPECT_FLOAT_EQ(bone->GetAngle(), bone->GetName() == "hand" ? 0.0f : 0.5f) << bone->GetName();
    }
    root->SetAngle(1.0f, false);
    EXPECT_FLOAT_EQ(skeleton->GetBone(1)->GetAngle(), 0.5f);
    root->SetChildrenZ(4.0f);
    EXPECT_FLOAT_EQ(skeleton->GetBone(1)->mZ, 4.0f);
    EXPECT_FLOAT_EQ(skeleton->GetBone(2)->mZ, 0.0f);
}

TEST_F(SkeletonTest, GreaterZIsDrawnFirst)
{
    auto skeleton = Build("Body = {Name = 'r', Z = 0, {Name = '3', Z = 3}, {Name = '1', Z = 1}, {Name = '2', Z = 2}}");
    EXPECT_EQ(DrawOrder(*skeleton), "321r");
    skeleton->GetBone(0)->mZ = 2.5f;
    skeleton->SortDrawOrder();
    EXPECT_EQ(DrawOrder(*skeleton), "3r21");
    EXPECT_EQ(skeleton->GetBone(1)->GetName(), "3") << "the load order does not change with it";
}

TEST_F(SkeletonTest, TheManagerBuildsANewSkeletonEachCallAndDeletesOnlyItsOwnOnce)
{
    SkeletonManager manager;
    const std::string file = Put("pair.lua", "Pair = {Name = 'root', {Name = 'arm'}}");
    Skeleton* first = manager.CreateSkeleton(file, "Pair");
    Skeleton* second = manager.CreateSkeleton(file, "Pair");
    EXPECT_NE(first->GetBone(1), second->GetBone(1));
    EXPECT_EQ(manager.GetCount(), 2u);
    Skeleton stranger(file, "Pair");
    manager.DeleteSkeleton(&stranger);
    manager.DeleteSkeleton(nullptr);
    EXPECT_EQ(manager.GetCount(), 2u);
    manager.DeleteSkeleton(first);
    manager.DeleteSkeleton(first); // already gone: nothing happens
    EXPECT_EQ(manager.GetCount(), 1u);
}
