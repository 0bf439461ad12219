#include <gtest/gtest.h>

#include "File/FileSysManager.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/Mesh.h"
#include "Render/SpriteManager.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "RenderTestSupport.h"
#include "TestSupport.h"

using namespace Corvane;
using namespace RenderTest;

namespace {

class MeshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("water.png", EncodePng(64, 32, true, [](int, int) { return 0xFF0000FFu; }));
        files.Put("meshes.lua", Bytes(R"(
Pond = { Image = "water.png", Pos = { 5, 6 }, NumsCell = { 4, 3 }, MeshSize = { 300, 200 } }
Tall = { Image = "water.png", NumsCell = { 1, 5 } }
Wild = { Image = "water.png", NumsCell = { 1e9, 0/0 }, MeshSize = { 10 } }
Rounded = { Image = "water.png", NumsCell = { 2.6, 3.4 }, SrcRect = { 16, 8, 48 } }
)"));
    }

    static float U(const Mesh& mesh, uint16_t row, uint16_t col)
    {
        float u = -1.0f;
        mesh.GetVertex(row, col, nullptr, nullptr, &u, nullptr);
        return u;
    }

    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
};

} // namespace

TEST_F(MeshTest, ExplicitSizesGiveWholePixelCells)
{
    Mesh* mesh = sprites.CreateMesh("water.png", 4, 3, 300, 201);
    ASSERT_TRUE(mesh->HasGrid());
    EXPECT_EQ(mesh->GetCellWidth(), 100.0f);  // 300 / 3
    EXPECT_EQ(mesh->GetCellHeight(), 100.0f); // 201 / 2, whole pixels
    float x = 0, y = 0, u = 0, v = 0;
    mesh->GetVertex(1, 2, &x, &y, &u, &v);
    EXPECT_EQ(x, 200.0f);
    EXPECT_EQ(y, 100.0f);
    EXPECT_FLOAT_EQ(u, 200.0f / 64);
    EXPECT_FLOAT_EQ(v, 100.0f / 32);

    Mesh* thin = sprites.CreateMesh("water.png", 1, 0, 10, 10);
    EXPECT_EQ(thin->GetColumns(), 2);
    EXPECT_EQ(thin->GetRows(), 2);
}

TEST_F(MeshTest, DescriptionTablesSetCellsSizeAndSource)
{
    Mesh* pond = sprites.LoadMesh("meshes.lua", "Pond");
    ASSERT_TRUE(pond->HasGrid());
    EXPECT_EQ(pond->GetPosition(), Vector2(5, 6));
    EXPECT_EQ(pond->GetCellWidth(), 75.0f);
    EXPECT_NEAR(pond->GetCellHeight(), 66.667f, 1e-3f);
    float x = 0, y = 0;
    pond->GetVertex(2, 3, &x, &y, nullptr, nullptr);
    EXPECT_EQ(x, 225.0f);
    EXPECT_NEAR(y, 133.333f, 1e-3f);
    EXPECT_EQ(pond->GetBlendMode(), uint32_t(RenderData::BLEND_ALPHA));

    Mesh* tall = sprites.LoadMesh("meshes.lua", "Tall");
    EXPECT_EQ(tall->GetColumns(), 2);
    EXPECT_EQ(tall->GetRows(), 5);
    EXPECT_EQ(tall->GetCellWidth(), 0.0f); // no size given

    Mesh* wild = sprites.LoadMesh("meshes.lua", "Wild");
    EXPECT_EQ(wild->GetColumns(), Mesh::kMaxPoints);
    EXPECT_EQ(wild->GetRows(), Mesh::kMinPoints);
    EXPECT_EQ(wild->GetCellWidth(), 0.0f);

    // Source edges are truncated and a missing one counts as 0; the grid spreads them unmirrored.
    Mesh* rounded = sprites.LoadMesh("meshes.lua", "Rounded");
    EXPECT_EQ(rounded->GetColumns(), 3);
    EXPECT_EQ(rounded->GetRows(), 3);
    EXPECT_EQ(rounded->GetSrcRect().bottom, 0.0f);
    EXPECT_FLOAT_EQ(U(*rounded, 0, 0), 16.0f / 64);
    EXPECT_FLOAT_EQ(U(*rounded, 0, 2), 48.0f / 64);
    float v = -1.0f;
    rounded->GetVertex(2, 0, nullptr, nullptr, nullptr, &v);
    EXPECT_FLOAT_EQ(v, (2 * -4.0f + 8) / 32); // rows run from top 8 to bottom 0
}

TEST_F(MeshTest, SourceRectangleIsSpreadAndMirroredAcrossTheGrid)
{
    Mesh* mesh = sprites.CreateMesh("water.png", 3, 2, 60, 20);
    mesh->SetSrcRect(0, 0, 33, 32, false, false);
    EXPECT_FLOAT_EQ(U(*mesh, 0, 1), 16.5f / 64); // divided in floating point
    mesh->SetSrcRect(0, 0, 32, 32, true, false);
    EXPECT_FLOAT_EQ(U(*mesh, 0, 0), 0.5f);
    EXPECT_FLOAT_EQ(U(*mesh, 1, 2), 0.0f);
    EXPECT_FLOAT_EQ(U(*mesh, 1, 1), 0.25f);
    mesh->SetSrcRectF(Rect(0.0f, 0.0f, 64.9f, 32.0f), false, true);
    float v = -1.0f;
    mesh->GetVertex(0, 0, nullptr, nullptr, nullptr, &v);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_FLOAT_EQ(U(*mesh, 0, 2), 1.0f);
    float x = 0;
    mesh->GetVertex(0, 2, &x, nullptr, nullptr, nullptr);
    EXPECT_EQ(x, 60.0f); // positions untouched
}

TEST_F(MeshTest, EachCellIsOneQuadFromItsTopLeftPoint)
{
    Mesh* mesh = sprites.CreateMesh("water.png", 3, 3, 20, 20);
    mesh->SetVertexPos(1, 1, 12.0f, 13.0f);
    auto v = scene.Capture([&] { mesh->Draw(100, 200); });
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(scene.LastDrawCalls(), 1u); // batched
    auto at = [&](size_t i) { return std::make_pair(v[i].x, v[i].y); };
    using P = std::pair<float, float>;
    // First cell: points (0,0), (0,1), (1,1), (1,0).
    EXPECT_EQ(at(0), P(100, 200));
    EXPECT_EQ(at(1), P(110, 200));
    EXPECT_EQ(at(2), P(112, 213));
    EXPECT_EQ(at(3), P(100, 210));
    EXPECT_EQ(v[0].z, 0.5f);
    EXPECT_EQ(at(4), P(110, 200)); // the second cell, right of the first
    EXPECT_EQ(at(8), P(100, 210)); // the third, a row down
    EXPECT_EQ(scene.LastTextureId(), Platform::RecordingGraphicsDevice::IdOf(mesh->GetTexture()->GetDeviceTexture()));
}

TEST_F(MeshTest, CellCountsAreClampedToTheGrid)
{
    Mesh* mesh = sprites.CreateMesh("water.png", 4, 3, 30, 20);
    auto v = scene.Capture([&] { mesh->DrawCells(0, 0, 10, 1); });
    EXPECT_EQ(v.size(), 3u * 4u);
    v = scene.Capture([&] { mesh->DrawCells(0, 0, 2, 0); });
    EXPECT_TRUE(v.empty());
    v = scene.Capture([&] { mesh->DrawAt(Vector2(1.9f, -0.5f)); });
    EXPECT_EQ(v.size(), 6u * 4u);
    EXPECT_EQ(v[0].x, 1.0f);
    EXPECT_EQ(v[0].y, 0.0f);
}

TEST_F(MeshTest, MeshWithoutATableHasNoGridAndDoesNothing)
{
    Mesh* mesh = sprites.LoadMesh("meshes.lua", "Absent");
    EXPECT_FALSE(mesh->HasGrid());
    mesh->SetSrcRect(0, 0, 10, 10, true, true);
    mesh->SetVertexPos(0, 0, 1, 1);
    mesh->SetColour(1, 0, 0, 1);
    mesh->MoveVertexUV(0, 0, 1, 1);
    float x = 42.0f;
    mesh->GetVertex(0, 0, &x, nullptr, nullptr, nullptr);
    EXPECT_EQ(x, 42.0f);
    EXPECT_EQ(mesh->GetSrcRect().right, 0.0f);
    auto v = scene.Capture([&] { mesh->Draw(0, 0); });
    EXPECT_TRUE(v.empty());
}

TEST_F(MeshTest, PointAccessIgnoresIndicesOutsideTheGrid)
{
    Mesh* mesh = sprites.CreateMesh("water.png", 3, 2, 20, 10);
    mesh->SetVertexPosByIndex(4, 7.0f, 8.0f); // row 1, column 1
    mesh->SetVertexPosByIndex(6, 99.0f, 99.0f);
    mesh->SetVertexPos(2, 0, 99.0f, 99.0f);
    mesh->SetVertex(0, 3, 99.0f, 99.0f, 0, 0);
    float x = -1, y = -1, u = -1, v = -1;
    mesh->GetVertexByIndex(4, &x, &y, nullptr, &v);
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(y, 8.0f);
    EXPECT_EQ(u, -1.0f); // not asked for
    EXPECT_FLOAT_EQ(v, 10.0f / 32);
    x = -1;
    mesh->GetVertexByIndex(6, &x, nullptr, nullptr, nullptr);
    EXPECT_EQ(x, -1.0f);

    mesh->SetVertex(0, 2, 1.0f, 2.0f, 0.5f, 0.25f);
    mesh->MoveVertexUV(0, 2, 0.25f, 0.5f);
    mesh->GetVertex(0, 2, &x, &y, &u, &v);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(u, 0.75f);
    EXPECT_EQ(v, 0.75f);
    auto drawn = scene.Capture([&] { mesh->Draw(0, 0); });
    for (const Vertex& corner : drawn)
        EXPECT_NE(corner.x, 99.0f);
}

TEST_F(MeshTest, ColourAndAnotherTextureReachEveryCell)
{
    Mesh* mesh = sprites.CreateMesh("water.png", 3, 3, 20, 20);
    mesh->SetColour(0.0f, 1.0f, 0.0f, 0.5f);
    Texture* other = scene.Textures().CreateRenderTexture("other", 8, 8);
    auto v = scene.Capture([&] { mesh->DrawWithTexture(other, 0, 0); });
    ASSERT_EQ(v.size(), 16u);
    for (const Vertex& corner : v)
        EXPECT_EQ(corner.colour, 0x8000FF00u);
    EXPECT_EQ(scene.LastTextureId(), Platform::RecordingGraphicsDevice::IdOf(other->GetDeviceTexture()));
    EXPECT_EQ(mesh->GetTexture()->GetWidth(), 64.0f); // its own texture is back
}

TEST(MeshAlone, DrawingWithoutARenderSystemIsAFatalCheck)
{
    TestSupport::AssertRecorder asserts;
    Mesh mesh("water.png", 2, 2, 10, 10); // no texture manager either: an untextured grid
    ASSERT_TRUE(mesh.HasGrid());
    mesh.Draw(0, 0);
    EXPECT_TRUE(asserts.Saw("RenderSystem::mSingleton==NULL"));
}

TEST_F(MeshTest, SampleCloudLoadsFromTheShippedContent)
{
    FileSysManager::GetSingletonPtr()->AddPath(std::string(CORVANE_RUN_DIR) + "/media");
    Mesh* cloud = sprites.LoadMesh("sample/cloud.mesh", "Cloud");
    ASSERT_NE(cloud->GetTexture(), nullptr);
    EXPECT_EQ(cloud->GetColumns(), 5);
    EXPECT_EQ(cloud->GetRows(), 3);
    EXPECT_EQ(cloud->GetCellWidth(), 32.0f);
    EXPECT_EQ(cloud->GetCellHeight(), 32.0f);
    const int live = scene.Device().LiveTextures();
    sprites.DeleteSprite(cloud);
    EXPECT_EQ(scene.Device().LiveTextures(), live - 1);
}
