#include <gtest/gtest.h>

#include "App/WindowPlacement.h"

using namespace Corvane;

namespace {
Platform::ScreenMetrics Metrics(int x, int y, int w, int h, int frame = 4, int caption = 24)
{
    Platform::ScreenMetrics m;
    m.workArea = Platform::Area{x, y, w, h};
    m.frame = frame;
    m.caption = caption;
    return m;
}
} // namespace

TEST(WindowPlacement, GameSizeFitsAndIsCentredInTheWorkArea)
{
    auto p = ComputeWindowedPlacement(1024, 768, Metrics(0, 0, 1920, 1040));
    EXPECT_EQ(p.clientWidth, 1024);
    EXPECT_EQ(p.clientHeight, 768);
    EXPECT_EQ(p.x, 960 - (1024 + 8) / 2);
    EXPECT_EQ(p.y, 520 - (768 + 32) / 2);
}

TEST(WindowPlacement, ShortWorkAreaShrinksTheHeightAndKeepsFourByThree)
{
    // 1366 x 728 work area (a 1366 x 768 screen less a panel): the decorated height 768 + 32 does not fit.
    auto p = ComputeWindowedPlacement(1024, 768, Metrics(0, 40, 1366, 728));
    EXPECT_EQ(p.clientHeight, 728 - 32);
    EXPECT_EQ(p.clientWidth, int(1024.0f / 768.0f * 696.0f)); // 928
    EXPECT_EQ(p.y, 40 + 364 - (696 + 32) / 2);               // the work area's own top is added
}

TEST(WindowPlacement, NarrowWorkAreaShrinksTheWidthToo)
{
    // Narrower than the game but tall: fitting the height alone would leave the window too wide.
    auto p = ComputeWindowedPlacement(1024, 768, Metrics(100, 0, 900, 1200));
    EXPECT_EQ(p.clientWidth, 900 - 8);
    EXPECT_EQ(p.clientHeight, int(768.0f / 1024.0f * 892.0f)); // 669
    EXPECT_LE(p.clientWidth + 8, 900);
    EXPECT_EQ(p.x, 100 + 450 - 900 / 2);
}

TEST(WindowPlacement, NoWorkAreaKeepsTheGameSize)
{
    auto p = ComputeWindowedPlacement(1024, 768, Metrics(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(p.clientWidth, 1024);
    EXPECT_EQ(p.clientHeight, 768);
}
