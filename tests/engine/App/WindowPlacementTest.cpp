#include <gtest/gtest.h>

#include "App/WindowPlacement.h"

using namespace Corvane;

// The frame is 4 pixels on each side and the caption 24: a 1024 x 768 client takes 1032 x 800.
TEST(WindowPlacement, TheGameFitsTheWorkAreaAtFourByThreeAndIsCentredInIt)
{
    struct Case {
        Platform::Area work;
        int x, y, width, height;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1040}, 960 - 1032 / 2, 520 - 800 / 2, 1024, 768},
        // Too short: the height shrinks, the width keeps 4:3, and the work area's own top is added.
        {{0, 40, 1366, 728}, 683 - (928 + 8) / 2, 40 + 364 - 728 / 2, int(1024.0f / 768.0f * 696.0f), 696},
        // Narrow but tall: fitting the height alone would leave the window too wide.
        {{100, 0, 900, 1200}, 100, 600 - (669 + 32) / 2, 892, int(768.0f / 1024.0f * 892.0f)},
    };
    for (const Case& c : cases) {
        Platform::ScreenMetrics m;
        m.workArea = c.work;
        m.frame = 4;
        m.caption = 24;
        auto p = ComputeWindowedPlacement(1024, 768, m);
        EXPECT_EQ(p.clientWidth, c.width) << c.work.width;
        EXPECT_EQ(p.clientHeight, c.height) << c.work.width;
        EXPECT_EQ(p.x, c.x) << c.work.width;
        EXPECT_EQ(p.y, c.y) << c.work.width;
    }
    auto none = ComputeWindowedPlacement(1024, 768, Platform::ScreenMetrics{});
    EXPECT_EQ(none.clientWidth, 1024);
    EXPECT_EQ(none.clientHeight, 768);
}
