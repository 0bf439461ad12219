// End to end on the shipped content, tips off: a scripted player, with the game's own gardeners, helpers and
// customers, starts each of the first five levels from the map as a player who has won the ones before and
// bought the upgrades the map asked of her by then, and wins it within its silver time: a medal, and the map
// lets the next level start.

#include <gtest/gtest.h>

#include "Game/GameInfo.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Main.h"
#include "Profile.h"
#include "ScriptedPlayer.h"
#include "Game/TableCost.h"
#include "Map.h"
#include "WindowManager.h"

namespace {

// The map shop's upgrades that the levels before this one asked for, as the player bought them.
void BuyUpgradesBefore(GameDriver& game, uint16_t level)
{
    auto* map = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
    TableCost* table = TableCost::GetSingletonPtr();
    ASSERT_TRUE(map && table);
    const MapSettings& settings = map->GetMapSettings();
    for (uint32_t i = 0; i < level && i < settings.GetCount(); ++i)
        for (const auto& [id, step] : settings.GetLevel(i).shopItems) {
            CostRecord* record = table->LogItem(uint8_t(id));
            ASSERT_NE(record, nullptr) << id;
            record->SetFlag(1);
            record->SetLevel(uint16_t(std::max<int32_t>(record->GetLevel(), step)));
        }
}

} // namespace

class ScriptedLevel : public ::testing::TestWithParam<uint16_t> {};

TEST_P(ScriptedLevel, IsWonWithinItsSilverTime)
{
    const uint16_t level = GetParam();
    GameDriver::Options options;
    options.frameTime = 0.1f;
    GameDriver game(options);
    ASSERT_TRUE(game.StartToMainMenu());
    ProfileManager::GetSingletonPtr()->SelectProfile(0);
    GameInfo& info = *GameInfo::GetSingletonPtr();
    info.SetReachedLevel(uint16_t(level - 1));
    BuyUpgradesBefore(game, level);
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    game.StepFor(0.2f);
    ASSERT_TRUE(game.StartLevelFromMap(level));

    const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    const float silver = 60.0f * task.GetSilverMinutes() + task.GetSilverSeconds();
    ScriptedPlayer player(game);
    ASSERT_TRUE(player.PlayToGoals(silver)) << "at " << task.GetTime() << " s of " << silver;
    auto* results = dynamic_cast<LevelStatisticsWindow*>(game.GetMain()->GetWindowManager()->GetWindow(2));
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(game.WaitUntil([&] { return results->IsCountingDone(); }, 200));
    EXPECT_NE(results->GetMedal(), LevelStatisticsWindow::kNoMedal);
    ASSERT_TRUE(game.ClickElement("LEV_STAT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    EXPECT_EQ(info.GetFirstFieldU16(), level);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, ScriptedLevel, ::testing::Values(1, 2, 3, 4, 5));
