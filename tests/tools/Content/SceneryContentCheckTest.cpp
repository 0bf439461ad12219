/*
 * Tests the scenery and frame checks two ways: against the shipped content in the run directory's
 * media and fsdata folders, which must give no problem, and against small pictures and scripts
 * written into media with known problems, each expected by a substring of its line. Two map tests
 * also count the lines exactly, so every problem their content causes must be expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "SceneryContentCheck.h"
#include "TestSupport.h"
#include "ToolKit/PngFile.h"

using TestSupport::WriteFile;
using Problems = std::vector<std::string>;

namespace {

// True when any problem line contains the text anywhere.
bool Says(const Problems& problems, const std::string& text)
{
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

// Land everywhere but a pond, clear, from (100, 410) to (300, 490), over the map's pond; the painter may
// lay more on it.
template <typename Paint>
void WriteLandscape(Paint paint)
{
    // Every pixel is green and opaque, far from the path's colour, except the clear pond; the
    // painter runs last on each pixel and can override both.
    Tools::RgbaImage land(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            uint8_t* p = land.At(x, y);
            p[1] = 160;
            p[3] = (x >= 100 && x < 300 && y >= 410 && y < 490) ? 0 : 255;
            paint(x, y, p);
        }
    Tools::WritePng("media/map/background.png", land);
}
void WriteLandscape()
{
    WriteLandscape([](int, int, uint8_t*) {});
}

// Packs 0xRRGGBB into the first three channels, with the alpha given.
void Colour(uint8_t* p, uint32_t rgb, uint8_t alpha = 255)
{
    p[0] = uint8_t(rgb >> 16), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb), p[3] = alpha;
}

} // namespace

TEST(MapSceneryCheck, TheShippedMapKeepsItsButtonsAndAnimalsWhereTheyBelong)
{
    // CORVANE_RUN_DIR is a macro defined at build time; its media and fsdata folders hold the
    // shipped content.
    const std::string run = CORVANE_RUN_DIR;
    const Problems problems = CheckMapScenery({run + "/media", run + "/fsdata"});
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

TEST(MapSceneryCheck, NamesButtonsInTheWaterAndAnimalsOutOfPlace)
{
    WriteLandscape();
    // Button 1 lies in the sky's top 240 rows, where nothing is water; button 2's box, 150 to 186
    // across and 420 to 464 down, lies in the pond.
    WriteFile("media/map.lua", "buttons = { { Pos = { 10, 10 } }, { Pos = { 150, 420 } } }\n"
                               "menu_buttons = { Pos = { 600, 600 } }\n");
    // A Cow's body reaches 24 across and 16.8 down from its point. The first Cow's meets the pond,
    // the third's meets button 1's middle (15 to 40, 20 to 50), and the fourth's meets the menu
    // box from (600, 600). The second Duck sits in the pond and the last Cow on open land, so
    // neither is named.
    WriteFile("media/map_animal.lua",
              "Cow = { Image = \"c.png\", SrcRect = { 0, 0, 640, 56 }, Animation = { FramesCols = 8 } }\n"
              "Duck = { Image = \"d.png\", SrcRect = { 0, 0, 160, 32 }, Animation = { FramesCols = 4 } }\n"
              "AllObjects = { { 250, 450, \"Cow\" }, { 500, 300, \"Duck\" }, { 25, 35, \"Cow\" }, { 650, 615, \"Cow\" },\n"
              "               { 150, 450, \"Duck\" }, { 700, 300, \"Cow\" } }\n");
    const Problems problems = CheckMapScenery({"media"});
    EXPECT_TRUE(Says(problems, "Map.lua: the button of level 2 stands in the water"));
    EXPECT_FALSE(Says(problems, "the button of level 1 "));
    EXPECT_TRUE(Says(problems, "AllObjects[1] (Cow) stands in the water"));
    EXPECT_TRUE(Says(problems, "AllObjects[2] (Duck) swims on land at (500, 300)"));
    EXPECT_TRUE(Says(problems, "AllObjects[3] (Cow) stands over the button of level 1"));
    EXPECT_TRUE(Says(problems, "AllObjects[4] (Cow) stands over the map's menu"));
    // No item_icons is given, so the item check stops with this problem.
    EXPECT_TRUE(Says(problems, "Map.lua: the items' pictures (item_icons) do not read"));
    // Six lines: the button in the water, four animals and the items' pictures.
    EXPECT_EQ(problems.size(), 6u) << testing::PrintToString(problems);
}

TEST(MapSceneryCheck, NamesWaterOffItsMeshesAPathIntoItAndPiecesStandingOnIt)
{
    WriteLandscape([](int x, int y, uint8_t* p) {
        // Clear ground where no mesh lays water, and under the second mill's sails.
        if ((x >= 600 && x < 610 && y >= 250 && y < 260) || (x >= 548 && x < 560 && y >= 362 && y < 372))
            p[3] = 0;
        // A path that runs into the pond, and one that crosses it on a bridge between two rails.
        if (y >= 418 && y < 424 && x >= 60 && x < 100)
            Colour(p, 0xd8bc84);
        // Rails fill rows 465 to 467 and 473 to 475 from x = 80, so deck rows 468 to 472 stay more
        // than 2 pixels from the pond, while the first path's pixels at x = 98 and 99 lie within 2
        // of it.
        if (y >= 465 && y < 476 && x >= 40 && x < 320)
            Colour(p, (y < 468 || y >= 473) && x >= 80 ? 0x6b4a2b : 0xd8bc84);
    });
    // Item 0 stands in the pond, item 1 on the land; each is a square in the middle of its frame.
    Tools::RgbaImage icons(480, 400);
    // Each 80 x 80 frame of the 6 x 5 sheet holds a 40 x 40 opaque square from 20 to 60.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 480; ++x)
            icons.At(x, y)[3] = (x % 80 >= 20 && x % 80 < 60 && y % 80 >= 20 && y % 80 < 60) ? 255 : 0;
    Tools::WritePng("media/map/items.png", icons);
    // Item 0 at (130, 400) lays its square on 150 to 189 across and 420 to 459 down, all pond, so
    // 1600 pixels are wet; item 1 at (500, 560) stands on land.
    WriteFile("media/map.lua", "buttons = {}\nmenu_buttons = { Pos = { 764, 612 } }\n"
                               "item_icons = { Image = \"map/items.png\", SrcRect = { 0, 0, 480, 400 }, Animation = { FramesCols = 6, FramesRows = 5 } }\n"
                               "items = { { Pos = { 130, 400 } }, { Pos = { 500, 560 } } }\n");
    WriteFile("media/map_animal.lua", "AllObjects = {}\n");
    const Problems problems = CheckMapScenery({"media"});
    // The clear 10 x 10 block at (600, 250) gives the 100 pixels, the first in row order at its
    // corner.
    EXPECT_TRUE(Says(problems, "map/background.png: 100 clear pixels below the sky lie off the rivers and the pond, the first at (600, 250)"));
    EXPECT_TRUE(Says(problems, "map/background.png: the path runs into the water without a bridge at (98, 418)"));
    EXPECT_TRUE(Says(problems, "Map.lua: item 0 stands in the water (1600 pixels)"));
    EXPECT_TRUE(Says(problems, "map/background.png: the sails of mill 2 turn over the water"));
    // Four lines: water off the meshes, the wet path, item 0 and mill 2; the bridge gives none.
    EXPECT_EQ(problems.size(), 4u) << testing::PrintToString(problems);
}

TEST(MapSceneryCheck, AMapWithoutItsLandscapeSaysSo)
{
    // Without the landscape the check stops before reading the map.
    std::filesystem::remove("media/map/background.png");
    WriteFile("media/map.lua", "buttons = {}\n");
    EXPECT_TRUE(Says(CheckMapScenery({"media"}), "map/background.png: the map's landscape must be a picture of 1024 x 768"));
}

TEST(FrameCoverCheck, TheShippedLoadingScreensAndBackdropsCoverTheirFrames)
{
    const std::string run = CORVANE_RUN_DIR;
    const Problems problems = CheckFramesCovered({run + "/media", run + "/fsdata"});
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

TEST(FrameCoverCheck, NamesAStripThatStopsShortAndTheRowsAndColumnsLeftBare)
{
    // A loading set of a back picture that leaves the bottom row and the last column bare, and a ground
    // strip 17 pixels short of the right edge.
    Tools::RgbaImage back(1024, 768), ground(1007, 96);
    // Back leaves column 1023 clear, so its rightmost covered column is 1022 and it too is named
    // as stopping at x = 1023.
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            back.At(x, y)[3] = (y < 767 && x < 1023) ? 255 : 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 1007; ++x)
            ground.At(x, y)[3] = 255;
    std::filesystem::create_directories("media/loading");
    Tools::WritePng("media/loading/back.png", back);
    Tools::WritePng("media/loading/ground.png", ground);
    // Missing names a picture that is never written, and the backdrops are never written either.
    WriteFile("media/level_load.lua", "Background = { Image = \"loading/back.png\", Pos = { 0, 0 } }\n"
                                      "Ground = { Image = \"loading/ground.png\", Pos = { 0, 600 } }\n"
                                      "Missing = { Image = \"loading/none.png\", Pos = { 0, 0 } }\n");
    const Problems problems = CheckFramesCovered({"media"});
    EXPECT_TRUE(Says(problems, "level_load.lua: Ground (loading/ground.png) runs from the left edge but stops at x = 1007"));
    EXPECT_TRUE(Says(problems, "level_load.lua: the column x = 1023 is not covered"));
    EXPECT_TRUE(Says(problems, "level_load.lua: the row y = 767 is not covered"));
    EXPECT_TRUE(Says(problems, "level_load.lua: Missing's picture loading/none.png does not read"));
    EXPECT_TRUE(Says(problems, "level_load.lua: Background (loading/back.png) runs from the left edge but stops at x = 1023"));
    // The backdrops are not there at all.
    EXPECT_TRUE(Says(problems, "backdrop 1: bk01_sky.jpg does not read"));
}
