#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Render/AnimatedMesh.h"
#include "RenderTestSupport.h"
#include "Util/AniMeshContainer.h"
#include "Util/HintArrow.h"
#include "Util/RotateSpriteMesh.h"

namespace {

// Two one-cell meshes that move right by 2 over one second, listed among entries that are not names, and
// a set naming a mesh its file lacks.
const char* const kSet = R"(
MeshList = { "Back", 5, "Front", { "Nested" } }
ImageList = { "b.png", 7, "missing.png", "a.png" }
local function Cell(image, x)
  return { Image = image, NumsCell = { 2, 2 }, MeshSize = { 20, 20 },
           Animation = { FramesList = { { 0, x,0, x+10,0, x,10, x+10,10 }, { 1, x+2,0, x+12,0, x+2,10, x+12,10 } } } }
end
Back = Cell("a.png", 0)
Front = Cell("a.png", 100)
)";

const char* const kHoles = R"(
MeshList = { "Ghost", "Front" }
Front = { Image = "a.png", NumsCell = { 2, 2 }, MeshSize = { 20, 20 } }
)";

// The arrow: one cell whose top-left point is the picture's corner, bouncing down and up.
const char* const kArrow = R"(
MeshList = { "Arrow" }
ImageList = { "b.png" }
Arrow = { Image = "a.png", NumsCell = { 2, 2 }, MeshSize = { 40, 40 },
          Animation = { FramesList = { { 0, 0,0, 20,0, 0,20, 20,20 }, { 0.5, 0,10, 20,10, 0,30, 20,30 },
                                       { 1, 0,0, 20,0, 0,20, 20,20 } } } }
)";

class AniMeshContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("a.png", FlatPng(16, 16, 0xFFFF0000u));
        files.Put("b.png", FlatPng(8, 8, 0xFF00FF00u));
        files.Put("set.lua", kSet);
        files.Put("holes.lua", kHoles);
        files.Put("hintarrow.mesh", kArrow);
    }

    // The top-left corner of every quad drawn, and the blend of every device draw.
    std::vector<XY> Corners(const std::vector<Vertex>& v)
    {
        std::vector<XY> corners;
        for (size_t q = 0; q + 3 < v.size(); q += 4)
            corners.emplace_back(v[q].x, v[q].y);
        return corners;
    }
    std::vector<Platform::DestBlend> Blends()
    {
        std::vector<Platform::DestBlend> blends;
        for (const auto& draw : scene.Device().Draws())
            blends.push_back(draw.destBlend);
        return blends;
    }

    TestSupport::AssertRecorder asserts;
    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
};

using Platform::DestBlend;

} // namespace

TEST_F(AniMeshContainerTest, ListsTheNamedMeshesAndSkipsOtherEntries)
{
    AniMeshContainer set;
    EXPECT_FALSE(set.Animate(0.1f));
    set.Load("set.lua", false);
    ASSERT_EQ(set.GetCount(), 2u);
    EXPECT_EQ(set.GetMesh(0)->name, "Back");
    EXPECT_EQ(set.GetMesh(1)->name, "Front");
    EXPECT_EQ(set.GetMesh(1)->visible, 1);
    ASSERT_NE(set.GetMesh(1)->mesh, nullptr);
    EXPECT_EQ(set.GetMesh(2), nullptr);
    EXPECT_EQ(set.GetImage(0), nullptr); // outside image mode the image list is not read
    EXPECT_FALSE(asserts.Count());

    set.Load("set.lua", true);
    EXPECT_EQ(set.GetCount(), 2u);
    // Images keep their places in the list; one that cannot be loaded stands there as null.
    ASSERT_NE(set.GetImage(0), nullptr);
    EXPECT_EQ(set.GetImage(1), nullptr);
    ASSERT_NE(set.GetImage(2), nullptr);
    EXPECT_NE(set.GetImage(0), set.GetImage(2));
    EXPECT_EQ(set.GetImage(3), nullptr);

    // Clearing gives every mesh and image back.
    set.Clear();
    EXPECT_EQ(set.GetCount(), 0u);
    EXPECT_EQ(sprites.GetCount(), 0u);
    EXPECT_EQ(scene.Textures().GetTextureCount(), 0u);
}

TEST_F(AniMeshContainerTest, ListsTheImagesOfItsMeshesAheadWithoutMakingAnything)
{
    files.Put("odd.lua", R"(
MeshList = { "Plain", "NoImage", "Ghost", "Number" }
Plain = { Image = "c.png", NumsCell = { 2, 2 }, MeshSize = { 20, 20 } }
NoImage = { NumsCell = { 2, 2 }, MeshSize = { 20, 20 } }
Number = 4
)");
    std::vector<std::string> names{"first.png"};
    AniMeshContainer::ListImages("set.lua", names);
    AniMeshContainer::ListImages("odd.lua", names);
    // A missing file lists nothing, and is no fatal check: the load that follows reports it.
    AniMeshContainer::ListImages("nowhere.lua", names);
    EXPECT_EQ(names, (std::vector<std::string>{"first.png", "a.png", "a.png", "c.png"}));
    EXPECT_FALSE(asserts.Count());
    EXPECT_EQ(sprites.GetCount(), 0u);
    EXPECT_EQ(scene.Textures().GetTextureCount(), 0u);
}

TEST_F(AniMeshContainerTest, PlaysRestartsLoopsAndMirrorsEveryMesh)
{
    AniMeshContainer set;
    set.Load("set.lua", false);
    EXPECT_TRUE(set.Animate(0.5f));
    EXPECT_EQ(Corners(scene.Capture([&] { set.Draw(0, 0, false, 0); })), (std::vector<XY>{{1, 0}, {101, 0}}));
    EXPECT_FALSE(set.Animate(1.0f)); // both at their last frame, not looping

    set.SetTime(0.0f);
    EXPECT_FLOAT_EQ(set.GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(set.GetMesh(1)->mesh->GetTime(), 0.0f);
    set.SetLoop(true);
    EXPECT_TRUE(set.GetLoop());
    EXPECT_TRUE(set.Animate(1.5f));
    EXPECT_TRUE(set.Animate(1.5f));

    std::vector<std::vector<AnimatedMesh::Frame>> before;
    for (uint32_t i = 0; i < set.GetCount(); ++i)
        before.push_back(set.GetMesh(i)->mesh->GetFrames());
    set.MirrorMeshes();
    const auto& mirrored = set.GetMesh(1)->mesh->GetFrames();
    EXPECT_EQ(mirrored[1].mOffsets[1], Vector2(-112, 0));
    EXPECT_EQ(mirrored[1].mOffsets[2], Vector2(-102, 10));
    set.MirrorMeshes();
    for (uint32_t i = 0; i < set.GetCount(); ++i) {
        const auto& frames = set.GetMesh(i)->mesh->GetFrames();
        ASSERT_EQ(frames.size(), before[i].size());
        for (size_t f = 0; f < frames.size(); ++f)
            EXPECT_EQ(frames[f].mOffsets, before[i][f].mOffsets);
    }
}

TEST_F(AniMeshContainerTest, HighlightDrawsEachMeshAgainAddedOnTop)
{
    AniMeshContainer set;
    set.Load("set.lua", true);
    set.Animate(0.0f);
    auto corners = Corners(scene.Capture([&] { set.Draw(10, 20, true, 2); }));
    EXPECT_EQ(corners, (std::vector<XY>{{10, 20}, {10, 20}, {110, 20}, {110, 20}}));
    EXPECT_EQ(Blends(), (std::vector<DestBlend>{DestBlend::InvSrcAlpha, DestBlend::One, DestBlend::InvSrcAlpha,
                                                DestBlend::One}));
    // Image mode draws every mesh with the chosen image of the list.
    for (const auto& draw : scene.Device().Draws())
        EXPECT_EQ(draw.textureId, scene.IdOf(set.GetImage(2)));

    // Without a highlight each mesh draws once, in plain alpha blending again.
    scene.Capture([&] { set.Draw(0, 0, false, 0); });
    EXPECT_EQ(Blends(), (std::vector<DestBlend>{DestBlend::InvSrcAlpha}));
    EXPECT_EQ(scene.Device().Draws()[0].vertices.size(), 8u);

    // A building draws its characters between the first meshes and the rest.
    EXPECT_EQ(Corners(scene.Capture([&] { set.DrawFirst(1, 0, 0, false); })), (std::vector<XY>{{0, 0}}));
    EXPECT_EQ(Corners(scene.Capture([&] { set.DrawFrom(1, 0, 0, false); })), (std::vector<XY>{{100, 0}}));
    EXPECT_TRUE(scene.Capture([&] { set.DrawFirst(0, 0, 0, false); }).empty());
    EXPECT_EQ(Corners(scene.Capture([&] { set.DrawFirst(9, 0, 0, false); })).size(), 2u);
    EXPECT_TRUE(scene.Capture([&] { set.DrawFrom(9, 0, 0, false); }).empty());

    set.GetMesh(0)->visible = 0;
    EXPECT_EQ(Corners(scene.Capture([&] { set.Draw(0, 0, false, 0); })), (std::vector<XY>{{100, 0}}));
}

TEST_F(AniMeshContainerTest, BrokenSetsAreReportedAndDrawWhatTheyHave)
{
    AniMeshContainer set;
    set.Load("holes.lua", false);
    ASSERT_EQ(set.GetCount(), 2u);
    EXPECT_TRUE(log.Has("AniMeshContainer: no mesh table Ghost in holes.lua"));
    EXPECT_EQ(scene.Capture([&] { set.Draw(0, 0, true, 0); }).size(), 8u); // only Front, twice
    set.SetMeshSrcRect(5, Rect(0, 0, 4, 4));                                // past the end: nothing
    set.SetMeshSrcRect(1, Rect(0, 0, 8, 16));
    float u = 0;
    set.GetMesh(1)->mesh->GetVertex(1, 1, nullptr, nullptr, &u, nullptr);
    EXPECT_FLOAT_EQ(u, 0.5f);

    set.Load("nowhere.lua", true);
    EXPECT_TRUE(log.Has("Error: File not load: nowhere.lua"));
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(set.GetCount(), 0u);
    EXPECT_FALSE(set.Animate(0.1f));
}

TEST_F(AniMeshContainerTest, HintArrowPointsItsTipAtThePointAndBounces)
{
    HintArrow arrow;
    arrow.Draw(Vector2(500, 400)); // nothing loaded: nothing drawn
    arrow.Load();
    arrow.Update(0.0f);
    auto first = scene.Capture([&] { arrow.Draw(Vector2(500, 400)); });
    EXPECT_EQ(Corners(first), (std::vector<XY>{{382, 223}}));
    EXPECT_EQ(scene.LastTextureId(), scene.IdOf(scene.Textures().GetTexture("b.png")));
    scene.Textures().UnloadTexture(scene.Textures().GetTexture("b.png"));
    EXPECT_EQ(Corners(scene.Capture([&] { arrow.Draw(Vector2(500.9f, 400.9f)); })), (std::vector<XY>{{382, 223}}));

    arrow.Update(0.5f);
    EXPECT_EQ(Corners(scene.Capture([&] { arrow.Draw(Vector2(500, 400)); })), (std::vector<XY>{{382, 233}}));
    // It loops: past the end it starts again from the top.
    arrow.Update(0.75f);
    EXPECT_EQ(Corners(scene.Capture([&] { arrow.Draw(Vector2(500, 400)); })), (std::vector<XY>{{382, 223}}));
    arrow.Update(0.25f);
    EXPECT_EQ(Corners(scene.Capture([&] { arrow.Draw(Vector2(500, 400)); })), (std::vector<XY>{{382, 228}}));
    EXPECT_FALSE(asserts.Count());
}

TEST_F(AniMeshContainerTest, RotatingTurnsTheTextureAboutThePivotAndKeepsThePoints)
{
    auto uv = [](const Mesh& mesh, uint16_t row, uint16_t col) {
        float x = 0, y = 0, u = 0, v = 0;
        mesh.GetVertex(row, col, &x, &y, &u, &v);
        return std::vector<float>{x, y, u, v};
    };
    auto near = [](const std::vector<float>& a, const std::vector<float>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (std::fabs(a[i] - b[i]) > 1e-5f)
                return false;
        return true;
    };

    // A full-image mesh turned half round about its centre swaps the texture of opposite corners.
    Mesh* whole = sprites.CreateMesh("a.png", 2, 2, 16, 16);
    RotateSpriteMesh(whole, float(M_PI), 1.0f, 0.5f, 0.5f);
    EXPECT_TRUE(near(uv(*whole, 0, 0), {0, 0, 1, 1}));
    EXPECT_TRUE(near(uv(*whole, 0, 1), {16, 0, 0, 1}));
    EXPECT_TRUE(near(uv(*whole, 1, 0), {0, 16, 1, 0}));
    EXPECT_TRUE(near(uv(*whole, 1, 1), {16, 16, 0, 0}));

    // A quarter turn (speed x time) about the top-left quarter's centre of a source rectangle.
    Mesh* part = sprites.CreateMesh("a.png", 2, 2, 8, 8);
    part->SetSrcRect(0, 0, 8, 8, false, false);
    RotateSpriteMesh(part, float(M_PI) / 4, 2.0f, 0.5f, 0.5f);
    EXPECT_TRUE(near(uv(*part, 0, 0), {0, 0, 0.5f, 0}));
    EXPECT_TRUE(near(uv(*part, 1, 1), {8, 8, 0, 0.5f}));

    RotateSpriteMesh(nullptr, 1.0f, 1.0f, 0.5f, 0.5f);
    Mesh* none = sprites.LoadMesh("holes.lua", "Ghost");
    RotateSpriteMesh(none, 1.0f, 1.0f, 0.5f, 0.5f);
    EXPECT_FALSE(none->HasGrid());
}
