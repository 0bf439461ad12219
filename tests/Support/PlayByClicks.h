#pragma once
// What end-to-end tests of a level do as a player would: start a shipped level and find its objects, open
// an object's panel page by a click on the object and press one of its buttons, buy a building and its
// helper, count the goods in the storehouse and fill it by the goods key, catch a thief; win the level in play with the scripted player;
// the level map of a player two levels in, and buying in its shop what a level asks for; a level started
// as by a player who won the ones before.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Entity/Entity.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterWell.h"
#include "Entity/Plant.h"
#include "Entity/StoreCellManager.h"
#include "Game/CostRecord.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "GameDriver.h"
#include "LevelProgression.h"
#include "GUI/MapShopGui.h"
#include "Gui/GuiContainer.h"
#include "Main.h"
#include "Map.h"
#include "Pers/Pers.h"
#include "Profile.h"
#include "ScriptedPlayer.h"
#include "WindowManager.h"

namespace PlayByClicks {

// The level's panel pages: its orders, and its worker.
constexpr int32_t kOrdersPage = 0;
constexpr int32_t kWorkerPage = 3;
// A garden's lower part is its beds: its panel opens on a click this far above its middle.
constexpr float kAboveBeds = 30.0f;
// The developers' keys in a level (on unless switched off): money, and a carrot and a tomato into the
// storehouse.
constexpr int kMoneyKey = 'M';
constexpr int kGoodsKey = 'D';

// The first level in play for a new player, then the given one: the level, or null when it did not start.
inline Level* StartLevel(GameDriver& game, uint16_t number)
{
    if (!game.StartFirstLevel() || !Game::GetSingletonPtr())
        return nullptr;
    Game::GetSingletonPtr()->StartLevel(number);
    game.StepFor(0.5f);
    return Level::GetSingletonPtr();
}

// The level's object of that type (by default the class's own), or null when it has none of that class.
template <class T>
T* Find(Level& level, uint8_t type = T::kType)
{
    return dynamic_cast<T*>(level.GetEntityManager()->GetByType(type));
}

// The objects of the level in play (null: none in play).
inline EntityManager* Entities()
{
    Level* level = Level::GetSingletonPtr();
    return level ? level->GetEntityManager() : nullptr;
}

// The level in play's object of the class's own type, or null when no level is in play or it has none.
template <class T>
T* Find()
{
    Level* level = Level::GetSingletonPtr();
    return level ? Find<T>(*level) : nullptr;
}

// The money the level in play holds (0: none in play).
inline uint32_t Money()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task ? task->GetMoney() : 0;
}

// A garden's orders queued and its beds sown.
inline uint32_t GardenLoad(const EntityGarden& garden)
{
    uint32_t crops = garden.GetCount();
    for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed)
        crops += garden.GetBed(bed) && garden.GetBed(bed)->GetType() != 0;
    return crops;
}

// The building of the level in play that makes the product (null: none).
inline EntityBuilding* Maker(uint8_t product)
{
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && GetBuildingProduct(type) == product)
                return building;
    return nullptr;
}

// The garden of the level in play standing on the cell (null: none).
inline EntityGarden* GardenAt(int32_t i, int32_t j)
{
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* garden = dynamic_cast<EntityGarden*>(entity)) {
                int32_t gi = 0, gj = 0;
                garden->GetIJ(gi, gj);
                if (gi == i && gj == j)
                    return garden;
            }
    return nullptr;
}

// Runs the orders waiting at the building will make: an order of k + 1 runs is the task id product + k.
inline int32_t QueuedRuns(const EntityBuilding& building)
{
    int32_t runs = 0;
    for (uint8_t k = 0; k < building.GetCount(); ++k)
        runs += building.GetTask(k) - GetBuildingProduct(building.GetType()) + 1;
    return runs;
}

// The object can rise a step more: the map shop has opened it and it is below its last level.
inline bool HasOpenStep(const Entity& object)
{
    const CostRecord& cost = object.GetCostRecord();
    return object.GetCurrentUpgrade() < cost.GetLevel() && object.GetCurrentUpgrade() < cost.GetMaxLevel();
}

// A building's worker in the level in play carries its product out to the storehouse.
inline bool ProductCarried()
{
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (dynamic_cast<EntityBuilding*>(entity) && entity->GetPers() &&
                entity->GetPers()->GetGoodsCode() == GetBuildingProduct(type))
                return true;
    return false;
}

// Level 4, the first with a juicer (for sale at the start), with the juicer and the storehouse: every
// member null when the level did not start, an object null when the level lacks it.
constexpr uint8_t kJuicer = 30;
struct JuicerLevel {
    Level* level = nullptr;
    EntityBuilding* juicer = nullptr;
    EntityStorehouse* store = nullptr;
};

inline JuicerLevel StartJuicerLevel(GameDriver& game)
{
    JuicerLevel four;
    if (!(four.level = StartLevel(game, 4)))
        return four;
    four.juicer = Find<EntityBuilding>(*four.level, kJuicer);
    four.store = Find<EntityStorehouse>(*four.level);
    return four;
}

// A level's farm yard: what most levels are played with.
struct Yard {
    Level* level = nullptr;
    EntityGarden* garden = nullptr;
    EntityStorehouse* store = nullptr;
    EntityWaterWell* well = nullptr;
};

// The first level in play for a new player, with its yard: every member null when the level did not start,
// an object null when the level lacks it.
inline Yard StartFirstYard(GameDriver& game)
{
    Yard yard;
    if (!game.StartFirstLevel() || !(yard.level = Level::GetSingletonPtr()))
        return yard;
    yard.garden = Find<EntityGarden>(*yard.level);
    yard.store = Find<EntityStorehouse>(*yard.level);
    yard.well = Find<EntityWaterWell>(*yard.level);
    return yard;
}

// The middle of an object's hit area, raised by lift (a garden's lower part is its beds).
inline Corvane::Vector2 Middle(const Corvane::Rect& r, float lift = 0.0f)
{
    return Corvane::Vector2((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f - lift);
}

// Opens the object's panel on the page by a click on it and presses the button: false when the panel
// has no such button to press.
inline bool Press(GameDriver& game, Entity& object, int32_t page, const std::string& button, float lift = 0.0f)
{
    object.SetSelectState(page);
    const Corvane::Vector2 at = Middle(object.GetHitRect(), lift);
    game.Click(at.x, at.y);
    return game.ClickElement(button);
}

// Buys the building (when it is for sale, waiting until it is built) and its helper on its panel (unless
// the level gave it one at work): the helper, null when any click failed.
inline Pers* BuyWithHelper(GameDriver& game, EntityBuilding& building)
{
    if (building.IsForSale()) {
        game.ClickMiddle(building.GetHitRect());
        if (!game.ClickElement("TABBUILDING_BUY") ||
            !game.WaitUntil([&] { return !building.IsUnderConstruction(); }, 200))
            return nullptr;
    }
    if (building.GetPers() && building.GetPers()->IsActive())
        return building.GetPers();
    if (!Press(game, building, kWorkerPage, "CHAR_BUY"))
        return nullptr;
    return building.GetPers();
}

// Clicks the character's figure where the field shows, as he stands now: his middle, else his head, feet
// or sides (the top bar or the panel may hide a part; with PlayerClicks::sTargetTakesTheClick, someone in
// front of him too). False when no part of him can be clicked: then no click is made.
inline bool ClickCharacter(GameDriver& game, Pers& pers)
{
    static const Corvane::Vector2 kParts[] = {Corvane::Vector2(0.0f, -20.0f), Corvane::Vector2(0.0f, -48.0f),
                                              Corvane::Vector2(0.0f, 12.0f), Corvane::Vector2(-20.0f, -30.0f),
                                              Corvane::Vector2(20.0f, -30.0f)};
    for (const Corvane::Vector2& part : kParts) {
        const Corvane::Vector2 at = pers.RootPosition() + part;
        if (!pers.IsActive())
            return false;
        if (game.ClickOnField(at.x, at.y, PlayerClicks::Aimed([&](const ClickTaker& taker) { return taker.object == &pers; })))
            return true;
    }
    return false;
}

// Clicks where the thief stands (he may walk on between clicks) until the cage shuts on him, at most
// clicks times: true when he was caught. While no part of him takes a click (he climbs behind the top bar,
// say) the player waits a frame for him to move clear.
inline bool CatchThief(GameDriver& game, Pers& thief, int clicks)
{
    for (int n = 0; n < clicks && thief.IsActive(); ++n)
        if (!ClickCharacter(game, thief))
            game.Step();
    return !thief.IsActive();
}

// The level in play won by the scripted player and its results answered, with the rewards they bring:
// true back on the map with no window over it.
inline bool WinToMap(GameDriver& game)
{
    constexpr uint8_t kResults = 2;
    ScriptedPlayer player(game);
    if (!player.PlayToGoals(1200.0f))
        return false;
    auto* results = dynamic_cast<LevelStatisticsWindow*>(game.GetMain()->GetWindowManager()->GetWindow(kResults));
    // The count runs some seconds, however short the frames.
    if (!results || !game.WaitUntil([&] { return results->IsCountingDone(); }, 3000))
        return false;
    if (!game.ClickElement("LEV_STAT_OK_BUTTON") || !game.WaitForScreen(GameDriver::kMap))
        return false;
    game.StepFor(0.5f);
    game.AnswerRewards();
    return game.CurrentWindow() == GameDriver::kNoWindow;
}

// The map shop's level of an object type the player owns (0xFFFF: not owned, or no such type).
inline uint16_t ShopLevel(uint8_t id)
{
    CostRecord record;
    return TableCost::GetSingletonPtr()->Find(id, &record) && record.GetFlag() ? record.GetLevel() : 0xFFFF;
}

// The driver as the long tests run it: frames a tenth of a second apart (or frameTime), none drawn but the
// ones a test photographs.
inline GameDriver::Options Headless(float frameTime = 0.1f)
{
    GameDriver::Options options;
    options.frameTime = frameTime;
    options.drawEvery = 0;
    // PLAYER_SEED=n plays under another seed, to see how a level's play spreads over the game's draws.
    if (const char* seed = std::getenv("PLAYER_SEED"))
        options.seed = uint32_t(std::atol(seed));
    return options;
}

// The map shop's records of a player who has bought what the first `levels` levels ask for: each type owned,
// at the highest level any of them asks. A profile set-up, before the play a test watches.
inline bool OwnWhatTheLevelsAsk(const Map& map, uint32_t levels)
{
    TableCost* table = TableCost::GetSingletonPtr();
    const MapSettings& settings = map.GetMapSettings();
    for (uint32_t i = 0; i < levels && i < settings.GetCount(); ++i)
        for (const auto& [id, step] : settings.GetLevel(i).shopItems) {
            CostRecord* record = table ? table->LogItem(uint8_t(id)) : nullptr;
            if (!record)
                return false;
            record->SetFlag(1);
            record->SetLevel(uint16_t(std::max<int32_t>(record->GetLevel(), step)));
        }
    return true;
}

// The profile of a player who has won every level before this one: the reached level, the map shop's
// upgrades the earlier levels asked for as she bought them, and what their silver bonuses leave her. False
// when the map or the cost table is missing.
inline bool SetUpPlayerBefore(GameDriver& game, uint16_t level)
{
    auto* map = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
    TableCost* table = TableCost::GetSingletonPtr();
    if (!map || !table || !OwnWhatTheLevelsAsk(*map, level))
        return false;
    const TestSupport::LevelProgression progression(map->GetMapSettings(), *table);
    GameInfo& info = *GameInfo::GetSingletonPtr();
    info.SetReachedLevel(uint16_t(level - 1));
    const uint32_t index = level - 1u;
    const int64_t purse = int64_t(progression.GetSilverMoney(index)) - int64_t(progression.GetShopSpending(index));
    info.SetMoney(int32_t(std::max<int64_t>(0, purse)));
    return true;
}

// From the start of the game: the main menu of a fresh player, the profile of one who won the levels before,
// the map, the level started and its briefing answered. True once the level runs.
inline bool StartAsWinnerBefore(GameDriver& game, uint16_t level)
{
    if (!game.StartToMainMenu())
        return false;
    ProfileManager::GetSingletonPtr()->SelectProfile(0);
    if (!SetUpPlayerBefore(game, level) || !game.ClickElement("MAINMENU_PLAY") ||
        !game.WaitForScreen(GameDriver::kMap))
        return false;
    game.StepFor(0.2f);
    return game.StartLevelFromMap(level);
}

// The level's button on the map; when the level needs upgrades, the shop it opens, where they are bought by
// their buttons (the shop photographed as `picture` when one is named), and the level's button again once
// the shop is closed: true when the level is open to play.
inline bool BuyWhatTheLevelNeeds(GameDriver& game, Map& map, uint16_t level, const std::string& picture = "")
{
    if (map.GetButton(level - 1u).GetState() != MapButton::NeedsUpgrades)
        return true;
    const Corvane::Rect plate = Map::GetLevelPlate(level);
    game.Click((plate.left + plate.right) / 2.0f, (plate.top + plate.bottom) / 2.0f);
    MapShopGui* shop = map.GetShop();
    if (!game.WaitUntil([&] { return shop->IsEnabled() && !shop->GetGui()->IsDisabled(); }, 60))
        return false;
    TableCost* costs = TableCost::GetSingletonPtr();
    for (const auto& [id, needed] : map.GetMapSettings().GetLevel(level - 1u).shopItems) {
        const uint16_t slot = MapShopGui::GetSlotOfObject(uint8_t(id));
        for (int n = 0; n < 5; ++n) {
            CostRecord record;
            if (costs->Find(uint8_t(id), &record) && record.GetFlag() && int32_t(record.GetLevel()) >= needed)
                break;
            if (!game.ClickElement("button" + std::to_string(slot)))
                return false;
            game.StepFor(0.3f);
        }
    }
    if (!picture.empty())
        game.Screenshot(picture);
    return game.ClickElement("MAP_SHOP_OK") && game.WaitUntil([&] { return !shop->IsEnabled(); }, 30) &&
           map.GetButton(level - 1u).GetState() == MapButton::Open;
}

inline int32_t Stored(EntityStorehouse& store, uint8_t goods)
{
    const auto counts = store.GetCells().CountGoods();
    const auto found = counts.find(goods);
    return found == counts.end() ? 0 : found->second;
}

// From a level in play: the game menu, the map, yes; the level is saved on the way.
inline bool LeaveToMap(GameDriver& game)
{
    constexpr int kGameMenu = 3, kQuestion = 11;
    return game.ClickElement(GamePanel::kMenuButton) && game.WaitForWindow(kGameMenu) &&
           game.ClickElement("GAMEMENU_MAPE_BUTTON") && game.WaitForWindow(kQuestion) && game.ClickElement("YESNO_OK") &&
           game.WaitForScreen(GameDriver::kMap) && game.WaitForWindow(GameDriver::kNoWindow);
}

// From a level in play: the game menu's restart, yes, and OK to the briefing; true once the level runs afresh.
inline bool RestartLevel(GameDriver& game)
{
    return game.ClickElement(GamePanel::kMenuButton) && game.ClickElement("GAMEMENU_RESTART_BUTTON") &&
           game.ClickElement("YESNO_OK") && game.WaitForWindow(1, 600) && game.ClickElement("TASKLEVEL_OK_BUTTON") &&
           game.WaitForWindow(GameDriver::kNoWindow);
}

// OK to the windows a level opens with (its briefing, a newcomer's introduction); true once none is left.
inline bool AnswerOpeningWindows(GameDriver& game)
{
    for (int i = 0; i < 20 && game.CurrentWindow() != GameDriver::kNoWindow; ++i) {
        game.Step(5);
        for (const char* ok : {"NC_OK_BUTTON", "TASKLEVEL_OK_BUTTON"})
            if (game.FindElement(ok))
                game.ClickElement(ok);
    }
    return game.CurrentWindow() == GameDriver::kNoWindow;
}

// From the level map: the level's button, "Go on" with its saved game, and OK to the windows the level opens
// with; true once the level runs.
inline bool ContinueFromMap(GameDriver& game, uint16_t level)
{
    constexpr int kContinueQuestion = 13;
    return game.ClickLevel(level, kContinueQuestion) && game.ClickElement("CONTINUE_OK") &&
           game.WaitForScreen(GameDriver::kGame) && AnswerOpeningWindows(game);
}

// A new player's way up to the level: each level before it won by the scripted player, with what it asks of
// the map shop bought first; true once the level runs.
inline bool WinUpTo(GameDriver& game, uint16_t level)
{
    if (!game.StartFirstLevel(1))
        return false;
    Map* map = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
    for (uint16_t n = 1; n <= level; ++n) {
        if (n > 1 && (!map || !BuyWhatTheLevelNeeds(game, *map, n) || !game.StartLevelFromMap(n)))
            return false;
        if (n < level && !WinToMap(game))
            return false;
    }
    return true;
}

// The level map of a player who has won the first levels (the first with gold), with the money and the
// map's start hint seen. Null when the map did not come.
inline Map* MapAfterLevels(GameDriver& game, uint16_t won, int32_t money)
{
    if (!game.StartToMap())
        return nullptr;
    Map* map = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
    GameInfo* info = GameInfo::GetSingletonPtr();
    if (!map || !info)
        return nullptr;
    info->SetReachedLevel(won);
    for (uint16_t i = 0; i < won; ++i)
        info->SetLevelResult(i, i == 0 ? LEVEL_PASS_GOLD : LEVEL_PASS_NONE);
    info->SetMoney(money);
    map->SetStartHintSeen(1);
    map->Init();
    return map;
}

// The same after two levels: level 3 wants the rope from the map shop.
inline Map* MapAfterTwoLevels(GameDriver& game, int32_t money)
{
    return MapAfterLevels(game, 2, money);
}

// Presses the goods key until every open cell of the storehouse holds something: false when it never
// fills.
inline bool FillStorehouse(GameDriver& game, EntityStorehouse& store)
{
    for (int n = 0; n < 20 && !store.GetCells().IsFull(); ++n)
        game.PressKey(kGoodsKey, "d");
    return store.GetCells().IsFull();
}

// How much of the goods' own icon (40 x 40, as the shop, the storehouse window and the bubbles draw it) the
// last capture shows with its top-left corner at the point.
inline float GoodsShown(const GameDriver& game, uint8_t goods, const Corvane::Vector2& at)
{
    constexpr int kIcon = 40, kColumns = 7;
    const uint32_t index = GoodsCodeToIndex(goods);
    if (index == kNoGoodsIndex)
        return 0.0f;
    return game.PictureShown("goods/goods.png", int(index) % kColumns * kIcon, int(index) / kColumns * kIcon, kIcon, kIcon, at);
}

} // namespace PlayByClicks
