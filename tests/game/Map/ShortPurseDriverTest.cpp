// The player's purse between levels grows only by the bonuses of the levels won, and a won level played
// again pays them again: a player short of the money for an upgrade the map asks plays an earlier level
// once more and then buys it. Set up as a player who won levels 1 to 7, the seventh past its silver time
// (her purse 105, what those bonuses leave after the shop's requirements of levels 3 to 7), level 6
// replayed from the map by the scripted player, with the fixed seed. Where she is stuck, the map's hint
// and the shop's say how to earn the rest.
#include <gtest/gtest.h>

#include <algorithm>

#include "File/LocaleManager.h"
#include "Game/CostRecord.h"
#include "Game/GameInfo.h"
#include "Game/LevelTables.h"
#include "Game/TableCost.h"
#include "GUI/MapShopGui.h"
#include "GUI/MapShopItem.h"
#include "Gui/Text.h"
#include "GameDriver.h"
#include "Main.h"
#include "Map.h"
#include "PlayByClicks.h"
#include "Profile.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"

namespace {

constexpr uint8_t kTomatoPress = 34;

std::u16string Said(const char* name)
{
    return Corvane::LocaleManager::GetSingletonPtr()->getStringByNameAsUtf16(name);
}

// The hint's text element shows the string-table text, within the screen.
void ExpectTold(const HintItem& hint, const char* element, const char* name)
{
    const Corvane::Text* text = hint.GetText(element);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), Said(name)) << element << " does not say " << name;
    const Corvane::Rect frame = hint.GetWindowRect();
    EXPECT_TRUE(frame.left >= 0.0f && frame.top >= 0.0f && frame.right <= 1024.0f && frame.bottom <= 768.0f);
}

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

    // Where she is stuck she is told how to earn the rest: the map's requirement hint, and the shop's hint
    // over the grey price; the shop's figure says it is the money to spend.
    HintManager& hints = *game.GetMain()->GetHintManager();
    ASSERT_TRUE(game.WaitUntil([&] { return hints.IsCurrent("BuyStuffMapHintCross1"); }, 120));
    ASSERT_FALSE(game.Screenshot("short_purse_map_hint").empty());
    ExpectTold(*hints.GetByName("BuyStuffMapHintCross1"), "needs", "HINT_MAP_EARN");
    ASSERT_TRUE(game.ClickElement("MAP_SHOP"));
    const MapShopItem& press = shop.GetItem(MapShopGui::GetSlotOfObject(kTomatoPress));
    ASSERT_EQ(press.mState, MapShopItem::kUnaffordable);
    game.MoveMouse(press.mPos.x + 75.0f, press.mPos.y + 40.0f);
    const std::string pressHint = shop.GetHintName(MapShopGui::GetSlotOfObject(kTomatoPress));
    ASSERT_TRUE(game.WaitUntil([&] { return hints.IsCurrent(pressHint); }, 120));
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("short_purse_shop_hint").empty());
    ExpectTold(*hints.GetByName(pressHint), "text", "SHOP_HINT_EARN");
    EXPECT_EQ(Said("SHOP_MONEY"), u"Money to spend:");
    ASSERT_TRUE(game.ClickElement("MAP_SHOP_OK"));
    ASSERT_TRUE(game.WaitUntil([&] { return !shop.IsEnabled(); }, 120));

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

// Right after level 2 the rope that level 3 needs costs more than the first two levels' bonuses leave: the
// map's tip over the shop says how to earn the rest, and the corner board's figure is the savings goal, not
// the money to spend. With the rope's price in the purse the tip asks only for the purchase.
TEST(ShortPurse, AfterTheSecondLevelTheMapsTipSaysHowToEarnTheRope)
{
    GameDriver game;
    Map* map = PlayByClicks::MapAfterTwoLevels(game, 55);
    ASSERT_NE(map, nullptr);
    HintManager& hints = *game.GetMain()->GetHintManager();
    game.StepFor(0.5f);
    game.AnswerRewards();
    ASSERT_TRUE(game.WaitUntil([&] { return hints.IsCurrent("_shintEdu_1"); }, 360))
        << "window " << game.CurrentWindow() << ", hint " << hints.GetCurrentName();
    game.StepFor(1.0f);
    ASSERT_FALSE(game.Screenshot("short_purse_rope_tip").empty());
    ExpectTold(*hints.GetByName("_shintEdu_1"), "text", "HINT_MAP_SHOP_EARN");
    EXPECT_EQ(Said("WRENNA_PROGRESS_TITLE"), u"Savings goal");

    GameInfo::GetSingletonPtr()->SetMoney(80);
    game.StepFor(0.5f);
    EXPECT_TRUE(hints.IsCurrent("_shintEdu_1"));
    EXPECT_TRUE(hints.GetByName("_shintEdu_1")->GetText("text")->GetText().empty());
    EXPECT_EQ(game.Quit(), 0);
}
