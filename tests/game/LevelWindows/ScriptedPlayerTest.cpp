// End to end on the shipped content, tips off: a scripted player, the test crew standing in for the
// gardeners and the game's own customers buying, plays the first three levels in turn from the map and wins
// each within its silver time; the map then lets the next one start. Levels 4 and 5 (the juicer and its
// worker) join once the helpers are in the game.

#include <gtest/gtest.h>

#include "Game/GameInfo.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Main.h"
#include "ScriptedPlayer.h"
#include "TestCrew.h"
#include "WindowManager.h"

TEST(ScriptedPlayer, WinsTheFirstLevelsInTurnWithinTheirSilverTimes)
{
    TestCrew crew(0.5f, TestCrew::kRealCustomers);
    GameDriver::Options options;
    options.frameTime = 0.1f;
    GameDriver game(options);
    ASSERT_TRUE(game.StartFirstLevel(1));
    for (uint16_t level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        if (level > 1)
            ASSERT_TRUE(game.StartLevelFromMap(level));
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        ASSERT_EQ(task.GetLevelNumber(), level);
        const float silver = 60.0f * task.GetSilverMinutes() + task.GetSilverSeconds();
        ScriptedPlayer player(game);
        ASSERT_TRUE(player.PlayToGoals(silver)) << "at " << task.GetTime() << " s of " << silver;
        auto* results = dynamic_cast<LevelStatisticsWindow*>(game.GetMain()->GetWindowManager()->GetWindow(2));
        ASSERT_NE(results, nullptr);
        ASSERT_TRUE(game.WaitUntil([&] { return results->IsCountingDone(); }, 200));
        EXPECT_NE(results->GetMedal(), LevelStatisticsWindow::kNoMedal);
        ASSERT_TRUE(game.ClickElement("LEV_STAT_OK_BUTTON"));
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
        EXPECT_EQ(GameInfo::GetSingletonPtr()->GetFirstFieldU16(), level);
    }
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

