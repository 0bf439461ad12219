#include <gtest/gtest.h>

#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "RenderTestSupport.h"
#include "TestSupport.h"
#include "Util/Bone.h"
#include "Util/Skeleton.h"

using namespace Corvane;
using namespace RenderTest;

namespace {

// "strip.png" is 100 x 20: the description cuts it into five 20 x 20 frames. "dot.png" is 4 x 4.
const char* const kSkeletons = R"(
Arm = {Image = "strip.png", Animation = {FramesCols = 5, FramesRows = 1}}
Layers = {Name = "root",
  {Name = "far", Pos = {10, 0}, Z = 3, Sprite = {"dot.png"}},
  {Name = "near", Pos = {20, 0}, Z = 1, Sprite = {"dot.png"}},
  {Name = "middle", Pos = {30, 0}, Z = 2, Sprite = {"dot.png"}},
}
Forms = {Name = "root",
  {Name = "image", Sprite = {"dot.png"}},
  {Name = "described", Sprite = {"bones.lua", "Arm"}},
  {Name = "flagged", Sprite = {true}},
  {Name = "nested", Sprite = {{"dot.png"}}},
}
Bare = {Name = "root"}
)";

class SkeletonDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("strip.png", EncodePng(100, 20, true, [](int, int) { return 0xFFFFFFFFu; }));
        files.Put("dot.png", EncodePng(4, 4, true, [](int, int) { return 0xFFFFFFFFu; }));
        files.Put("bones.lua", Bytes(kSkeletons));
    }

    // The top-left corner (vertex 3) of every quad drawn.
    template <typename Drawable>
    std::vector<Vertex> TopLeftCorners(Drawable& drawable)
    {
        std::vector<Vertex> vertices = scene.Capture([&] { drawable.Draw(); });
        std::vector<Vertex> corners;
        for (size_t v = 3; v < vertices.size(); v += 4)
            corners.push_back(vertices[v]);
        return corners;
    }

    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
};

} // namespace

TEST_F(SkeletonDrawTest, TheThreeSpriteFormsLoad)
{
    Skeleton skeleton("bones.lua", "Forms");
    ASSERT_EQ(skeleton.GetBoneCount(), 5);
    AnimatedSprite* image = skeleton.GetBone(1)->GetSprite();
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetFrameCount(), 0);
    AnimatedSprite* described = skeleton.GetBone(2)->GetSprite();
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->GetFrameCount(), 5);
    EXPECT_EQ(skeleton.GetBone(3)->GetSprite(), nullptr);
    EXPECT_EQ(skeleton.GetBone(4)->GetSprite(), nullptr);
    EXPECT_EQ(sprites.GetCount(), 2u);
}

TEST_F(SkeletonDrawTest, DeletingTheSkeletonHandsItsSpritesBack)
{
    {
        Skeleton skeleton("bones.lua", "Forms");
        EXPECT_EQ(sprites.GetCount(), 2u);
    }
    EXPECT_EQ(sprites.GetCount(), 0u);
}

TEST_F(SkeletonDrawTest, BonesAreDrawnFromTheGreatestZDown)
{
    Skeleton skeleton("bones.lua", "Layers");
    std::vector<Vertex> corners = TopLeftCorners(skeleton);
    ASSERT_EQ(corners.size(), 3u);
    // Each 4 x 4 dot is centred on its bone: far (z 3) at 10, middle (z 2) at 30, near (z 1) at 20.
    EXPECT_FLOAT_EQ(corners[0].x, 8.0f);
    EXPECT_FLOAT_EQ(corners[1].x, 28.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 18.0f);
}

TEST_F(SkeletonDrawTest, ABoneWithoutSpriteDrawsNothing)
{
    Skeleton skeleton("bones.lua", "Bare");
    EXPECT_TRUE(scene.Capture([&] { skeleton.Draw(); }).empty());
}

TEST_F(SkeletonDrawTest, TheFrameIsTheWholePartClampedToTheFrames)
{
    Skeleton skeleton("bones.lua", "Forms");
    Bone* bone = skeleton.GetBone(2);
    bone->mFrame = 7.8f;
    EXPECT_FLOAT_EQ(TopLeftCorners(*bone).at(0).u, 0.8f); // frame 4 starts at 80 of 100
    bone->mFrame = 2.9f;
    EXPECT_FLOAT_EQ(TopLeftCorners(*bone).at(0).u, 0.4f);
    bone->mFrame = -3.0f;
    EXPECT_FLOAT_EQ(TopLeftCorners(*bone).at(0).u, 0.0f);
}

TEST_F(SkeletonDrawTest, AMirroredBoneFlipsItsSpriteAndItsTurningCentre)
{
    Skeleton skeleton("bones.lua", "Layers");
    Bone* far = skeleton.GetBone(1);
    far->mRotCentre = Vector2(2, 1);
    far->SetScale(Vector2(2, 1));
    std::vector<Vertex> plain = TopLeftCorners(skeleton);
    // The 4 x 4 dot at twice the width: centre (4, 1) from the bone at (10, 0).
    EXPECT_FLOAT_EQ(plain.at(0).x, 10.0f + 4.0f - 4.0f);
    EXPECT_FLOAT_EQ(plain.at(0).y, 0.0f + 1.0f - 2.0f);
    EXPECT_FLOAT_EQ(plain.at(0).u, 0.0f);

    far->mMirrorH = true;
    far->mMirrorV = true;
    std::vector<Vertex> mirrored = TopLeftCorners(skeleton);
    EXPECT_FLOAT_EQ(mirrored.at(0).x, 10.0f - 4.0f - 4.0f);
    EXPECT_FLOAT_EQ(mirrored.at(0).y, 0.0f - 1.0f - 2.0f);
    EXPECT_FLOAT_EQ(mirrored.at(0).u, 1.0f);
    EXPECT_FLOAT_EQ(mirrored.at(0).v, 1.0f);
}
