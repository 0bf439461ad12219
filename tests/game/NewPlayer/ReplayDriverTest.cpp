// Levels 1 and 2 won by the scripted player, then on the map as it stands: the hints over the won levels
// cover no other button the player can use, and level 2 asked for again is a replay (not "A new level") whose
// newcomer, met the first time, is not introduced again. Won again, then levels 3 and 4 with what they need
// bought in the shop: level 5's hint keeps off the buttons of levels 1 to 4, and a double click on the Shop
// button opens the shop without buying the thief cage under its second click. Pictures: replay_map_hint,
// replay_question, replay_briefing, replay_level5_hint, replay_shop.
#include <gtest/gtest.h>

#include "Game/CostRecord.h"
#include "Game/GameInfo.h"
#include "Game/TableCost.h"
#include "GameDriver.h"
#include "GUI/MapShopGui.h"
#include "Gui/GuiText.h"
#include "Main.h"
#include "PlayByClicks.h"
#include "Map.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"
#include "WindowManager.h"

namespace {

constexpr int kBriefing = 1;
constexpr int kStartQuestion = 12;
constexpr int kNewcomer = 14;
constexpr uint8_t kCage = 138;

void ClickMiddle(GameDriver& game, const Corvane::Rect& r)
{
    game.Click((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
}

std::string Caption(GameDriver& game, const std::string& element)
{
    auto* text = dynamic_cast<Corvane::GuiText*>(game.FindElement(element));
    return text ? text->GetCaption() : "(none)";
}

// The other buttons a hint's window lies over, of those the player can click (not locked).
std::vector<uint32_t> CoveredButtons(Map& map, const HintItem& hint, uint32_t own)
{
    const Corvane::Vector2& from = hint.GetWindowPos();
    const Corvane::Vector2& size = hint.GetWindowSize();
    const Corvane::Rect window(from.x, from.y, from.x + size.x, from.y + size.y);
    std::vector<uint32_t> covered;
    for (uint32_t j = 0; j < map.GetButtonCount(); ++j) {
        const MapButton& button = map.GetButton(j);
        const Corvane::Vector2& at = button.GetPos();
        if (j == own || button.GetState() == MapButton::Locked)
            continue;
        if (window.left < at.x + 36.0f && at.x < window.right && window.top < at.y + 44.0f && at.y < window.bottom)
            covered.push_back(j + 1);
    }
    return covered;
}

} // namespace

TEST(Replay, AWonLevelIsPlayedAgainWithoutItsNewcomerAndTheMapKeepsItsButtonsClear)
{
    GameDriver game(PlayByClicks::Headless());
    std::set<int> windows;
    game.OnEachFrame([&] { windows.insert(game.CurrentWindow()); });
    ASSERT_TRUE(game.StartFirstLevel(1));
    ASSERT_TRUE(PlayByClicks::WinToMap(game)) << "level 1";
    Map& map = *dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));

    // Level 2 the first time: a new level, and the newcomer before the briefing.
    ClickMiddle(game, Map::GetLevelPlate(2));
    ASSERT_TRUE(game.WaitForWindow(kStartQuestion));
    game.StepFor(0.5f);
    EXPECT_EQ(Caption(game, "STARTNEW_TITLE_TEXT"), "STARTNEW_TITLE");
    ASSERT_TRUE(game.ClickElement("STARTNEW_OK"));
    ASSERT_TRUE(game.WaitForWindow(kNewcomer));
    ASSERT_TRUE(game.ClickElement("NC_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(kBriefing));
    ASSERT_TRUE(game.ClickElement("TASKLEVEL_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    ASSERT_TRUE(PlayByClicks::WinToMap(game)) << "level 2";
    ASSERT_EQ(GameInfo::GetSingletonPtr()->GetFirstFieldU16(), 2);

    // The hints of the won levels keep off the other buttons that can be clicked.
    HintManager& hints = *game.GetMain()->GetHintManager();
    for (uint32_t level = 1; level <= 2; ++level) {
        game.MoveMouse(map.GetButton(level - 1).GetPos().x + 18.0f, map.GetButton(level - 1).GetPos().y + 25.0f);
        ASSERT_TRUE(game.WaitUntil([&] { return hints.IsCurrent("NormalMapHint"); }, 60)) << level;
        game.StepFor(0.5f);
        const HintItem& hint = *hints.GetByName("NormalMapHint");
        EXPECT_EQ(CoveredButtons(map, hint, level - 1), std::vector<uint32_t>{}) << "level " << level << "'s hint";
        if (level == 2) {
            ASSERT_FALSE(game.Screenshot("replay_map_hint").empty());
        }
        game.MoveMouse(600.0f, 500.0f);
        game.StepFor(0.5f);
    }

    // Level 2 again: played again, and straight to its briefing.
    ClickMiddle(game, Map::GetLevelPlate(2));
    ASSERT_TRUE(game.WaitForWindow(kStartQuestion));
    game.StepFor(0.5f);
    EXPECT_EQ(Caption(game, "STARTNEW_TITLE_TEXT"), "STARTNEW_REPLAY_TITLE");
    EXPECT_EQ(Caption(game, "STARTNEW_QUESTION_TEXT"), "STARTNEW_REPLAY_QUESTION");
    ASSERT_FALSE(game.Screenshot("replay_question").empty());
    windows.clear();
    ASSERT_TRUE(game.ClickElement("STARTNEW_OK"));
    ASSERT_TRUE(game.WaitForWindow(kBriefing));
    EXPECT_EQ(windows.count(kNewcomer), 0u) << "the newcomer was introduced again";
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("replay_briefing").empty());
    ASSERT_TRUE(game.ClickElement("TASKLEVEL_OK_BUTTON"));
    ASSERT_TRUE(PlayByClicks::WinToMap(game)) << "level 2 again";

    // Levels 3 and 4, each after the shop.
    for (uint16_t level = 3; level <= 4; ++level) {
        ASSERT_TRUE(PlayByClicks::BuyWhatTheLevelNeeds(game, map, level)) << level;
        ASSERT_TRUE(game.StartLevelFromMap(level)) << level;
        ASSERT_TRUE(PlayByClicks::WinToMap(game)) << "level " << level;
    }
    ASSERT_EQ(GameInfo::GetSingletonPtr()->GetFirstFieldU16(), 4);
    ASSERT_EQ(map.GetButton(4).GetState(), MapButton::NeedsUpgrades);
    // Level 5 lacks an upgrade: its hint shows unasked, clear of the four won buttons.
    game.MoveMouse(600.0f, 500.0f);
    ASSERT_TRUE(game.WaitUntil([&] { return hints.IsCurrent("BuyStuffMapHintCross1"); }, 60));
    game.StepFor(0.5f);
    EXPECT_EQ(CoveredButtons(map, *hints.GetByName("BuyStuffMapHintCross1"), 4), std::vector<uint32_t>{});
    ASSERT_FALSE(game.Screenshot("replay_level5_hint").empty());

    // A double click on Shop: the shop opens, the cage's price button under the second click buys nothing.
    const int32_t money = GameInfo::GetSingletonPtr()->GetMoney();
    const uint16_t cage = PlayByClicks::ShopLevel(kCage);
    MapShopGui& shop = *map.GetShop();
    ASSERT_GE(money, int32_t(shop.GetPrice(MapShopGui::GetSlotOfObject(kCage))));
    const Corvane::Rect shopButton = game.ElementArea("MAP_SHOP");
    ClickMiddle(game, shopButton);
    ClickMiddle(game, shopButton);
    game.StepFor(0.5f);
    ASSERT_TRUE(shop.IsEnabled());
    EXPECT_EQ(PlayByClicks::ShopLevel(kCage), cage);
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetMoney(), money);
    ASSERT_FALSE(game.Screenshot("replay_shop").empty());
    // A click of its own on that button buys the cage's next step.
    ASSERT_TRUE(game.ClickElement("button" + std::to_string(MapShopGui::GetSlotOfObject(kCage))));
    game.StepFor(0.3f);
    EXPECT_EQ(PlayByClicks::ShopLevel(kCage), cage + 1);
    EXPECT_LT(GameInfo::GetSingletonPtr()->GetMoney(), money);
    ASSERT_TRUE(game.ClickElement("MAP_SHOP_OK"));
    ASSERT_TRUE(game.WaitUntil([&] { return !shop.IsEnabled(); }, 30));

    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
