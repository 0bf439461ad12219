// The level map in the running game: a story level that needs the rope, bought in the shop, then asked for
// with its clip, which plays before the level; the developer's key winning the all-gold reward; the map, the
// pop-up and the achievements window kept as pictures; the twentieth level won bringing the rivals' board.
#include <gtest/gtest.h>

#include "GUI/AchievementSystem.h"
#include "GUI/CompeteBoard.h"
#include "GUI/CompeteBoardItem.h"
#include "GUI/FlyBody.h"
#include "GUI/ProgressBoardList.h"
#include "GUI/MapShopGui.h"
#include "GUI/ScriptMoview.h"
#include "GUI/StartNewLevelGui.h"
#include "Game/EducationManager.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Main.h"
#include "Util/HintManager.h"
#include "Map.h"
#include "PlayByClicks.h"
#include "WindowManager.h"

using PlayByClicks::MapAfterTwoLevels;

namespace {

bool Greenish(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.g > 90 && c.g > c.r + 15 && c.g > c.b + 15;
}

bool Bluish(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.b > 120 && c.b > c.r + 30;
}

void ClickButton(GameDriver& game, uint16_t level)
{
    game.ClickMiddle(Map::GetLevelPlate(level));
    game.StepFor(0.1f);
}

} // namespace

TEST(MapScreenPlayed, TheRopeBoughtForLevelThreeThenItsClipAndTheRewardsOverTheMap)
{
    GameDriver game;
    // A player who has won the first two levels and has money to spend.
    Map* map = MapAfterTwoLevels(game, 5000);
    ASSERT_NE(map, nullptr);
    // The shop's tip comes after its delay of two seconds (the start hint, due first, restarts it once) and
    // fades in.
    HintManager& hints = *game.GetMain()->GetHintManager();
    ASSERT_TRUE(game.WaitUntil([&] { return hints.IsCurrent("_shintEdu_1"); }, 360));
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("map").empty());
    // The meadow, the water and the buttons of the first two levels, won.
    EXPECT_GT(game.CountPixels(Corvane::Rect(0, 120, 1024, 768), Greenish), 200000);
    EXPECT_GT(game.CountPixels(Corvane::Rect(48, 402, 408, 496), Bluish), 5000);
    EXPECT_EQ(map->GetButton(0).GetState(), MapButton::Gold);
    EXPECT_EQ(map->GetButton(1).GetState(), MapButton::Passed);
    ASSERT_EQ(map->GetButton(2).GetState(), MapButton::NeedsUpgrades);

    // Level 3 lacks the rope: the shop. Bought, OK, and the same button asks with the second clip.
    ClickButton(game, 3);
    MapShopGui* shop = map->GetShop();
    ASSERT_TRUE(shop->IsEnabled());
    // Its tip points at the rope (it holds nothing up: the purchase ends it).
    EXPECT_EQ(game.GetMain()->GetEducationManager()->GetScript(), "Educationshop.lua");
    const MapShopItem& rope = shop->GetItem(20);
    game.Click(rope.mPos.x + 38 + 36, rope.mPos.y + 108 + 18);
    game.StepFor(0.2f);
    EXPECT_EQ(rope.mPoints, 1);
    ASSERT_TRUE(game.ClickElement("MAP_SHOP_OK"));
    game.StepFor(0.3f);
    ASSERT_FALSE(shop->IsEnabled());
    EXPECT_EQ(map->GetButton(2).GetState(), MapButton::Open);
    ClickButton(game, 3);
    ASSERT_TRUE(game.WaitForWindow(12));
    auto* start = dynamic_cast<StartNewLevelGui*>(Main::GetSingletonPtr()->GetWindowManager()->GetWindow(12));
    EXPECT_EQ(start->GetClipNumber(), 2);
    EXPECT_EQ(start->GetLevelIndex(), 2);
    ASSERT_TRUE(game.ClickElement("STARTNEW_CANCEL"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));

    // F5 wins every level's gold at once: the pop-up announces it over the map.
    game.PressKey(0x74);
    ASSERT_TRUE(game.WaitForWindow(7));
    EXPECT_EQ(gAllLevelsOpen, 1);
    game.StepFor(3.0f);
    ASSERT_FALSE(game.Screenshot("reward_popup").empty());
    EXPECT_TRUE(AchievementSystem::GetSingletonPtr()->GetAchievement(12)->IsWon());
    ASSERT_TRUE(game.ClickElement("REWARD_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));

    Main::GetSingletonPtr()->ShowWindow(6);
    game.StepFor(1.0f);
    ASSERT_FALSE(game.Screenshot("achievements").empty());
    ASSERT_TRUE(game.ClickElement("ACHIEV_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.PressKey(0x74);
    game.Step();
    EXPECT_EQ(gAllLevelsOpen, 0);

    // Yes to level 3 plays its clip first; its Skip leads to the level and its briefing.
    ClickButton(game, 3);
    ASSERT_TRUE(game.WaitForWindow(12));
    EXPECT_EQ(start->GetClipNumber(), 2);
    ASSERT_TRUE(game.ClickElement("STARTNEW_OK"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips));
    ASSERT_NE(ScriptMoview::GetSingletonPtr(), nullptr);
    EXPECT_EQ(ScriptMoview::GetSingletonPtr()->GetClipNumber(), 2);
    game.StepFor(0.5f);
    ASSERT_TRUE(game.ClickElement("CLIP_SKIP_BUTTON"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kGame));
    ASSERT_TRUE(game.WaitForWindow(1));
    EXPECT_EQ(LevelTaskInfo::GetSingletonPtr()->GetLevelNumber(), 3);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

TEST(MapScreenPlayed, TheTwentiethLevelWonBringsTheRivalsBoardEachRowAdvancedOnce)
{
    GameDriver::Options options;
    options.frameTime = 0.05f;
    GameDriver game(options);
    ASSERT_TRUE(game.StartToMap());
    Map* map = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
    ASSERT_NE(map, nullptr);
    // The map's four butterflies, each with somewhere to fly.
    ASSERT_EQ(map->GetButterflies().GetCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_GE(map->GetButterflies().GetCreature(i).GetPath().size(), 2u) << i;

    // A player who has won the first nineteen levels.
    GameInfo& info = *GameInfo::GetSingletonPtr();
    info.SetReachedLevel(19);
    for (uint16_t level = 0; level < 19; ++level)
        info.SetLevelResult(level, level % 2 ? LEVEL_PASS_SILVER : LEVEL_PASS_GOLD);
    ProgressBoardList& boards = map->GetProgressBoards();
    CompeteBoard& rivals = boards.GetCompeteBoard();
    ASSERT_EQ(rivals.GetRowCount(), 5u);
    for (size_t i = 0; i < rivals.GetRowCount(); ++i)
        ASSERT_EQ(rivals.GetRow(i).mProgress, CompeteBoardItem::kStartProgress) << i;

    Game::GetSingletonPtr()->StartLevel(20);
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kGame));
    game.GetMain()->ShowWindow(GameDriver::kNoWindow); // the briefing
    game.StepFor(0.5f);
    LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    for (uint16_t k = 0; k < task.GetGoalCount(); ++k)
        task.ProgressTask(task.GetGoal(k)->type, task.GetGoal(k)->target);
    ASSERT_TRUE(game.WaitForWindow(Level::kStatisticsWindow, 100));
    // The first OK shows the whole count, the second leaves for the map.
    for (int press = 0; press < 4 && game.CurrentScreen() != GameDriver::kMap; ++press) {
        game.ClickElement("LEV_STAT_OK_BUTTON");
        game.StepFor(0.3f);
    }
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    EXPECT_EQ(info.GetFirstFieldU16(), 20);
    EXPECT_EQ(boards.GetCurrent(), 0);
    ASSERT_EQ(rivals.GetRowCount(), 5u);
    for (size_t i = 0; i < rivals.GetRowCount(); ++i) {
        const CompeteBoardItem& row = rivals.GetRow(i);
        EXPECT_FLOAT_EQ(row.mProgress, CompeteBoardItem::kStartProgress + row.mSpeed) << row.mId;
    }
    game.StepFor(1.0f);
    EXPECT_EQ(map->GetButton(18).GetState(), MapButton::Gold);
    EXPECT_EQ(map->GetButton(20).GetState(), MapButton::NeedsUpgrades);
    ASSERT_FALSE(game.Screenshot("map_rivals_after_level_20").empty());
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
