#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "SceneryContentCheck.h"
#include "TestSupport.h"
#include "ToolKit/PngFile.h"

using TestSupport::WriteFile;
using Problems = std::vector<std::string>;

namespace {

bool Says(const Problems& problems, const std::string& text)
{
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

// Land everywhere but a pond, clear, from (100, 400) to (300, 500).
void WriteLandscape()
{
    Tools::RgbaImage land(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            uint8_t* p = land.At(x, y);
            p[1] = 160;
            p[3] = (x >= 100 && x < 300 && y >= 400 && y < 500) ? 0 : 255;
        }
    Tools::WritePng("media/map/background.png", land);
}

} // namespace

TEST(MapSceneryCheck, TheShippedMapKeepsItsButtonsAndAnimalsWhereTheyBelong)
{
    const std::string run = CORVANE_RUN_DIR;
    const Problems problems = CheckMapScenery({run + "/media", run + "/fsdata"});
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

TEST(MapSceneryCheck, NamesButtonsInTheWaterAndAnimalsOutOfPlace)
{
    WriteLandscape();
    WriteFile("media/map.lua", "buttons = { { Pos = { 10, 10 } }, { Pos = { 150, 420 } } }\n"
                               "menu_buttons = { Pos = { 600, 600 } }\n");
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
    EXPECT_EQ(problems.size(), 5u) << testing::PrintToString(problems);
}

TEST(MapSceneryCheck, AMapWithoutItsLandscapeSaysSo)
{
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
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            back.At(x, y)[3] = (y < 767 && x < 1023) ? 255 : 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 1007; ++x)
            ground.At(x, y)[3] = 255;
    std::filesystem::create_directories("media/loading");
    Tools::WritePng("media/loading/back.png", back);
    Tools::WritePng("media/loading/ground.png", ground);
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
