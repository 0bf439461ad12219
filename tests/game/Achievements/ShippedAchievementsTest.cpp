#include <gtest/gtest.h>

#include "File/LocaleManager.h"
#include "GameDriver.h"
#include "GUI/AchievementSystem.h"
#include "Main.h"

// The achievements in the running game on the shipped content: read behind the start-up progress screen,
// and a player's won achievement still hers when the game starts again.

TEST(ShippedAchievements, FifteenAreDefinedWithTheirTextsAndAWonOneLastsIntoTheNextRun)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu("Wren"));
    AchievementSystem* achievements = game.GetMain()->GetAchievementSystem();
    ASSERT_NE(achievements, nullptr);
    ASSERT_EQ(achievements->GetAchievementsData().size(), 15u);
    uint32_t expectedId = 0;
    for (const auto& [id, record] : achievements->GetAchievementsData()) {
        EXPECT_EQ(id, expectedId++);
        EXPECT_FALSE(Corvane::_GetLocaleManager()->getStringByNameAsUtf16(record->GetHeader()).empty()) << id;
        EXPECT_FALSE(Corvane::_GetLocaleManager()->getStringByNameAsUtf16(record->GetDescription()).empty()) << id;
        EXPECT_GT(record->GetMaxProgress(), 0u) << id;
        EXPECT_EQ(record->GetState(), 0u) << id;
    }

    // Carrots sold to the goal.
    AchievementRecord& carrots = *achievements->GetAchievement(7);
    EXPECT_TRUE(achievements->AddProgress(7, carrots.GetMaxProgress()));
    EXPECT_EQ(game.Quit(), 0);

    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.SkipSplash());
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    achievements = game.GetMain()->GetAchievementSystem();
    EXPECT_TRUE(achievements->GetAchievement(7)->IsWon());
    EXPECT_EQ(achievements->GetPrizeTotal(), achievements->GetAchievement(7)->GetPrize());
    EXPECT_FALSE(achievements->GetAchievement(8)->IsWon());
    EXPECT_EQ(achievements->GetWonCounter(), 0u);
    EXPECT_EQ(game.Asserts().Count(), 0u);
    EXPECT_EQ(game.Quit(), 0);
}
