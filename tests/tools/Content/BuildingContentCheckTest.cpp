/*
 * Writes deliberately broken building content into "media" and checks that CheckBuildingContent
 * reports each expected fault exactly once, and that correct entries are not reported. Only the
 * mill's and juicer's first stages, the juicer script, the hint list and one sound are written.
 * Every file the check asks for but cannot find produces its own problem line, and so does every
 * hint the list lacks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BuildingContentCheck.h"
#include "TestSupport.h"

using TestSupport::WriteFile;

// Broken building content in a scratch folder: each fault is reported with its file and what is wrong.
TEST(BuildingContentCheck, EachBrokenEntryIsNamed)
{
    // Each mesh is a table with an image and a source rectangle, so the only faults MeshSet can
    // find are in the order of the meshes.
    const std::string mesh = " = { Image = \"x.png\", SrcRect = { 0, 0, 8, 8 } }\n";
    // The door fourth and no sails where the mill turns them; the juicer's script short of numbers.
    WriteFile("media/mill1.building", "MeshList = { \"Back\", \"House\", \"Roof\", \"Door\" }\nBack" + mesh +
                                          "House" + mesh + "Roof" + mesh + "Door" + mesh);
    WriteFile("media/juicer1.building", "MeshList = { \"Back\", \"Door\" }\nBack" + mesh + "Door" + mesh);
    // BackIndex1 = 2 fails because the first stage lists two meshes, which leaves indices 0 and 1
    // as the only valid ones.
    WriteFile("media/juicer.lua", "OffHRect = { 1, 2, 3 }\nBackIndex1 = 2\nDoorOff1 = { 1, 2, 3, 4, 5 }\n");
    WriteFile("media/gamehint.lua", "HintList = { \"Mill1Hint\" }\n");
    WriteFile("media/audiolist1.audio", "audiolist1 = { { Name = \"boy_ok\", File = \"boy_ok.ogg\" } }\n");
    WriteFile("media/boy_ok.ogg", "");

    const std::vector<std::string> problems = CheckBuildingContent({"media"});
    // The count must be exactly one, so a fault reported twice also fails its expectation.
    const auto has = [&](const std::string& line) { return std::count(problems.begin(), problems.end(), line) == 1; };
    EXPECT_TRUE(has("Mill1.building: no Door among the first three meshes"));
    // The mill turns mesh 8 in its first stage, but mill1.building lists only four meshes, so
    // index 8 is out of range.
    EXPECT_TRUE(has("Mill1.building: mesh 8 is not the Sails"));
    EXPECT_TRUE(has("Juicer1.building: mesh 4 is not the Juice"));
    EXPECT_TRUE(has("Juicer.lua: OffHRect is not four numbers"));
    EXPECT_TRUE(has("Juicer.lua: BackIndex1 is no mesh of the stage"));
    EXPECT_FALSE(has("Juicer.lua: DoorOff1 is not five numbers"));
    EXPECT_TRUE(has("Juicer.lua: DoorOff2 is not five numbers"));
    EXPECT_TRUE(has("Mill2.building: the file is in no content folder"));
    EXPECT_TRUE(has("GameHint.lua: HintList lacks FriedPotatoesBuyTableHint"));
    EXPECT_FALSE(has("GameHint.lua: HintList lacks Mill1Hint"));
    EXPECT_TRUE(has("audiolist1.audio: no playable sound boy_ok")) << "a sound without a volume is silent";
}
