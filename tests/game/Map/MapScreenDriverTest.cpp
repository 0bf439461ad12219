// The level map in the running game: a story level that needs the rope, bought in the shop and then started
// with its clip; the developer's key winning the all-gold reward; the map, the pop-up and the achievements
// window kept as pictures.
#include <gtest/gtest.h>

#include "GUI/AchievementSystem.h"
#include "GUI/MapShopGui.h"
#include "GUI/StartNewLevelGui.h"
#include "Game/GameInfo.h"
#include "GameDriver.h"
#include "Main.h"
#include "Map.h"
#include "Profile.h"
#include "WindowManager.h"

namespace {

bool Greenish(uint32_t c)
{
    const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    return g > 90 && g > r + 15 && g > b + 15;
}

bool Bluish(uint32_t c)
{
    const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    return b > 120 && b > r + 30;
}

void ClickButton(GameDriver& game, uint16_t level)
{
    const Corvane::Rect button = Map::GetLevelPlate(level);
    game.Click((button.left + button.right) / 2.0f, (button.top + button.bottom) / 2.0f);
    game.StepFor(0.1f);
}

} // namespace

TEST(MapScreenPlayed, TheRopeBoughtForLevelThreeThenItsClipAndTheRewardsOverTheMap)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu());
    ProfileManager::GetSingletonPtr()->SelectProfile(0);
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    Map* map = dynamic_cast<Map*>(Main::GetSingletonPtr()->GetByName("Map"));
    ASSERT_NE(map, nullptr);
    // A player who has won the first two levels and has money to spend.
    GameInfo& info = *GameInfo::GetSingletonPtr();
    info.SetReachedLevel(2);
    info.SetLevelResult(0, LEVEL_PASS_GOLD);
    info.SetLevelResult(1, LEVEL_PASS_NONE);
    info.SetMoney(5000);
    map->SetStartHintSeen(1);
    map->Init();
    game.StepFor(1.0f);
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
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
