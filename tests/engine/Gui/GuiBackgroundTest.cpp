#include <gtest/gtest.h>

#include <algorithm>

#include "GuiFixture.h"
#include "Render/Sprite.h"

using namespace Corvane;
using FontFixture::Quad;

namespace {

class Background : public ::testing::Test {
protected:
    std::vector<Quad> Draw(GuiContainer* container)
    {
        return mDrawing.Capture([container] { container->Draw(); });
    }
    // A framed window at (200.5, 100) of the given size, corners 10 x 10, from a source rectangle whose
    // edge tiles are tileW wide and tileH high.
    GuiContainer* Frame(float w, float h, float tileW, float tileH)
    {
        const std::string src = "{0, 0, " + std::to_string(20 + tileW) + ", " + std::to_string(20 + tileH) + "}";
        return GuiFixture::MakeContainer(mWorld.gui, "Window",
                                         "{Image = \"white.png\", Pos = {200.5, 100}, SrcRect = " + src +
                                             ", WinEx = {WinSize = {" + std::to_string(w) + ", " +
                                             std::to_string(h) + "}, AngleScrSize = {10, 10}}}");
    }

    GuiFixture::Drawing mDrawing;
    GuiFixture::World mWorld;
};

} // namespace

TEST_F(Background, APlainBackgroundShowsItsSourceRectangleAtWholePixels)
{
    GuiContainer* panel = GuiFixture::MakeContainer(
        mWorld.gui, "Panel", R"({Image = "white.png", Pos = {300.7, 200.2}, SrcRect = {16, 32, 80, 64}, HAlign = "center"})");
    EXPECT_EQ(panel->GetSrcRect().right, 80.0f);
    std::vector<Quad> quads = Draw(panel);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].x, 268.0f); // trunc(300.7 - 64 / 2)
    EXPECT_EQ(quads[0].y, 200.0f);
    EXPECT_EQ(quads[0].w, 64.0f);
    EXPECT_EQ(quads[0].uLeft, 16.0f);
    EXPECT_EQ(quads[0].vTop, 32.0f);
}

TEST_F(Background, ANineSliceFillsTheWindowAndCutsTheTilesAtTheFarCorners)
{
    // 100 x 60 with 8-pixel tiles: trunc(100 / 8) + 1 = 13 top tiles from x + 10, cut at x + 90, so the
    // last three lie wholly beyond the cut and show nothing.
    GuiContainer* window = Frame(100, 60, 8, 8);
    std::vector<Quad> quads = Draw(window);
    ASSERT_EQ(quads.size(), 4u + 10 + 10 + 5 + 5 + 50);
    EXPECT_EQ(quads[0].x, 200.0f);
    EXPECT_EQ(quads[1].x, 290.0f); // top-right corner at trunc(x + 100 - 10)
    EXPECT_EQ(quads[2].y, 150.0f); // bottom-left corner at y + 60 - 10
    EXPECT_EQ(quads[3].x, 290.0f);

    std::vector<float> top;
    for (size_t q = 4; q < 24; q += 2) {
        EXPECT_EQ(quads[q].y, 100.0f);
        EXPECT_EQ(quads[q].uLeft, 10.0f); // the top edge's source
        EXPECT_EQ(quads[q + 1].y, 150.0f);
        top.push_back(quads[q].x);
    }
    EXPECT_EQ(top.front(), 210.0f);
    EXPECT_EQ(top.back(), 282.0f);
    EXPECT_LE(top.back() + quads[22].w, 290.5f);
}

TEST_F(Background, ATileReachingIntoTheFarCornerIsCut)
{
    // 12-pixel tiles: from x + 10 every 12 pixels; the seventh starts at x + 82 and keeps 8 of its 12.
    GuiContainer* window = Frame(100, 60, 12, 50);
    std::vector<Quad> quads = Draw(window);
    std::vector<Quad> top;
    for (const Quad& q : quads)
        if (q.y == 100.0f && q.vTop == 0.0f && q.uLeft >= 10.0f && q.uLeft < 22.0f)
            top.push_back(q);
    ASSERT_EQ(top.size(), 7u);
    EXPECT_EQ(top.back().x, 282.0f);
    EXPECT_EQ(top.back().w, 8.0f);
}

TEST_F(Background, TilesWithoutSizeAreSkippedAndTileCountsAreCapped)
{
    // No tile width: no top, bottom or middle tiles; the side edges still tile.
    std::vector<Quad> quads = Draw(Frame(100, 60, 0, 8));
    EXPECT_EQ(quads.size(), 4u + 5 + 5);

    GuiContainer* thin = GuiFixture::MakeContainer(mWorld.gui, "Thin",
        R"({Image = "white.png", SrcRect = {0, 0, 20.001, 20}, WinEx = {WinSize = {100, 60}, AngleScrSize = {10, 10}}})");
    const size_t drawn = Draw(thin).size();
    EXPECT_EQ(drawn, 4u + 2 * size_t(GuiContainer::kMaxTiles));
}

TEST_F(Background, ColourAndAlphaReachTheBackground)
{
    GuiContainer* window = Frame(100, 60, 8, 8);
    window->SetColour(Colour(0, 1, 0, 1));
    window->SetAlpha(0.5f);
    const Colour colour = window->GetBackground()->GetColour();
    EXPECT_EQ(colour.g, 1.0f);
    EXPECT_EQ(colour.r, 0.0f);
    EXPECT_EQ(colour.a, 0.5f);
}
