/*
 * Checks how animated meshes load from a Lua table and move their grid points over time. SetUp
 * stores the script under "meshes.lua" before any test runs. Load asks the sprite manager for one
 * named table from that script, and Point reads back a single vertex. Update returns false once a
 * non-looping animation has passed its last frame, and true otherwise. The tests check that flag
 * together with frame lists and point positions.
 */
#include <gtest/gtest.h>

#include "Render/AnimatedMesh.h"
#include "Render/SpriteManager.h"
#include "RenderTestSupport.h"
#include "TestSupport.h"

using namespace Corvane;
using namespace RenderTest;

namespace {

// A 3 x 2 grid (six points, twelve numbers a frame). Frame A has every point at (k, 0), frame B at
// (k + 4, 8), for point k.
const char* const kMeshes = R"(
local A = {0, 0,0, 1,0, 2,0, 3,0, 4,0, 5,0}
local B = {1, 4,8, 5,8, 6,8, 7,8, 8,8, 9,8}
local Short = {1, 4,8, 5,8, 6,8, 7,8, 8,8}
local function Grid(frames) return {NumsCell = {3, 2}, MeshSize = {300, 100}, Animation = {FramesList = frames}} end
Wave = Grid({A, B})
Stall = Grid({A, {0, 4,8, 5,8, 6,8, 7,8, 8,8, 9,8}})
Flat = Grid({{0, 1,1, 1,1, 1,1, 1,1, 1,1, 1,1}})
Broken = Grid({A, Short})
ShortFirst = Grid({Short, B})
Numbers = Grid({7, A, "x", B})
Untimed = Grid({A, {"later", 4,8, 5,8, 6,8, 7,8, 8,8, 9,8}})
Still = {NumsCell = {3, 2}, MeshSize = {300, 100}}
)";

class AnimatedMeshTest : public ::testing::Test {
protected:
    void SetUp() override { files.Put("meshes.lua", Bytes(kMeshes)); }

    AnimatedMesh* Load(const char* table) { return sprites.LoadAnimatedMesh("meshes.lua", table); }

    // Starts from (-1, -1) so that a vertex the call leaves unwritten shows up as a mismatch; the
    // last two outputs are not asked for.
    static Vector2 Point(const AnimatedMesh& mesh, uint16_t n)
    {
        Vector2 p(-1, -1);
        mesh.GetVertexByIndex(n, &p.x, &p.y, nullptr, nullptr);
        return p;
    }

    // Members are built in declaration order, so the log capture and the files exist before the
    // sprite manager and are destroyed after it.
    LogCapture log;
    TestFiles files;
    SpriteManager sprites;
};

} // namespace

TEST_F(AnimatedMeshTest, FramesListGivesOneFramePerTableWithAnOffsetPerPoint)
{
    AnimatedMesh* mesh = Load("Numbers");
    ASSERT_EQ(mesh->GetFrames().size(), 2u); // the number and the string make no frame
    // The first number of each frame table is its time, and B begins with 1.
    EXPECT_FLOAT_EQ(mesh->GetFrames()[1].mTime, 1.0f);
    ASSERT_EQ(mesh->GetFrames()[1].mOffsets.size(), 6u);
    // Frame B puts point 5 at (5 + 4, 8).
    EXPECT_EQ(mesh->GetFrames()[1].mOffsets[5], Vector2(9, 8));
    EXPECT_EQ(log.Text().find("ERROR"), std::string::npos);
}

TEST_F(AnimatedMeshTest, PointsStandBetweenTheTwoFramesAroundThePlayTime)
{
    AnimatedMesh* mesh = Load("Wave");
    // At 0.25 of the way from A (time 0) to B (time 1), point k moves from (k, 0) toward (k + 4,
    // 8): k + 0.25 × 4 = k + 1 and 0.25 × 8 = 2.
    EXPECT_TRUE(mesh->Update(0.25f));
    for (uint16_t k = 0; k < 6; ++k)
        EXPECT_EQ(Point(*mesh, k), Vector2(k + 1.0f, 2.0f)) << k;
}

TEST_F(AnimatedMeshTest, PastTheLastFrameWithoutLoopEndsThere)
{
    AnimatedMesh* mesh = Load("Wave");
    // 1.5 is past B's time of 1, so the points rest on frame B and Update reports the end.
    EXPECT_FALSE(mesh->Update(1.5f));
    EXPECT_EQ(Point(*mesh, 0), Vector2(4, 8));
    EXPECT_EQ(Point(*mesh, 5), Vector2(9, 8));
    EXPECT_FALSE(mesh->Update(0.1f));
}

TEST_F(AnimatedMeshTest, PastTheLastFrameWithLoopStartsAgain)
{
    AnimatedMesh* mesh = Load("Wave");
    mesh->SetLoop(true);
    // The overshoot of 0.5 is not carried over: time restarts at 0 and the points return to frame
    // A.
    EXPECT_TRUE(mesh->Update(1.5f));
    EXPECT_FLOAT_EQ(mesh->GetTime(), 0.0f);
    EXPECT_EQ(Point(*mesh, 0), Vector2(0, 0));
    EXPECT_TRUE(mesh->Update(0.5f));
    // Halfway from A to B, point 0 is at (0 + 2, 0 + 4).
    EXPECT_EQ(Point(*mesh, 0), Vector2(2, 4));
}

TEST_F(AnimatedMeshTest, ALoopWhoseLastFrameIsReachedAtOnceDoesNotSpin)
{
    AnimatedMesh* mesh = Load("Flat");
    mesh->SetLoop(true);
    // Flat has a single frame at time 0 and Stall has both frames at time 0, so each loop reaches
    // its last frame at once; Update still returns true and shows that last frame.
    EXPECT_TRUE(mesh->Update(0.5f));
    EXPECT_EQ(Point(*mesh, 3), Vector2(1, 1));

    AnimatedMesh* still = Load("Stall");
    still->SetLoop(true);
    EXPECT_TRUE(still->Update(0.5f));
    EXPECT_EQ(Point(*still, 0), Vector2(4, 8));
}

TEST_F(AnimatedMeshTest, FramesReachedTogetherCountADurationOfOne)
{
    AnimatedMesh* mesh = Load("Untimed"); // the second frame takes the first one's time
    ASSERT_EQ(mesh->GetFrames().size(), 2u);
    EXPECT_FLOAT_EQ(mesh->GetFrames()[1].mTime, 0.0f);
    // Both frames are reached at 0: the second is current and last.
    EXPECT_FALSE(mesh->Update(0.5f));
    EXPECT_EQ(Point(*mesh, 0), Vector2(4, 8));

    AnimatedMesh* early = Load("Wave");
    early->GetFrames()[0].mTime = 1.0f;
    early->SetTime(0.0f);
    // No frame is reached at 0.5: frame 0 is current, frame 1 next, over a duration of 1 (not 0).
    EXPECT_TRUE(early->Update(0.5f));
    // Both frames now sit at time 1, so at 0.5 point 0 lies before them: (0, 0) + (4, 8) × (0.5 −
    // 1) / 1 = (−2, −4).
    EXPECT_EQ(Point(*early, 0), Vector2(-2, -4));
}

TEST_F(AnimatedMeshTest, AFrameShortOfPointsIsLoggedAndMovesNothing)
{
    AnimatedMesh* mesh = Load("Broken");
    // The short frame is logged on load but still kept as the second frame.
    EXPECT_TRUE(log.Has("ERROR cr=6,s=5.000000")) << log.Text();
    ASSERT_EQ(mesh->GetFrames().size(), 2u);
    const Vector2 before = Point(*mesh, 1);
    EXPECT_TRUE(mesh->Update(0.5f));
    // Point 1 keeps its position although the update lands halfway into the short frame.
    EXPECT_EQ(Point(*mesh, 1), before);

    // A short current frame with a full next frame must not be read past its end either.
    AnimatedMesh* first = Load("ShortFirst");
    // Past the end the points rest on the full frame B; later, halfway with the short frame
    // current, point 5 keeps that same (9, 8).
    EXPECT_FALSE(first->Update(1.5f));
    EXPECT_EQ(Point(*first, 5), Vector2(9, 8));
    first->SetTime(0.0f);
    EXPECT_TRUE(first->Update(0.5f));
    EXPECT_EQ(Point(*first, 5), Vector2(9, 8));
}

TEST_F(AnimatedMeshTest, WithoutAnimationItIsAPlainMeshThatNeverEnds)
{
    AnimatedMesh* mesh = Load("Still");
    EXPECT_TRUE(mesh->GetFrames().empty());
    const Vector2 corner = Point(*mesh, 5);
    // With no frames, Update returns true, leaves time at 0 and moves no point.
    EXPECT_TRUE(mesh->Update(3.0f));
    EXPECT_FLOAT_EQ(mesh->GetTime(), 0.0f);
    EXPECT_EQ(Point(*mesh, 5), corner);

    // A table absent from the script still yields a mesh, one without a grid.
    AnimatedMesh* missing = Load("Absent");
    EXPECT_FALSE(missing->HasGrid());
    EXPECT_TRUE(missing->Update(1.0f));
    // Both loads count, the absent one included.
    EXPECT_EQ(sprites.GetCount(), 2u);
}
