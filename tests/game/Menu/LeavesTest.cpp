#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GUI/Leaves.h"
#include "RenderTestSupport.h"

namespace {

// Three leaves over two source rectangles, one entry of each list malformed, one leaf naming a rectangle
// that does not exist; a second bunch without a velocity.
const char* const kLeaves = R"(
Branch = {
  Image = "leaf.png", Velocity = 0.05,
  SrcRectList = { { 0, 0, 8, 8, 0, -4 }, { 8, 0, 16, 8, 1, -3 }, { 1, 2, 3 } },
  LeavesList = {
    { 100, 200, 0, 1, 0, 1, 1, 1, 1 },
    { 120, 210, 0.5, 2, 1, 0.5, 0.5, 1, 1 },
    { 1, 2, 3 },
    { 140, 220, 1.0, 1, 7, 1, 1, 1, 1 },
  },
}
Still = { Image = "leaf.png", SrcRectList = { { 0, 0, 8, 8, 0, 0 } }, LeavesList = { { 0, 0, 0, 1, 0, 1, 1, 1, 1 } } }
)";

class LeavesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("leaf.png", FlatPng(16, 8, 0xFFFFFFFFu));
        files.Put("leaves.lua", kLeaves);
    }

    TestSupport::AssertRecorder asserts;
    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
};

} // namespace

TEST_F(LeavesTest, ReadsItsListsSkippingMalformedEntriesAndLeavesWithoutARectangle)
{
    Leaves leaves;
    leaves.Load("leaves.lua", "Branch");
    ASSERT_EQ(leaves.GetSourceRects().size(), 2u);
    EXPECT_EQ(Edges(leaves.GetSourceRects()[1].rect), (E{8, 0, 16, 8}));
    EXPECT_FLOAT_EQ(leaves.GetSourceRects()[1].centre.y, -3.0f);
    ASSERT_EQ(leaves.GetLeaves().size(), 2u);
    EXPECT_EQ(leaves.GetLeaves().back().source, 1);
    EXPECT_FLOAT_EQ(leaves.GetLeaves().back().scale, 2.0f);
    EXPECT_NE(log.Text().find("names source rectangle 7 of 2"), std::string::npos);
    ASSERT_NE(leaves.GetSprite(), nullptr);

    // Without "Velocity" the base is 0.05; the wind and the swing start there.
    Leaves still;
    still.Load("leaves.lua", "Still");
    EXPECT_FLOAT_EQ(still.GetVelocity(), Leaves::kDefaultVelocity);
    EXPECT_FLOAT_EQ(still.GetWind(), Leaves::kDefaultVelocity);
    // A missing table reads nothing; the destructors give the sprites back.
    Leaves none;
    none.Load("leaves.lua", "Nothing");
    EXPECT_TRUE(none.GetLeaves().empty());
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(LeavesTest, AShakeLiftsTheWindToItsLimitAndItDiesDownToTheBase)
{
    Leaves leaves;
    leaves.Load("leaves.lua", "Branch");
    leaves.Shake(60);
    EXPECT_FLOAT_EQ(leaves.GetWind(), 0.25f); // five times the base, not 6.05
    // The swing follows at 0.2 a second while the wind falls at 0.1 a second.
    leaves.Update(0.5f);
    EXPECT_NEAR(leaves.GetWind(), 0.20f, 1e-6f);
    EXPECT_NEAR(leaves.GetSwingSpeed(), 0.15f, 1e-6f);
    for (int i = 0; i < 40; ++i)
        leaves.Update(0.1f);
    EXPECT_FLOAT_EQ(leaves.GetWind(), 0.05f);
    EXPECT_FLOAT_EQ(leaves.GetSwingSpeed(), 0.05f);
    // A small shake adds a tenth per step of strength.
    leaves.Shake(1);
    EXPECT_NEAR(leaves.GetWind(), 0.15f, 1e-6f);
}

TEST_F(LeavesTest, UnshakenLeavesSwingAtTheBaseRateWithinTheirAmplitude)
{
    Leaves leaves;
    leaves.Load("leaves.lua", "Branch");
    float lowest = 1.0f, highest = -1.0f;
    for (int i = 0; i < 500; ++i) {
        leaves.Update(0.02f);
        EXPECT_FLOAT_EQ(leaves.GetSwingSpeed(), 0.05f);
        const Leaves::Leaf& first = leaves.GetLeaves().front();
        lowest = std::min(lowest, first.angle);
        highest = std::max(highest, first.angle);
    }
    // Every leaf's phase grew alike: swing x 20 x time.
    for (const Leaves::Leaf& leaf : leaves.GetLeaves())
        EXPECT_NEAR(leaf.phase, 0.05f * 20.0f * 10.0f, 1e-3f);
    // Base angle 0 swings only one way, up to the amplitude.
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, Leaves::kSwing);
    EXPECT_GT(highest, Leaves::kSwing * 0.99f);
    const Leaves::Leaf& second = leaves.GetLeaves().back();
    EXPECT_NEAR(second.angle, 0.5f + Leaves::kSwing * std::fabs(std::sin(0.5f + second.phase)), 1e-6f);
}

TEST_F(LeavesTest, DrawsEveryLeafTintedTurnedAboutItsStem)
{
    Leaves leaves;
    leaves.Load("leaves.lua", "Branch");
    leaves.SetColour(Colour(1.0f, 0.0f, 1.0f, 0.5f)); // through the Colour overload, to every leaf
    std::vector<Vertex> v = scene.Capture([&] { leaves.Draw(); });
    ASSERT_EQ(v.size(), 8u);
    // Leaf colour x tint: the second leaf is (0.5, 0.5, 1, 1) x (1, 0, 1, 0.5).
    EXPECT_EQ(Alpha(v[0].colour), 128);
    EXPECT_EQ(Green(v[0].colour), 0);
    EXPECT_EQ(Red(v[4].colour), 128);
    EXPECT_EQ(Blue(v[4].colour), 255);
    // The first leaf is not turned: its 8 x 8 quad's centre stands at the stem offset (0, -4) from (100, 200).
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, v[i].x), maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y), maxY = std::max(maxY, v[i].y);
    }
    EXPECT_FLOAT_EQ((minX + maxX) / 2.0f, 100.0f);
    EXPECT_FLOAT_EQ((minY + maxY) / 2.0f, 196.0f);
    EXPECT_FLOAT_EQ(maxX - minX, 8.0f);
    // The second, scaled 2, spans 16 pixels turned by 0.5 radians.
    const float dx = v[5].x - v[4].x, dy = v[5].y - v[4].y;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 16.0f, 1e-3f);
    EXPECT_NEAR(std::atan2(dy, dx), 0.5f, 1e-4f);
}
