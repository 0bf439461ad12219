/*
 * Checks meshes built in code or loaded from the Lua tables in kMeshes: grid and cell sizes,
 * texture coordinates taken from source rectangles, quads sent to a recording scene, writes to
 * points outside the grid, and animated meshes that move their points between timed frames. Before
 * each test the fixture stores the texture and the script as test files. Its U and Point helpers
 * read one vertex value and return a -1 sentinel when the mesh writes nothing.
 */
#include "Render/AnimatedMesh.h"
#include "Render/Mesh.h"
#include "RenderTestSupport.h"

namespace {

// A 3 x 2 animated grid (six points, twelve numbers a frame): frame A has every point at (k, 0), frame B at
// (k + 4, 8), for point k.
const char* const kMeshes = R"(
Pond = { Image = "water.png", Pos = { 5, 6 }, NumsCell = { 4, 3 }, MeshSize = { 300, 200 } }
Wild = { Image = "water.png", NumsCell = { 1e9, 0/0 }, MeshSize = { 10 } }
local A = {0, 0,0, 1,0, 2,0, 3,0, 4,0, 5,0}
local B = {1, 4,8, 5,8, 6,8, 7,8, 8,8, 9,8}
local Short = {1, 4,8, 5,8, 6,8, 7,8, 8,8}
local function Grid(frames) return {NumsCell = {3, 2}, MeshSize = {300, 100}, Animation = {FramesList = frames}} end
Wave = Grid({7, A, "x", B})
Stall = Grid({A, {0, 4,8, 5,8, 6,8, 7,8, 8,8, 9,8}})
Broken = Grid({A, Short})
ShortFirst = Grid({Short, B})
Untimed = Grid({A, {"later", 4,8, 5,8, 6,8, 7,8, 8,8, 9,8}})
)";

class MeshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("water.png", FlatPng(64, 32, 0xFF0000FFu));
        files.Put("meshes.lua", kMeshes);
    }
    // An absent table still yields a mesh, but one without a grid, as the last tests show.
    AnimatedMesh* Animated(const char* table) { return sprites.LoadAnimatedMesh("meshes.lua", table); }
    static float U(const Mesh& mesh, uint16_t row, uint16_t col)
    {
        // The -1 is left in place when GetVertex writes nothing, which is how the tests tell that
        // a point was ignored.
        float u = -1.0f;
        mesh.GetVertex(row, col, nullptr, nullptr, &u, nullptr);
        return u;
    }
    static Vector2 Point(const Mesh& mesh, uint16_t n)
    {
        Vector2 p(-1, -1);
        mesh.GetVertexByIndex(n, &p.x, &p.y, nullptr, nullptr);
        return p;
    }

    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
};

} // namespace

TEST_F(MeshTest, SizesAndTablesGiveWholePixelCellsWithCountsClamped)
{
    // The four columns give 300 / 3 = 100-pixel cells.
    Mesh* mesh = sprites.CreateMesh("water.png", 4, 3, 300, 201);
    ASSERT_TRUE(mesh->HasGrid());
    EXPECT_EQ(XY(mesh->GetCellWidth(), mesh->GetCellHeight()), XY(100, 100)); // 201 / 2 in whole pixels
    float x = 0, y = 0, u = 0, v = 0;
    mesh->GetVertex(1, 2, &x, &y, &u, &v);
    // Row 1, column 2 sits at (2 × 100, 1 × 100). Its texture coordinates divide those pixels by
    // the 64 x 32 texture.
    EXPECT_EQ(std::vector<float>({x, y, u, v}), std::vector<float>({200, 100, 200.0f / 64, 100.0f / 32}));

    Mesh* pond = sprites.LoadMesh("meshes.lua", "Pond");
    EXPECT_EQ(pond->GetPosition(), Vector2(5, 6));
    // Pond spreads its 300-pixel width over its 4 counted cells, giving 75 each, so point 11 lands
    // at 3 × 75 = 225.
    EXPECT_EQ(pond->GetCellWidth(), 75.0f);
    EXPECT_EQ(Point(*pond, 11).x, 225.0f);
    Mesh* wild = sprites.LoadMesh("meshes.lua", "Wild");
    // A column count of 1e9 and a NaN row count (0/0 in Lua) clamp to the limits, and the missing
    // second MeshSize entry does not stop the load.
    EXPECT_EQ(wild->GetColumns(), Mesh::kMaxPoints);
    EXPECT_EQ(wild->GetRows(), Mesh::kMinPoints);
}

TEST_F(MeshTest, SourceRectangleIsSpreadAndMirroredAcrossTheGrid)
{
    Mesh* mesh = sprites.CreateMesh("water.png", 3, 2, 60, 20);
    mesh->SetSrcRect(0, 0, 33, 32, false, false);
    // 33 texels over the two cells of three columns give 16.5, not a whole-pixel 16.
    EXPECT_FLOAT_EQ(U(*mesh, 0, 1), 16.5f / 64); // divided in floating point
    mesh->SetSrcRect(0, 0, 32, 32, true, false);
    // Mirrored, the 32-texel width runs right to left: column 0 takes 32 / 64 = 0.5, column 1
    // takes 16 / 64 = 0.25 and column 2 takes 0.
    EXPECT_EQ(std::vector<float>({U(*mesh, 0, 0), U(*mesh, 1, 1), U(*mesh, 1, 2)}), std::vector<float>({0.5f, 0.25f, 0}));
    mesh->SetSrcRectF(Rect(0.0f, 0.0f, 64.9f, 32.0f), false, true);
    float v = -1.0f;
    mesh->GetVertex(0, 0, nullptr, nullptr, nullptr, &v);
    // Flipped vertically, the top row takes the bottom edge, so v = 32 / 32 = 1.
    EXPECT_EQ(XY(U(*mesh, 0, 2), v), XY(1, 1));
    EXPECT_EQ(Point(*mesh, 2).x, 60.0f); // positions untouched
}

TEST_F(MeshTest, EachCellIsOneQuadFromItsTopLeftPointInColourAndCountsAreClamped)
{
    Mesh* mesh = sprites.CreateMesh("water.png", 3, 3, 20, 20);
    // Moves only the centre point, which shows as the first cell's third corner at (100 + 12, 200
    // + 13).
    mesh->SetVertexPos(1, 1, 12.0f, 13.0f);
    mesh->SetColour(0.0f, 1.0f, 0.0f, 0.5f);
    auto v = scene.Capture([&] { mesh->Draw(100, 200); });
    // Three by three points make 2 × 2 cells of four vertices each, all sent in one draw call.
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(scene.LastDrawCalls(), 1u);
    // First cell: points (0,0), (0,1), (1,1), (1,0); then the cell right of it, then the row below.
    const std::vector<XY> p = Positions(v);
    EXPECT_EQ(std::vector<XY>(p.begin(), p.begin() + 5), (std::vector<XY>{{100, 200}, {110, 200}, {112, 213}, {100, 210}, {110, 200}}));
    EXPECT_EQ(p[8], XY(100, 210));
    for (const Vertex& corner : v)
        EXPECT_EQ(corner.colour, 0x8000FF00u);
    EXPECT_EQ(scene.LastTextureId(), scene.IdOf(mesh->GetTexture()));

    Mesh* wide = sprites.CreateMesh("water.png", 4, 3, 30, 20);
    // The 4 x 3 grid has 3 × 2 cells. A request for 10 clamps to the 3 cells of a row, and a count
    // of 0 draws nothing.
    EXPECT_EQ(scene.Capture([&] { wide->DrawCells(0, 0, 10, 1); }).size(), 3u * 4u);
    EXPECT_TRUE(scene.Capture([&] { wide->DrawCells(0, 0, 2, 0); }).empty());
    Texture* other = scene.Textures().CreateRenderTexture("other", 8, 8);
    EXPECT_EQ(scene.Capture([&] { wide->DrawWithTexture(other, 0, 0); }).size(), 6u * 4u);
    EXPECT_EQ(scene.LastTextureId(), scene.IdOf(other));
}

TEST_F(MeshTest, MeshWithoutATableHasNoGridAndDoesNothingAndPointsOutsideAreIgnored)
{
    Mesh* mesh = sprites.LoadMesh("meshes.lua", "Absent");
    EXPECT_FALSE(mesh->HasGrid());
    mesh->SetSrcRect(0, 0, 10, 10, true, true);
    mesh->SetVertexPos(0, 0, 1, 1);
    mesh->SetColour(1, 0, 0, 1);
    mesh->MoveVertexUV(0, 0, 1, 1);
    EXPECT_EQ(Point(*mesh, 0), Vector2(-1, -1));
    EXPECT_TRUE(scene.Capture([&] { mesh->Draw(0, 0); }).empty());

    Mesh* grid = sprites.CreateMesh("water.png", 3, 2, 20, 10);
    grid->SetVertexPosByIndex(4, 7.0f, 8.0f); // row 1, column 1
    // Index 6 is past points 0 to 5, row 2 is past the two rows, and column 3 is past the three
    // columns, so none of these writes moves a point.
    grid->SetVertexPosByIndex(6, 99.0f, 99.0f);
    grid->SetVertexPos(2, 0, 99.0f, 99.0f);
    grid->SetVertex(0, 3, 99.0f, 99.0f, 0, 0);
    EXPECT_EQ(Point(*grid, 4), Vector2(7, 8));
    EXPECT_EQ(Point(*grid, 6), Vector2(-1, -1));
    for (const Vertex& corner : scene.Capture([&] { grid->Draw(0, 0); }))
        EXPECT_NE(corner.x, 99.0f);
}

TEST_F(MeshTest, AnimatedPointsStandBetweenFramesAndEndOrLoop)
{
    AnimatedMesh* mesh = Animated("Wave");
    ASSERT_EQ(mesh->GetFrames().size(), 2u); // the number and the string make no frame
    EXPECT_TRUE(mesh->Update(0.25f));
    // A is at time 0 and B at time 1. At 0.25 of the way, point k sits at (k + 0.25 × 4, 0.25 × 8)
    // = (k + 1, 2), and Update returns true while the animation runs.
    for (uint16_t k = 0; k < 6; ++k)
        EXPECT_EQ(Point(*mesh, k), Vector2(k + 1.0f, 2.0f)) << k;
    // Time 1.5 is past the last frame, so the points rest on B and Update returns false from then
    // on.
    EXPECT_FALSE(mesh->Update(1.25f));
    EXPECT_EQ(Point(*mesh, 5), Vector2(9, 8));
    EXPECT_FALSE(mesh->Update(0.1f));

    AnimatedMesh* loop = Animated("Wave");
    loop->SetLoop(true);
    // Looping at 1.5 restarts at A's time rather than carrying the extra 0.5 over, so the next 0.5
    // lands half way, at (2, 4).
    EXPECT_TRUE(loop->Update(1.5f));
    EXPECT_EQ(Point(*loop, 0), Vector2(0, 0));
    EXPECT_TRUE(loop->Update(0.5f));
    EXPECT_EQ(Point(*loop, 0), Vector2(2, 4));

    AnimatedMesh* stall = Animated("Stall"); // a loop whose last frame is reached at once does not spin
    stall->SetLoop(true);
    EXPECT_TRUE(stall->Update(0.5f));
    EXPECT_EQ(Point(*stall, 0), Vector2(4, 8));
}

TEST_F(MeshTest, AnimatedFramesReachedTogetherCountADurationOfOne)
{
    AnimatedMesh* mesh = Animated("Untimed"); // the second frame takes the first one's time
    EXPECT_FLOAT_EQ(mesh->GetFrames()[1].mTime, 0.0f);
    // Both frames sit at time 0, so 0.5 is past the end: B is shown and Update returns false.
    EXPECT_FALSE(mesh->Update(0.5f));
    EXPECT_EQ(Point(*mesh, 0), Vector2(4, 8));

    AnimatedMesh* early = Animated("Wave");
    early->GetFrames()[0].mTime = 1.0f;
    early->SetTime(0.0f);
    // No frame is reached at 0.5: frame 0 is current, frame 1 next, over a duration of 1 (not 0).
    EXPECT_TRUE(early->Update(0.5f));
    // Time 0.5 is before both frames at time 1. Taking (0.5 - 1) / 1 = -0.5 of the move from A to
    // B, which is (4, 8), gives (-2, -4).
    EXPECT_EQ(Point(*early, 0), Vector2(-2, -4));
}

TEST_F(MeshTest, AnimatedFrameShortOfPointsIsLoggedAndMovesNothing)
{
    AnimatedMesh* mesh = Animated("Broken");
    // The second frame of Broken has five points where the grid has six, and loading logs it.
    EXPECT_TRUE(log.Has("ERROR cr=6,s=5.000000")) << log.Text();
    const Vector2 before = Point(*mesh, 1);
    EXPECT_TRUE(mesh->Update(0.5f));
    // Interpolating toward the short frame leaves point 1 where it was.
    EXPECT_EQ(Point(*mesh, 1), before);
    // A short current frame with a full next frame must not be read past its end either.
    AnimatedMesh* first = Animated("ShortFirst");
    // Ending on the full frame B still sets point 5. Half way out of the short frame below, the
    // point is left at B's (9, 8).
    EXPECT_FALSE(first->Update(1.5f));
    EXPECT_EQ(Point(*first, 5), Vector2(9, 8));
    first->SetTime(0.0f);
    EXPECT_TRUE(first->Update(0.5f));
    EXPECT_EQ(Point(*first, 5), Vector2(9, 8));

    AnimatedMesh* missing = Animated("Absent");
    EXPECT_FALSE(missing->HasGrid());
    // With no grid, Update still reports true.
    EXPECT_TRUE(missing->Update(1.0f));
}
