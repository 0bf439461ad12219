// A new player's first hour, tips on as the game starts them, from an empty data folder: the first start
// and her name, the opening clip, then levels 1 to 7 won by the scripted player looking at the level once
// every two seconds, as a player new to it does, while every tip is answered as its text asks, and between
// levels 2 and 3 the map shop opened by level 3's button under its tip, the rope bought through the tip's
// own flow. Pictures: newplayer_<tip> for each tip as it first shows, newplayer_clip, newplayer_shop_tip,
// newplayer_level<n>_won.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "GUI/MapShopGui.h"
#include "Game/EducationManager.h"
#include "Game/GameInfo.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "GameDriver.h"
#include "LevelProgression.h"
#include "Gui/GuiContainer.h"
#include "Main.h"
#include "Map.h"
#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Game/Level.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"
#include "PlayByClicks.h"
#include "ScriptedPlayer.h"
#include "TipFollower.h"
#include "WindowManager.h"

namespace {

constexpr int kBriefing = 1;
constexpr int kResults = 2;
// Long enough for any of the first levels with the tips' pauses.
constexpr float kLevelLimit = 1200.0f;
// A new player looks at the level once every two seconds: the scripted player's turn, and the rest waited.
constexpr float kLookEvery = 2.0f;
constexpr float kPlayerTurn = 0.5f;
// How far off what it names an arrow's point may be.
constexpr float kArrowReach = 24.0f;

// Plays the level in play to its goals with the tips answered, then its results' OK: true on the map.
bool WinLevel(GameDriver& game, TipFollower& tips, uint16_t level)
{
    ScriptedPlayer player(game);
    player.OnEachTurn([&] {
        game.StepFor(kLookEvery - kPlayerTurn);
        for (int n = 0; n < 8 && tips.Act(); ++n) {
        }
    });
    if (!player.PlayToGoals(kLevelLimit)) {
        std::string seen;
        for (const std::string& tip : tips.Seen())
            seen += tip + " ";
        ADD_FAILURE() << "level " << level << " not won at " << LevelTaskInfo::GetSingletonPtr()->GetTime()
                      << " s, window " << game.CurrentWindow() << ", tip shown '" << tips.ShownTip() << "', tips seen: " << seen;
        game.Screenshot("newplayer_level" + std::to_string(level) + "_lost");
        return false;
    }
    auto* results = dynamic_cast<LevelStatisticsWindow*>(game.GetMain()->GetWindowManager()->GetWindow(kResults));
    if (!results || !game.WaitUntil([&] { return results->IsCountingDone(); }, 300))
        return false;
    game.Screenshot("newplayer_level" + std::to_string(level) + "_won");
    if (!game.ClickElement("LEV_STAT_OK_BUTTON") || !game.WaitForScreen(GameDriver::kMap))
        return false;
    game.StepFor(0.5f);
    game.AnswerRewards();
    // The level's tips went with it.
    const std::string left = game.GetMain()->GetHintManager()->GetCurrentName();
    EXPECT_TRUE(left.rfind("Edu", 0) != 0) << "level " << level << "'s tip " << left << " is still up on the map";
    return true;
}

Corvane::Rect Grown(const Corvane::Rect& r, float by)
{
    return Corvane::Rect(r.left - by, r.top - by, r.right + by, r.bottom + by);
}

Entity* ObjectOfType(uint8_t type)
{
    Level* level = Level::GetSingletonPtr();
    return level ? level->GetEntityManager()->GetByType(type) : nullptr;
}

// What a tip names, where it is at the moment the tip shows: an object's hit area, a shown element's, the
// helper's tab; empty for a note that points at nothing, or what the walk cannot find.
Corvane::Rect TargetOf(GameDriver& game, const std::string& tip)
{
    static const std::map<std::string, uint8_t> objects = {
        {"Edu1Bed", 5}, {"Edu2BuyBed", 5}, {"Edu2Click", 5}, {"Edu1Store", 10}, {"Edu2Well", 14}, {"Edu4Juicer", 30}};
    static const std::map<std::string, std::string> elements = {
        {"Edu1Order", "GARDEN_TASK1"}, {"Edu2Order", "GARDEN_TASK1"}, {"Edu2Buy", "TABGARDEN_BUY"},
        {"Edu2Draw", "WAT_TASK1"}, {"Edu2Water", "WAT_TASK1"}, {"Edu3BuyRope", "TABROPE_BUY"},
        {"Edu4Buy", "TABBUILDING_BUY"}, {"Edu4Order", "BUILDING_TASK1"}, {"Edu2Earn", "Money_Text"},
        {"Edu2Wait", "Money_Text"}, {"_shopEdu_1", "button20"}};
    if (const auto object = objects.find(tip); object != objects.end()) {
        Entity* entity = ObjectOfType(object->second);
        return entity ? entity->GetHitRect() : Corvane::Rect();
    }
    if (const auto element = elements.find(tip); element != elements.end()) {
        if (tip == "_shopEdu_1") {
            // The rope's slot, its picture and its price button.
            const MapShopItem& rope = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"))->GetShop()->GetItem(MapShopGui::kRopeSlot);
            return Corvane::Rect(rope.mPos.x, rope.mPos.y, rope.mPos.x + 148.0f, rope.mPos.y + 148.0f);
        }
        return game.ElementArea(element->second);
    }
    if (tip == "Edu2Gardener")
        return Corvane::Rect(188, 635, 360, 675);
    if (tip == "Edu3Rope") {
        auto* rope = dynamic_cast<EntityRope*>(ObjectOfType(EntityRope::kType));
        if (!rope || rope->GetTables().empty())
            return Corvane::Rect();
        const EntityRope::RopeTable& sign = rope->GetTables()[0];
        return Corvane::Rect(sign.x, sign.y, sign.x + 64.0f, sign.y + 64.0f);
    }
    return Corvane::Rect();
}

// The tip's arrow points at what the tip names, within the arrow's reach.
void ExpectPointsAtItsTarget(GameDriver& game, const std::string& tip)
{
    const HintItem* item = game.GetMain()->GetHintManager()->GetByName(tip);
    ASSERT_NE(item, nullptr) << tip;
    const Corvane::Rect target = TargetOf(game, tip);
    if (target.right <= target.left)
        return;
    EXPECT_TRUE(item->HasArrow()) << tip << " has no arrow";
    const Corvane::Vector2 at = item->GetPoint();
    EXPECT_TRUE(Grown(target, kArrowReach).Contains(at.x, at.y))
        << tip << " points at (" << at.x << ", " << at.y << "), what it names is at (" << target.left << ", "
        << target.top << ")-(" << target.right << ", " << target.bottom << ")";
}

} // namespace

TEST(NewPlayerWalk, FromTheFirstStartThroughLevelsOneToSevenAtASlowPaceWithEveryTipAnswered)
{
    GameDriver::Options options;
    options.frameTime = 0.1f;
    options.tips = true;
    GameDriver game(options);
    ASSERT_TRUE(game.StartToMainMenu("Wrenna"));
    EducationManager& tutorial = *game.GetMain()->GetEducationManager();
    ASSERT_EQ(tutorial.IsEnabled(), 1);
    TipFollower tips(game);
    tips.SetScreenshots("newplayer_");
    tips.OnNewTip([&](const std::string& tip) { ExpectPointsAtItsTarget(game, tip); });

    // Play: the opening clip, then level 1 and its briefing.
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips, 10));
    game.StepFor(3.0f);
    ASSERT_FALSE(game.Screenshot("newplayer_clip").empty());
    ASSERT_TRUE(game.ClickElement("CLIP_SKIP_BUTTON"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kGame, 600));
    ASSERT_TRUE(game.WaitForWindow(kBriefing));
    ASSERT_TRUE(game.ClickElement("TASKLEVEL_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    ASSERT_TRUE(WinLevel(game, tips, 1)) << "level 1, tips seen: " << tips.Seen().size();

    ASSERT_TRUE(game.StartLevelFromMap(2));
    ASSERT_TRUE(WinLevel(game, tips, 2)) << "level 2";
    GameInfo& info = *GameInfo::GetSingletonPtr();
    EXPECT_EQ(info.GetFirstFieldU16(), 2);

    // Level 3 needs the rope: its button opens the shop under the shop's tip.
    Map* map = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetButton(2).GetState(), MapButton::NeedsUpgrades);
    const Corvane::Rect plate = Map::GetLevelPlate(3);
    game.Click((plate.left + plate.right) / 2.0f, (plate.top + plate.bottom) / 2.0f);
    MapShopGui* shop = map->GetShop();
    ASSERT_TRUE(game.WaitUntil([&] { return shop->IsEnabled(); }, 60));
    ASSERT_TRUE(game.WaitUntil([&] { return tips.ShownTip() == "_shopEdu_1"; }, 60));
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("newplayer_shop_tip").empty());
    // "Click here, then buy it with its button."
    ASSERT_TRUE(tips.Act());
    ASSERT_TRUE(game.WaitUntil([&] { return !shop->GetGui()->IsDisabled(); }, 30));
    ASSERT_TRUE(game.ClickElement("button20"));
    game.StepFor(0.3f);
    EXPECT_EQ(shop->GetItem(MapShopGui::kRopeSlot).mPoints, 1);
    ASSERT_TRUE(game.ClickElement("MAP_SHOP_OK"));
    ASSERT_TRUE(game.WaitUntil([&] { return !shop->IsEnabled(); }, 30));
    ASSERT_EQ(map->GetButton(2).GetState(), MapButton::Open);
    ASSERT_TRUE(game.StartLevelFromMap(3));
    EXPECT_EQ(LevelTaskInfo::GetSingletonPtr()->GetLevelNumber(), 3);
    ASSERT_TRUE(WinLevel(game, tips, 3)) << "level 3";

    // What the map shop asks before each level, from what the player owns now.
    const TestSupport::LevelProgression road(map->GetMapSettings(), *TableCost::GetSingletonPtr());
    std::string replays;
    for (uint16_t level = 4; level <= 7; ++level) {
        // A player short of what the shop asks plays the last level again for its bonus, as the map lets her.
        const uint64_t price = road.GetShopSpending(level - 1u) - road.GetShopSpending(level - 2u);
        for (int again = 0; uint64_t(info.GetMoney()) < price && again < 3; ++again) {
            replays += std::to_string(level - 1) + " ";
            ASSERT_TRUE(game.StartLevelFromMap(uint16_t(level - 1)));
            ASSERT_TRUE(WinLevel(game, tips, uint16_t(level - 1))) << "level " << level - 1 << " again";
        }
        ASSERT_TRUE(PlayByClicks::BuyWhatTheLevelNeeds(game, *map, level, "newplayer_shop_level" + std::to_string(level)));
        ASSERT_TRUE(game.StartLevelFromMap(level));
        ASSERT_TRUE(WinLevel(game, tips, level)) << "level " << level;
        EXPECT_EQ(info.GetFirstFieldU16(), level);
    }

    // Every tip of the levels and the shop's showed and was answered. The storehouse tip is not among
    // them: it waits its delay after the carrot is stored, and the scripted player opens the storehouse at
    // its next look, which is what the tip asks, so it has nothing left to say.
    for (const char* tip : {"Edu1Welcome", "Edu1Bed", "Edu1Order", "Edu1Shelves", "Edu1Customer",
                            "Edu1Money", "Edu2BuyBed", "Edu2Buy", "Edu2Order", "Edu2Gardener", "Edu2Well", "_shopEdu_1",
                            "Edu3Rope", "Edu3BuyRope", "Edu4Juicer", "Edu4Buy", "Edu4Order"})
        EXPECT_NE(std::find(tips.Seen().begin(), tips.Seen().end(), tip), tips.Seen().end()) << tip << " never showed";
    std::string seen, lingered;
    for (const std::string& tip : tips.Seen())
        seen += tip + " ";
    for (const std::string& tip : tips.Lingered())
        lingered += tip + " ";
    EXPECT_TRUE(tips.Lingered().empty()) << "still shown a second after they were answered: " << lingered;
    RecordProperty("tips", seen);
    RecordProperty("replays", replays);
    std::printf("tips seen: %s\nlevels played again for the shop: %s\n", seen.c_str(), replays.c_str());
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
