/*
 * Writes Lua scripts into the test file store, loads MapSettings from them and checks how each
 * level entry is read. Entries that are not tables are skipped, missing or wrongly typed keys keep
 * their defaults, and numbers are cut toward zero and clamped to the int32 range. The progress
 * globals fall back to 20, and asking for a level past the list raises a check. LevelProgression
 * then walks the loaded levels against a TableCost to track owned upgrades, silver earned, money
 * spent in the shop and any problems.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Game/TableCost.h"
#include "LevelProgression.h"
#include "MapSettings.h"
#include "RenderTestSupport.h"

namespace {

using ShopItems = std::vector<std::pair<int32_t, int32_t>>;

ShopItems ItemsOf(const MapSettingItem& item)
{
    return ShopItems(item.shopItems.begin(), item.shopItems.end());
}

class MapSettingsTest : public ::testing::Test {
protected:
    // Replaces the file's contents before each load, so every call reads only the script it was
    // given.
    MapSettings& Load(const std::string& script)
    {
        files.Put("MapSettings.lua", script);
        settings.Load();
        return settings;
    }

    TestSupport::AssertRecorder asserts;
    TestFiles files;
    MapSettings settings;
};

} // namespace

TEST_F(MapSettingsTest, ReadsTheLevelsInListOrderWithDefaultsForMissingOrWrongKeys)
{
    // Eight entries, of which the string is skipped, leaving six levels.
    Load(R"(
MapSettings = {
  { sceneryItem = 3, shopItems = { { id = 30, upgrade = 2 }, { id = 5 }, { upgrade = 3 }, "junk",
                                   { id = "x", upgrade = {} }, { id = 14.9, upgrade = -2.5 } } },
  "not a level",
  {},
  { sceneryItem = 2.9, shopItems = 7 },
  { sceneryItem = -4.7 },
  { sceneryItem = 1e20 },
  { sceneryItem = 0/0, shopItems = { { id = -1e20 } } },
}
ProgressStartLevel = 12
ProgressSwapLevel = "fourteen"
)");
    ASSERT_EQ(settings.GetCount(), 6u);
    EXPECT_EQ(settings.GetLevel(0).sceneryItem, 3);
    // Worked from the first level's list: id 5 with no upgrade gets 1, the entry with only an
    // upgrade gets id 0, "junk" is skipped, a string id and a table upgrade give (0, 1), and 14.9
    // and -2.5 are cut to 14 and -2.
    EXPECT_EQ(ItemsOf(settings.GetLevel(0)), (ShopItems{{30, 2}, {5, 1}, {0, 3}, {0, 1}, {14, -2}}));
    EXPECT_EQ(settings.GetLevel(1).sceneryItem, -1);
    EXPECT_TRUE(ItemsOf(settings.GetLevel(1)).empty());
    // A fractional scenery item is cut to 2, and shopItems set to a number gives an empty list.
    EXPECT_EQ(settings.GetLevel(2).sceneryItem, 2);
    EXPECT_TRUE(ItemsOf(settings.GetLevel(2)).empty());
    EXPECT_EQ(settings.GetLevel(3).sceneryItem, -4);
    // 1e20 clamps to INT32_MAX, just as the id -1e20 in the last level clamps to INT32_MIN.
    EXPECT_EQ(settings.GetLevel(4).sceneryItem, INT32_MAX);
    // NaN yields 0 rather than a default.
    EXPECT_EQ(settings.GetLevel(5).sceneryItem, 0);
    EXPECT_EQ(ItemsOf(settings.GetLevel(5)), (ShopItems{{INT32_MIN, 1}}));
    EXPECT_EQ(settings.GetProgressStartLevel(), 12);
    // A string for ProgressSwapLevel is ignored and the value stays at 20.
    EXPECT_EQ(settings.GetProgressSwapLevel(), 20);
    EXPECT_FALSE(asserts.Count());

    // Past the list: the check, then the first level.
    EXPECT_EQ(settings.GetLevel(6).sceneryItem, 3);
    // The out-of-range read reports this message, and the line after checks that the report also
    // names "Game.exe".
    EXPECT_TRUE(asserts.Saw("Trying to get wrong level while loading map settings!"));
    EXPECT_TRUE(asserts.Saw("Game.exe"));

    // Loading again reads the file afresh instead of adding to the list.
    settings.Load();
    EXPECT_EQ(settings.GetCount(), 6u);
}

TEST_F(MapSettingsTest, WithoutLevelsOrProgressGlobalsEverythingKeepsItsDefault)
{
    // Before any load, both progress values already stand at 20.
    EXPECT_EQ(settings.GetProgressStartLevel(), 20);
    EXPECT_EQ(settings.GetProgressSwapLevel(), 20);
    // Each script either has no MapSettings table, has an empty one, holds only entries that are
    // not tables, or gives a progress global of the wrong type.
    for (const char* script : {"", "MapSettings = 5", "MapSettings = {}", "MapSettings = { 1, 'two' }",
                               "ProgressStartLevel = {}"}) {
        SCOPED_TRACE(script);
        Load(script);
        EXPECT_EQ(settings.GetCount(), 0u);
        EXPECT_EQ(settings.GetProgressStartLevel(), 20);
        EXPECT_EQ(settings.GetProgressSwapLevel(), 20);
        // Clearing first makes the following Saw refer only to this GetLevel call.
        asserts.Clear();
        // With no levels there is no first level to fall back on, so the item returned has scenery
        // -1 and no shop items.
        const MapSettingItem& none = settings.GetLevel(0);
        EXPECT_TRUE(asserts.Saw("Trying to get wrong level while loading map settings!"));
        EXPECT_EQ(none.sceneryItem, -1);
        EXPECT_TRUE(ItemsOf(none).empty());
    }
}

// Nothing is put in the file store, so Load finds no file, yet it raises no check.
TEST(MapSettingsFile, AMissingFileLeavesTheMapEmptyWithoutAFatalCheck)
{
    TestSupport::AssertRecorder asserts;
    TestFiles files;
    MapSettings settings;
    settings.Load();
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(settings.GetCount(), 0u);
}

namespace {

// Level 4 asks for the juicer (offered from reached level 3, bought for 100), level 5 the garden's first
// upgrade (125); both stay owned after.
const char* const kGoodProgress = R"(
MapSettings = {
  {}, {}, {},
  { shopItems = { { id = 30, upgrade = 0 } } },
  { shopItems = { { id = 5, upgrade = 1 } } },
  { shopItems = { { id = 30, upgrade = 0 }, { id = 5, upgrade = 1 }, { id = 17, upgrade = 0 } } },
}
)";

// Each of the four items gives one problem line in order, and the list ends with a line comparing
// the shop's total to the silver earned.
const char* const kBadProgress = R"(
MapSettings = {
  { shopItems = { { id = 2 }, { id = 14, upgrade = 3 }, { id = 26, upgrade = 0 }, { id = 300 } } },
}
)";

} // namespace

TEST_F(MapSettingsTest, LevelProgressionFollowsThePlayerThroughTheShop)
{
    TableCost table;
    // Fills the level bonus tables that LevelProgression reads for silver money.
    InitLevelTables();
    Load(kGoodProgress);
    TestSupport::LevelProgression good(settings, table);
    EXPECT_TRUE(good.GetProblems().empty());
    EXPECT_EQ(good.GetUpgrade(0, 17), 0);  // the shop is owned from the start
    EXPECT_EQ(good.GetUpgrade(0, 30), -1); // the juicer is not
    EXPECT_EQ(good.GetUpgrade(3, 30), 0);
    EXPECT_EQ(good.GetUpgrade(3, 5), 0);
    EXPECT_EQ(good.GetUpgrade(4, 5), 1);
    EXPECT_EQ(good.GetUpgrade(9, 5), -1);
    // Silver on levels 1 to 4: (15 + 25) + (15 + 25) + (35 + 65) + (45 + 80).
    EXPECT_EQ(good.GetSilverMoney(0), 0u);
    EXPECT_EQ(good.GetSilverMoney(4), 305u);
    EXPECT_EQ(good.GetShopSpending(3), 100u);
    // 100 for the juicer at its level 0 plus 125 for the garden's upgrade 1, with nothing more
    // added when level 6 asks again for what is already owned.
    EXPECT_EQ(good.GetShopSpending(5), 225u);

    Load(kBadProgress);
    TestSupport::LevelProgression bad(settings, table);
    // Object 26 carries extra 27 in the cost table, so it is offered from level 28. Its level-0
    // shop price of 6150 is the whole total, while the first level has earned no silver yet.
    EXPECT_EQ(bad.GetProblems(), (std::vector<std::string>{
                                     "level 1: object 2 has no cost record",
                                     "level 1: object 14 upgrade 3 is past its last level 2",
                                     "level 1: object 26 is not offered before level 28",
                                     "level 1: object 300 has no cost record",
                                     "level 1: the shop asks 6150 in all, silver bonuses give 0",
                                 }));
}
