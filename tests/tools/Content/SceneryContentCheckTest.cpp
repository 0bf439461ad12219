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
