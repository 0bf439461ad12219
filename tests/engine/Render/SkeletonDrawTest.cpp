/*
 * Checks how a Skeleton built from the Lua description in "bones.lua" lends sprites to its bones
 * and draws them. Before each test the fixture writes two flat white images and the description
 * into the working folder, and the RecordingScene records the vertices each draw sends. Only the
 * top-left corner of each quad is compared, which is enough to check order, position, frame and
 * mirroring. The fixture's SpriteManager outlives every skeleton, so its count shows which sprites
 * a skeleton made and gave back.
 */
#include "Render/AnimatedSprite.h"
#include "RenderTestSupport.h"
#include "Util/Bone.h"
#include "Util/Skeleton.h"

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
        files.Put("strip.png", FlatPng(100, 20, 0xFFFFFFFFu));
        files.Put("dot.png", FlatPng(4, 4, 0xFFFFFFFFu));
        files.Put("bones.lua", kSkeletons);
    }

    // The top-left corner (vertex 3) of every quad drawn.
    template <typename Drawable>
    std::vector<Vertex> TopLeftCorners(Drawable& drawable)
    {
        std::vector<Vertex> vertices = scene.Capture([&] { drawable.Draw(); });
        std::vector<Vertex> corners;
        // Captured vertices come in runs of four per quad, so indices 3, 7, 11 and so on pick each
        // top-left corner: three dots give 12 vertices and 3 corners.
        for (size_t v = 3; v < vertices.size(); v += 4)
            corners.push_back(vertices[v]);
        return corners;
    }

    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
};

} // namespace

TEST_F(SkeletonDrawTest, TheThreeSpriteFormsLoadAndGoBackWithTheSkeleton)
{
    {
        Skeleton skeleton("bones.lua", "Forms");
        // The root is bone 0 and the four forms follow in table order, so bone 2 is "described",
        // the strip cut into 5 frames.
        ASSERT_EQ(skeleton.GetBoneCount(), 5);
        AnimatedSprite* image = skeleton.GetBone(1)->GetSprite();
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->GetTexture(), nullptr);
        EXPECT_EQ(image->GetFrameCount(), 0);
        ASSERT_NE(skeleton.GetBone(2)->GetSprite(), nullptr);
        EXPECT_EQ(skeleton.GetBone(2)->GetSprite()->GetFrameCount(), 5);
        // A flag and a table nested in the sprite list load no sprite, so only two of the four
        // forms reach the manager.
        EXPECT_EQ(skeleton.GetBone(3)->GetSprite(), nullptr);
        EXPECT_EQ(skeleton.GetBone(4)->GetSprite(), nullptr);
        EXPECT_EQ(sprites.GetCount(), 2u);
    }
    // Leaving the block destroys the skeleton, which hands both sprites back.
    EXPECT_EQ(sprites.GetCount(), 0u);
}

TEST_F(SkeletonDrawTest, BonesAreDrawnFromTheGreatestZDownAndABareTableDrawsNothing)
{
    Skeleton skeleton("bones.lua", "Layers");
    // Each 4 x 4 dot is centred on its bone: far (z 3) at 10, middle (z 2) at 30, near (z 1) at 20.
    EXPECT_EQ(Positions(TopLeftCorners(skeleton)), (std::vector<XY>{{8, -2}, {28, -2}, {18, -2}}));
    Skeleton bare("bones.lua", "Bare");
    // A table with only a name is a lone root without a sprite.
    EXPECT_TRUE(scene.Capture([&] { bare.Draw(); }).empty());
}

TEST_F(SkeletonDrawTest, TheFrameIsTheWholePartClampedToTheFrames)
{
    Skeleton skeleton("bones.lua", "Forms");
    Bone* bone = skeleton.GetBone(2);
    for (auto [frame, u] : {std::pair{7.8f, 0.8f}, {2.9f, 0.4f}, {-3.0f, 0.0f}}) { // 7.8 of 5 shows frame 4
        // Each frame is a fifth of the strip, so the top-left u is the frame index over 5: 2.9
        // keeps frame 2 (u 0.4) and -3 becomes frame 0.
        bone->mFrame = frame;
        EXPECT_FLOAT_EQ(TopLeftCorners(*bone).at(0).u, u) << frame;
    }
}

TEST_F(SkeletonDrawTest, AMirroredBoneFlipsItsSpriteAndItsTurningCentre)
{
    Skeleton skeleton("bones.lua", "Layers");
    // Far has the greatest Z, so its quad is drawn first and each check below reads corner 0.
    Bone* far = skeleton.GetBone(1);
    far->mRotCentre = Vector2(2, 1);
    far->SetScale(Vector2(2, 1));
    // The 4 x 4 dot at twice the width: centre (4, 1) from the bone at (10, 0).
    std::vector<Vertex> plain = TopLeftCorners(skeleton);
    EXPECT_EQ(Positions(plain).at(0), XY(10, -1));
    EXPECT_EQ(Uvs(plain).at(0), XY(0, 0));
    far->mMirrorH = true;
    far->mMirrorV = true;
    std::vector<Vertex> mirrored = TopLeftCorners(skeleton);
    EXPECT_EQ(Positions(mirrored).at(0), XY(2, -3));
    EXPECT_EQ(Uvs(mirrored).at(0), XY(1, 1));
}
