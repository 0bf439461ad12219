// The player's purse between levels grows only by the bonuses of the levels won, and a won level played
// again pays them again: a player short of the money for an upgrade the map asks plays an earlier level
// once more and then buys it. Set up as a player who won levels 1 to 7, the seventh past its silver time
// (her purse 105, what those bonuses leave after the shop's requirements of levels 3 to 7), level 6
// replayed from the map by the scripted player, with the fixed seed.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/CostRecord.h"
#include "Game/GameInfo.h"
#include "Game/LevelTables.h"
#include "Game/TableCost.h"
#include "GUI/MapShopGui.h"
#include "GameDriver.h"
#include "Main.h"
#include "Map.h"
#include "PlayByClicks.h"
#include "Profile.h"

namespace {

constexpr uint8_t kTomatoPress = 34;

} // namespace

TEST(ShortPurse, AWonLevelPlayedAgainPaysItsBonusesAgainAndTheShopThenSellsWhatTheMapAsks)
{
    GameDriver game(PlayByClicks::Headless());
    ASSERT_TRUE(game.StartToMainMenu());
    ProfileManager::GetSingletonPtr()->SelectProfile(0);
    auto* map = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(PlayByClicks::OwnWhatTheLevelsAsk(*map, 7));
    GameInfo& info = *GameInfo::GetSingletonPtr();
    info.SetReachedLevel(7);
    // Levels 1 to 6 won within their silver times, level 7 past it.
    for (uint32_t i = 0; i < 7; ++i)
        info.GetLevelResults()[i] = i < 6 ? LEVEL_PASS_SILVER : LEVEL_PASS_NONE;
    info.SetMoney(105);
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    game.StepFor(0.5f);
    game.AnswerRewards();

    // Level 8 asks for the tomato press's first upgrade, which the purse does not pay.
    ASSERT_EQ(map->GetButton(7).GetState(), MapButton::NeedsUpgrades);
    MapShopGui& shop = *map->GetShop();
    const uint32_t price = shop.GetPrice(MapShopGui::GetSlotOfObject(kTomatoPress));
    ASSERT_GT(price, 105u);
    EXPECT_EQ(PlayByClicks::ShopLevel(kTomatoPress), 0u);

    // Level 6 again, won: its finish bonus and the medal's are paid again; the reached level stays.
    // Its button, won, starts it as a player clicks it (not as the developers' switch opens a level).
    ASSERT_EQ(map->GetButton(5).GetState(), MapButton::Silver);
    ASSERT_TRUE(game.StartLevelFromMap(6));
    ASSERT_TRUE(PlayByClicks::WinToMap(game)) << "level 6 again";
    const LevelStar& star = *GetLevelStar(6);
    const int32_t paid = info.GetMoney() - 105;
    EXPECT_TRUE(paid == int32_t(star.a) || paid == int32_t(star.a + star.b) || paid == int32_t(star.a + star.c))
        << "paid " << paid;
    EXPECT_GE(info.GetMoney(), int32_t(price)) << "level 6 won without a medal";
    EXPECT_EQ(info.GetFirstFieldU16(), 7);

    // Now the shop sells the upgrade for its price and level 8 opens.
    const int32_t before = info.GetMoney();
    ASSERT_TRUE(PlayByClicks::BuyWhatTheLevelNeeds(game, *map, 8, "short_purse_shop"));
    EXPECT_EQ(PlayByClicks::ShopLevel(kTomatoPress), 1u);
    EXPECT_EQ(info.GetMoney(), before - int32_t(price));
    EXPECT_EQ(map->GetButton(7).GetState(), MapButton::Open);

    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
