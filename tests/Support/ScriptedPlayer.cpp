#include "ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Entity/Entity.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterWell.h"
#include "Entity/Plant.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "GameDriver.h"
#include "LevelPlanner.h"
#include "LevelSchedule.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersFairy.h"
#include "Pers/PersManager.h"
#include "Pers/PersRun.h"
#include "Pers/PersRunBoy.h"
#include "Pers/PersRunBuyer.h"
#include "Pers/PersRunGardener.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefBag.h"
#include "PlayByClicks.h"
#include "PlayerClicks.h"
#include "UnseenClicks.h"

using LevelPlanner::GoalLeft;

bool ScriptedPlayer::sFeederFirst = true;
bool ScriptedPlayer::sKeepBought = true;
bool ScriptedPlayer::sMoneyRoom = true;
bool ScriptedPlayer::sShopUpgrades = true;
bool ScriptedPlayer::sMoneySold = true;
bool ScriptedPlayer::sPailsAhead = true;
bool ScriptedPlayer::sOneOrderAUnit = true;
bool ScriptedPlayer::sEndHelperFirst = true;
bool ScriptedPlayer::sMoneyEndFirst = true;
bool ScriptedPlayer::sKeepStartedInputs = true;
bool ScriptedPlayer::sMoneyStepsEarly = true;
bool ScriptedPlayer::sMoneyChainFirst = true;
bool ScriptedPlayer::sMoneyChainHelpers = true;
bool ScriptedPlayer::sCropsGrownNotBought = true;
bool ScriptedPlayer::sSoldInTime = true;
bool ScriptedPlayer::sMoneyGardensStay = true;
bool ScriptedPlayer::sMoneyKeepsGoalInputs = true;
bool ScriptedPlayer::sEndBeforeSaleCrops = true;
bool ScriptedPlayer::sEarlyStepsLeaveEnds = true;
bool ScriptedPlayer::sCropsForOrders = true;
bool ScriptedPlayer::sSmallChainsStepsEarly = true;
bool ScriptedPlayer::sMoneyPailsEarly = true;
bool ScriptedPlayer::sNextFetchOnly = true;
bool ScriptedPlayer::sMoneyEndWhole = true;
bool ScriptedPlayer::sFeederOneOrder = true;
bool ScriptedPlayer::sNoLateOrders = true;
bool ScriptedPlayer::sLevelPlans = true;
bool ScriptedPlayer::sStepsLeaveRunningEnds = true;
bool ScriptedPlayer::sCropForWaitingOrder = true;
bool ScriptedPlayer::sDearestShelvedFirst = true;
bool ScriptedPlayer::sCatchThieves = true;
bool ScriptedPlayer::sLevelSchedules = true;
bool ScriptedPlayer::sFedEnds = true;

void ScriptedPlayer::SwitchAllRulesOn()
{
    sFeederFirst = sKeepBought = sMoneyRoom = sShopUpgrades = sMoneySold = sPailsAhead = sOneOrderAUnit =
        sEndHelperFirst = sKeepStartedInputs = sMoneyEndFirst = sMoneyStepsEarly = sMoneyChainFirst = sMoneyChainHelpers =
        sSoldInTime = sCropsGrownNotBought = sMoneyGardensStay = sMoneyKeepsGoalInputs = sEndBeforeSaleCrops =
        sEarlyStepsLeaveEnds = sCropsForOrders = sSmallChainsStepsEarly = sMoneyPailsEarly = sNextFetchOnly =
        sMoneyEndWhole = sFeederOneOrder = sNoLateOrders = sStepsLeaveRunningEnds = sLevelPlans =
        sDearestShelvedFirst = sCropForWaitingOrder = sCatchThieves = sLevelSchedules = sFedEnds = LevelSchedule::sPairedFeeders =
        LevelPlanner::sKeptForSales = LevelPlanner::sCountAtTheDoor = LevelPlanner::sSecondChain =
        LevelPlanner::sCropsPaced = LevelPlanner::sPurseBoundChain = LevelPlanner::sCropsBesideChain =
        LevelPlanner::sFreeBedsSown = true;
}

namespace {

constexpr int kStorehouseWindow = 0;
constexpr int kResultsWindow = 2;
constexpr int kRewardWindow = 7;
// Upgrades are looked at every few turns, and bought when the money pays this many times the price
// beside the reserve.
constexpr uint32_t kUpgradeTurns = 2;
constexpr uint32_t kUpgradeFactor = 1;
// A purse this many times a crop's window price buys the crop there rather than wait for it to grow.
constexpr uint32_t kSmallChange = 16;
constexpr const auto& kCropButtons = PlayerClicks::kCropButtons;
constexpr const auto& kPailButtons = PlayerClicks::kPailButtons;
constexpr const auto& kTaskButtons = PlayerClicks::kTaskButtons;
// The storehouse window's buy page tab.
const Corvane::Vector2 kBuyTab(762.0f, 50.0f);

Level* CurrentLevel()
{
    return Level::GetSingletonPtr();
}

using namespace PlayByClicks;

// The goals' units still open, money included: it falls whenever the level moves towards its end.
int64_t GoalUnitsLeft()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    int64_t left = 0;
    for (uint16_t k = 0; task && k < task->GetGoalCount(); ++k)
        left += task->GetGoal(k)->remaining;
    return left;
}

// The units of every building's product made or being made, folded into one number: it changes whenever
// a chain moves.
int64_t ChainUnits()
{
    EntityManager* entities = Entities();
    int64_t units = 0;
    if (!entities)
        return units;
    for (const auto& [type, entity] : entities->GetEntities())
        if (dynamic_cast<EntityBuilding*>(entity))
            units = units * 31 + LevelPlanner::Coming(GetBuildingProduct(type));
    return units;
}

std::string GoodsName(uint8_t code)
{
    if (code == 0)
        return "-";
    if (code == LevelTaskInfo::kMoneyGoal)
        return "money";
    return std::string(1, char(code));
}

// The crops that will wait for a pail beyond those ordered at the well (below 0: pails to spare): the
// orders queued at the gardens and the beds sown but not watered yet.
int32_t ThirstyCrops()
{
    EntityManager* entities = Entities();
    if (!entities)
        return 0;
    int32_t crops = 0;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* garden = dynamic_cast<EntityGarden*>(entity); garden && !garden->IsForSale()) {
            crops += garden->GetCount();
            for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed)
                if (const Plant* plant = garden->GetBed(bed); plant && plant->GetType() != 0 && plant->GetUnits() == 0)
                    ++crops;
        }
    if (auto* well = Find<EntityWaterWell>())
        crops -= well->GetCount();
    return crops;
}

// The pails kept waiting at the well: one while gardens grow, and on a field where one well waters many
// gardens, one for each crop that will wait for water beyond those ordered, up to what its queue holds.
// There, with a single pail at a time, every gardener who wants water but the first turns back home (no
// well has an order) and walks again once the next one is ordered, and the beds stand sown and dry in turn.
int32_t PailsAhead(const EntityWaterWell& well, int32_t thirsty)
{
    constexpr int32_t kGardensPerWell = 6;
    EntityManager* entities = Entities();
    if (!ScriptedPlayer::sPailsAhead || !entities)
        return 1;
    int32_t gardens = 0, wells = 0;
    for (const auto& [type, entity] : entities->GetEntities()) {
        if (auto* garden = dynamic_cast<EntityGarden*>(entity); garden && !garden->IsForSale())
            ++gardens;
        wells += dynamic_cast<EntityWaterWell*>(entity) ? 1 : 0;
    }
    if (gardens < kGardensPerWell * std::max(1, wells))
        return 1;
    return std::clamp<int32_t>(int32_t(well.GetCount()) + thirsty, 1, std::max<int32_t>(1, well.GetCapacity()));
}

// Full shelves are what the sales wait on in two cases. While many crop units are still to sell: the
// customers buy only what the shelves hold, one kind of goods each, and the crops the gardens grow fast
// pile up in the storehouse behind them (its gardeners then wait at its door); a level of made goods sells
// few dear units, and there the money is wanted for the chains. And on a level that asks for money, while
// goods that no building takes wait in the storehouse for a place (forMoney): else the shelves are full of
// what sells already, and a larger box only draws out the chains' inputs, bought dear, to be sold for half.
// A shelf box's next row holds more goods for the customers, and the shop's next level lets one more
// customer in at a time and has the heroine serve faster: the boxes first, they cost less. The step's
// price goes in price.
ShopStep ShopStepWanted(uint32_t& price, bool& forMoney)
{
    constexpr int64_t kUnitsPerPlace = 3;
    auto* shop = Find<EntityShop>();
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!ScriptedPlayer::sShopUpgrades || !shop || !task || task->IsAllDone() || !shop->GetCells().IsFull())
        return ShopStep::kNone;
    int64_t held = 0, left = 0;
    for (const auto& [goods, units] : shop->GetCells().CountGoods())
        held += units;
    for (uint16_t k = 0; k < task->GetGoalCount(); ++k)
        if (const auto* goal = task->GetGoal(k); Plant::IsCrop(goal->type))
            left += goal->remaining;
    forMoney = false;
    if (left <= kUnitsPerPlace * held) {
        if (auto* store = Find<EntityStorehouse>(); store && GoalLeft(LevelTaskInfo::kMoneyGoal) > 0)
            for (const auto& [goods, units] : store->GetCells().CountGoods())
                forMoney = forMoney || (units > 0 && (!LevelPlanner::IsInputNeeded(goods) ||
                                                      (goods == LevelPlanner::SaleCrop() && LevelPlanner::CropsSoldBeside())));
        if (!forMoney)
            return ShopStep::kNone;
    }
    for (bool right : {false, true}) {
        const CostRecord& record = shop->GetBoxRecord(right);
        const uint16_t box = shop->GetBoxLevel(right);
        if ((!right || shop->HasRightBox()) && box < record.GetLevel() && box < record.GetMaxLevel()) {
            price = record.GetStepValue(box);
            return right ? ShopStep::kRightBox : ShopStep::kLeftBox;
        }
    }
    const uint16_t stage = shop->GetCurrentUpgrade();
    const CostRecord& cost = shop->GetCostRecord();
    if (stage >= cost.GetLevel() || stage >= cost.GetMaxLevel())
        return ShopStep::kNone;
    price = cost.GetStepValue(stage);
    return ShopStep::kShop;
}

// A storehouse of three places that can grow no more, serving more buildings than it has places, and a
// purse that pays less than two rounds of those buildings' orders, on a level of chains that asks for no
// money: every crop grown ahead of the orders waits in one of the places, and once they are full the next
// goes to the shelves, where a customer buys it in place of the goal goods it holds back. Level 21 (four
// buildings, 1,000 of purse) gave sixteen crop orders in its first half minute, queued behind the beds
// where the pacing of the crops its window sells does not count them; 19 of its customers then came for
// crops, and the money its fries' first order waited for had gone into seeds. Counting the orders queued,
// and keeping back what the chain's end waits for, it ends its silver time two units short instead of five
// (over eight seeds, 22 units short in all instead of 55). With a place for each building (level 22), a
// larger storehouse or a purse that pays the orders twice over, crops grown ahead keep the chains fed
// instead: paced there too, levels 17, 25, 30, 35, 39, 40 and 49 lost their silver times.
bool CropsForOrdersLevel(uint32_t openingPurse)
{
    constexpr uint32_t kSmallStorehouse = 3;
    auto* store = Find<EntityStorehouse>();
    EntityManager* entities = Entities();
    if (!store || !entities || LevelPlanner::HasMoneyGoal())
        return false;
    uint32_t places = 0;
    for (uint32_t n = 0; n < store->GetCells().GetCount(); ++n)
        places += store->GetCells().GetCell(n).enabled != 0 ? 1 : 0;
    const CostRecord& cost = store->GetCostRecord();
    if (places > kSmallStorehouse || store->GetCurrentUpgrade() < std::min(cost.GetLevel(), cost.GetMaxLevel()))
        return false;
    uint32_t round = 0, buildings = 0;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && !building->IsForSale() && LevelPlanner::IsNeeded(type)) {
            round += EntityTaskQueue::GetTaskPrice(GetBuildingProduct(type));
            ++buildings;
        }
    return buildings > places && openingPurse < 2 * round;
}

// The next crop short, in turn, that a goal asks for or of which no unit is on its way beyond what the
// orders waiting take (0: none).
uint8_t CropForOrders(uint32_t turn)
{
    constexpr uint32_t kCrops = Plant::kWheat - Plant::kCarrot + 1;
    for (uint32_t k = 0; k < kCrops; ++k)
        if (const uint8_t crop = LevelPlanner::NextCrop(turn + k);
            crop != 0 && (GoalLeft(crop) > 0 || LevelPlanner::OnTheWay(crop) <= LevelPlanner::Taken(crop)))
            return crop;
    return 0;
}

// A building at a chain's end: it stands, a goal asks for its product, and another building makes one of
// its inputs. Its worker (a fairy takes one order at a time) is the one the whole chain waits on.
bool AtChainEnd(const EntityBuilding& building, uint8_t type)
{
    EntityManager* entities = Entities();
    if (!entities || building.IsForSale() || building.IsUnderConstruction() || GoalLeft(GetBuildingProduct(type)) <= 0)
        return false;
    for (uint8_t which = 0; which < 2; ++which)
        for (const auto& [other, entity] : entities->GetEntities())
            if (dynamic_cast<EntityBuilding*>(entity) && GetBuildingProduct(other) == GetBuildingInput(type, which))
                return true;
    return false;
}

// Money will come in, at least enough of it: the value of the goods on the shelves and of those a goal
// asks for that are stored, made or carried.
bool MoneyComing(int64_t enough = 1)
{
    int64_t value = 0;
    if (auto* shop = Find<EntityShop>())
        for (const auto& [goods, units] : shop->GetCells().CountGoods())
            value += int64_t(units) * GetGoodsPrice(goods);
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    for (uint16_t k = 0; task && k < task->GetGoalCount(); ++k)
        if (const auto* goal = task->GetGoal(k); goal->type != LevelTaskInfo::kMoneyGoal && goal->remaining > 0)
            value += int64_t(std::min<int64_t>(goal->remaining, LevelPlanner::Coming(goal->type))) * GetGoodsPrice(goal->type);
    return value > 0 && value >= enough;
}

// The goods the level sells through the storehouse window that no building of it makes and no garden grows:
// the money they cost goes out before the order that takes them.
bool BoughtInput(uint8_t goods)
{
    if (!LevelPlanner::SoldInTheWindow(goods) || Plant::IsCrop(goods))
        return false;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (dynamic_cast<EntityBuilding*>(entity) && GetBuildingProduct(type) == goods)
                return false;
    return true;
}

// A needed building that stands, with its worker hired.
bool Working(const EntityBuilding& building, uint8_t type)
{
    return !building.IsForSale() && !building.IsUnderConstruction() && LevelPlanner::IsNeeded(type) &&
           (!building.GetPers() || building.GetPers()->IsActive());
}

uint32_t LongestOrder(const EntityBuilding& building, uint8_t type)
{
    return EntityTaskQueue::GetTaskPrice(uint8_t(GetBuildingProduct(type) + LevelPlanner::RunsPerOrder(building) - 1));
}

// The goods the level sells that an order at the building takes, at their price.
uint32_t BoughtFor(uint8_t type)
{
    uint32_t cost = 0;
    for (uint8_t which = 0; which < 2; ++which)
        if (const uint8_t input = uint8_t(GetBuildingInput(type, which));
            BoughtInput(input) && (which == 0 || input != GetBuildingInput(type, 0)))
            cost += GetGoodsPriceHigh(input);
    return cost;
}

// What one round of the level's chains costs: an order at its longest at each needed building that stands,
// and the goods the level sells that each order takes. A purse below it cannot keep every stage busy at
// once: the money has to follow the goods down the chain.
uint32_t RoundCost()
{
    uint32_t cost = 0;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && Working(*building, type))
                cost += LongestOrder(*building, type) + BoughtFor(type);
    return cost;
}

bool ShortOfMoney()
{
    return Money() < RoundCost();
}

// Seconds since the level last moved (a goal unit, a product made or carried, money earned), at the last look.
float sStillFor = 0.0f;
// A level still this long with an order waiting for goods the money cannot buy is stuck for want of money.
constexpr float kStuckTime = 60.0f;

// The money pays a unit of the goods in the storehouse window, or money enough for it is coming.
bool Buys(uint8_t goods)
{
    const uint32_t price = GetGoodsPriceHigh(goods);
    return Money() >= price || MoneyComing(int64_t(price) - int64_t(Money()));
}

// An order waits at the building for an input that nothing brings: none is stored, made, grown or
// carried, and the level does not sell it (or, the level standing still a minute, sells it for more than
// the money pays and than is coming). It brings no money back, however long it waits.
bool WaitsInVain(const EntityBuilding& building, uint8_t type)
{
    if (building.GetRunsLeft() != EntityBuilding::kNoOrder || (building.GetPers() && building.GetPers()->GetGoodsCode() != 0))
        return false;
    for (uint8_t which = 0; which < 2; ++which)
        if (const uint8_t input = uint8_t(GetBuildingInput(type, which));
            input != 0 && LevelPlanner::Coming(input) <= 0 &&
            (!BoughtInput(input) || (sStillFor >= kStuckTime && !Buys(input))))
            return true;
    return false;
}

// The free places of a storehouse's or a shop's cells.
template <class Holder> int32_t FreePlaces(Holder& holder)
{
    int32_t free = 0;
    for (uint32_t n = 0; n < holder.GetCells().GetCount(); ++n)
        free += holder.GetCells().GetCell(n).IsFree() ? 1 : 0;
    return free;
}

// On a level whose money its buildings make, the storehouse keeps a free place for each building at work:
// a worker who finds it full waits at his door with his product, and the building stands still while
// crops and goods that sell for little fill it. The crops still to come in (ordered, in the beds, carried)
// count as taken. A building whose orders only wait is not at work: it takes its inputs out before it
// brings anything in, and one that waits for a crop would wait for ever. False: no crop is ordered now.
bool RoomForProducts()
{
    auto* store = Find<EntityStorehouse>();
    EntityManager* entities = Entities();
    if (!store || !entities || !ScriptedPlayer::sMoneyRoom || LevelPlanner::MoneyProduct() == 0)
        return true;
    int32_t free = FreePlaces(*store);
    // Crops grown for the shelves go on to them: their places are room as well.
    const bool beside = LevelPlanner::CropsSoldBeside();
    if (auto* shop = Find<EntityShop>(); shop && beside)
        free += FreePlaces(*shop);
    int32_t busy = 0;
    for (const auto& [type, entity] : entities->GetEntities()) {
        if (auto* building = dynamic_cast<EntityBuilding*>(entity)) {
            // One whose next order waits for a crop not stored takes that crop out first: the crop is its room.
            bool wantsCrop = false;
            for (uint8_t which = 0; which < 2; ++which)
                if (const uint8_t input = uint8_t(GetBuildingInput(type, which));
                    building->GetCount() > 0 && Plant::IsCrop(input) && LevelPlanner::Stored(input) == 0)
                    wantsCrop = true;
            busy += building->GetRunsLeft() != EntityBuilding::kNoOrder && !wantsCrop ? 1 : 0;
        } else if (auto* garden = dynamic_cast<EntityGarden*>(entity); garden && !garden->IsForSale()) {
            // Orders waiting for a bed while crops grown for the shelves sell take no room yet: by the
            // time they grow, the units before them are sold.
            if (!beside)
                free -= int32_t(garden->GetCount()) * LevelPlanner::PailUnits();
            for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed)
                if (Plant* plant = garden->GetBed(bed); plant && plant->GetType() != 0)
                    free -= plant->GetUnits() > 0 ? plant->GetUnits() : LevelPlanner::PailUnits();
            if (garden->GetPers() && garden->GetPers()->GetGoodsCode() != 0)
                --free;
        }
    }
    return free > busy;
}

// The crop an order waiting at a standing building takes and that no bed, carrier or storehouse place
// holds (0: none), while the storehouse has kWaitingOrderRoom places free. Such an order's crop is its own
// room, taken out as it comes in; held back for the storehouse's places, the crops for the shelves growing
// in every bed counted against them, level 20's packing house waited 40 s for a potato no garden grew, its
// storehouse empty and its gardens idle, and the goals closed at 667 s (652 s sown; 9,005 in hand at the
// silver time against 8,525). Sown with two places free, the crop and the sack made of it filled the
// storehouse and the press's boy stood at its door (6,180 at the silver time, one fries fewer).
constexpr int32_t kWaitingOrderRoom = 3;

uint8_t CropAnOrderWaitsFor()
{
    auto* store = Find<EntityStorehouse>();
    if (!ScriptedPlayer::sCropForWaitingOrder || !store)
        return 0;
    if (FreePlaces(*store) < kWaitingOrderRoom)
        return 0;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && building->GetCount() > 0)
                for (uint8_t which = 0; which < 2; ++which)
                    if (const uint8_t input = uint8_t(GetBuildingInput(type, which));
                        Plant::IsCrop(input) && LevelPlanner::Coming(input) < int32_t(building->GetCount()) &&
                        LevelPlanner::Shortfall(input) > 0)
                        return input;
    return 0;
}

// Nothing under way will bring money back: no needed building has an order waiting or running, no worker
// carries goods, and the shelves are empty.
bool NothingUnderWay()
{
    if (auto* shop = Find<EntityShop>())
        for (const auto& [goods, units] : shop->GetCells().CountGoods())
            if (units > 0)
                return false;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities()) {
            // A crop ordered or growing comes in too.
            if (auto* garden = dynamic_cast<EntityGarden*>(entity); garden && !garden->IsForSale()) {
                if (garden->GetCount() > 0)
                    return false;
                for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed)
                    if (garden->GetBed(bed) && garden->GetBed(bed)->GetType() != 0)
                        return false;
            }
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && Working(*building, type) &&
                ((building->GetCount() > 0 && !WaitsInVain(*building, type)) ||
                 building->GetRunsLeft() != EntityBuilding::kNoOrder ||
                 (building->GetPers() && building->GetPers()->GetGoodsCode() != 0)))
                return false;
        }
    return true;
}

// The cheapest order a needed building whose product is short could take with what is stored or can be
// bought for it: its price (of one run, or of as many as it would be given), with the goods the level
// sells that it still needs; the building's type in which (0: none, and UINT32_MAX returned).
uint32_t CheapestOrder(uint8_t* which = nullptr, bool longest = false, bool goalFirst = false)
{
    uint32_t cheapest = UINT32_MAX;
    bool cheapestMakesGoal = false;
    if (which)
        *which = 0;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities()) {
            auto* building = dynamic_cast<EntityBuilding*>(entity);
            if (!building || !Working(*building, type) || LevelPlanner::Shortfall(GetBuildingProduct(type)) <= 0)
                continue;
            const int32_t runs = longest ? std::min(LevelPlanner::RunsPerOrder(*building),
                                                    LevelPlanner::Shortfall(GetBuildingProduct(type)))
                                         : 1;
            uint32_t price = EntityTaskQueue::GetTaskPrice(uint8_t(GetBuildingProduct(type) + runs - 1));
            bool ready = true;
            for (uint8_t k = 0; k < 2; ++k) {
                const uint8_t input = uint8_t(GetBuildingInput(type, k));
                if (k == 1 && input == GetBuildingInput(type, 0))
                    break;
                if (LevelPlanner::Stored(input) > 0)
                    continue;
                if (BoughtInput(input))
                    price += GetGoodsPriceHigh(input);
                else
                    ready = false;
            }
            // goalFirst: an order whose product a goal asks for comes before any other, the cheapest of them.
            const bool makesGoal = goalFirst && GoalLeft(GetBuildingProduct(type)) > 0;
            if (ready && (makesGoal != cheapestMakesGoal ? makesGoal : price < cheapest)) {
                cheapest = price;
                cheapestMakesGoal = makesGoal;
                if (which)
                    *which = type;
            }
        }
    return cheapest;
}

// On a level whose buildings make its money, the order the money product's own building waits for: its
// inputs are in the storehouse, its queue is empty, and the purse (beside the kept money) is short of it
// while the shelves bring in less than the gap. Its price, and the building's type in which (0: none).
// Level 33's dough waited in the storehouse from 2 to 5 minutes beside 35 to 1,700 in hand while the
// bakery's order cost 1,800: the mill's orders and an upgrade took every coin the flour brought.
uint32_t MoneyEndShort(uint32_t kept, uint8_t* which = nullptr)
{
    EntityManager* entities = Entities();
    const uint8_t product = LevelPlanner::MoneyProduct();
    if (!ScriptedPlayer::sMoneyEndFirst || !entities || product == 0)
        return 0;
    for (const auto& [type, entity] : entities->GetEntities()) {
        auto* building = dynamic_cast<EntityBuilding*>(entity);
        if (!building || GetBuildingProduct(type) != product || !Working(*building, type) || building->GetCount() > 0 ||
            building->GetRunsLeft() != EntityBuilding::kNoOrder)
            continue;
        bool stored = true;
        for (uint8_t k = 0; k < 2; ++k)
            if (const uint8_t input = uint8_t(GetBuildingInput(type, k)); input != 0 && !BoughtInput(input))
                stored = stored && LevelPlanner::Stored(input) > 0;
        // The whole order: its longest, as it is given on such a level, and the goods bought for it. Its
        // shortest alone left the money short of the order that was given (level 42's mixer, 1,600 and an
        // egg of 710, waited beside flour in the storehouse for its first order until 163 s, while 1,100
        // was kept for it).
        const uint32_t price = ScriptedPlayer::sMoneyEndWhole ? LongestOrder(*building, type) + BoughtFor(type)
                                                              : EntityTaskQueue::GetTaskPrice(product);
        const int64_t gap = int64_t(price) + kept - Money();
        if (!stored || gap <= 0 || MoneyComing(gap))
            continue;
        if (which)
            *which = type;
        return price;
    }
    return 0;
}

// The orders, at their longest, of the buildings at the goods goals' chain ends with none waiting or running.
// So too the next order of an end that runs with none waiting while its product is still short: the run
// ends before the step's money comes back. Level 21's ketchup house took its last step, 670, while the
// fries' fairy made her second unit, and her third order waited 20 s for money after it.
uint32_t EndOrdersToPlace()
{
    uint32_t price = 0;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && AtChainEnd(*building, type) &&
                building->GetCount() == 0 &&
                (building->GetRunsLeft() == EntityBuilding::kNoOrder ||
                 (ScriptedPlayer::sStepsLeaveRunningEnds && LevelPlanner::Shortfall(GetBuildingProduct(type)) > 0)))
                price += LongestOrder(*building, type);
    return price;
}

// Goods the building makes go into the money product, itself or down its chain's inputs.
bool FeedsMoneyProduct(uint8_t goods, uint8_t product, int depth = 0)
{
    if (goods == 0 || product == 0 || depth > 4)
        return false;
    if (goods == product)
        return true;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (dynamic_cast<EntityBuilding*>(entity) &&
                (GetBuildingInput(type, 0) == goods || GetBuildingInput(type, 1) == goods) &&
                FeedsMoneyProduct(GetBuildingProduct(type), product, depth + 1))
                return true;
    return false;
}

// The goods are an input of the second money chain's building.
bool SecondChainInput(uint8_t goods)
{
    const uint8_t product = LevelPlanner::SecondMoneyProduct();
    if (EntityManager* entities = Entities(); entities && product != 0)
        for (const auto& [type, entity] : entities->GetEntities())
            if (dynamic_cast<EntityBuilding*>(entity) && GetBuildingProduct(type) == product &&
                (GetBuildingInput(type, 0) == goods || GetBuildingInput(type, 1) == goods))
                return true;
    return false;
}

} // namespace

bool ScriptedPlayer::ApartFromMoneyChain(uint8_t type)
{
    const uint8_t product = LevelPlanner::MoneyProduct();
    if (product == 0 || FeedsMoneyProduct(GetBuildingProduct(type), product))
        return false;
    // The second money chain makes money too: it runs beside the first rather than waiting for its round.
    if (const uint8_t second = LevelPlanner::SecondMoneyProduct(); second != 0 && FeedsMoneyProduct(GetBuildingProduct(type), second))
        return false;
    // A building that takes the money chain's goods turns them into its goal: it waits with the others when
    // its product sells for less than its order and its inputs would as they are (a sandwich takes a
    // bread and roasted peanuts that sell for more than it brings beyond its order), and not when it adds
    // to them (a bakery's bread beside the dough that makes a level's money).
    const EntityBuilding* building = nullptr;
    if (EntityManager* entities = Entities())
        for (const auto& [other, entity] : entities->GetEntities())
            if (other == type && !building)
                building = dynamic_cast<const EntityBuilding*>(entity);
    if (!building)
        return false;
    int64_t inputs = 0;
    bool takesChainGoods = false;
    for (uint8_t which = 0; which < 2; ++which) {
        const uint8_t input = uint8_t(GetBuildingInput(type, which));
        if (which == 1 && input == GetBuildingInput(type, 0))
            break;
        inputs += BoughtInput(input) ? GetGoodsPriceHigh(input) : GetGoodsPrice(input);
        takesChainGoods = takesChainGoods || FeedsMoneyProduct(input, product);
    }
    const int64_t runs = LevelPlanner::RunsPerOrder(*building);
    return !takesChainGoods || runs * int64_t(GetGoodsPrice(GetBuildingProduct(type))) <= int64_t(LongestOrder(*building, type)) + inputs;
}

namespace {

// Only buildings apart from the money chain take the goods.
bool OnlyForApartChains(uint8_t goods)
{
    bool taken = false;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (dynamic_cast<EntityBuilding*>(entity) && (GetBuildingInput(type, 0) == goods || GetBuildingInput(type, 1) == goods)) {
                if (!ScriptedPlayer::ApartFromMoneyChain(type))
                    return false;
                taken = true;
            }
    return taken;
}

// On a level whose buildings make its money, one round of the money product's chain at the stages with
// no order waiting: each one's longest order and the goods the level sells for it. It is kept back from
// the orders of the buildings of a chain apart from it (one that takes none of its goods) and from the
// goods bought for them, so that such a goal's chain takes only what the money chain leaves: on a level
// with a sandwich goal beside its money, the start's purse went on peanuts, oil and roaster orders in the
// first twenty seconds, and the mill, mixer and bakery that make the money waited minutes for theirs.
// A building that takes the money chain's goods is not held back: its goal is that chain's last step.
// always: counted whichever rules are on, to weigh the opening purse against it.
uint32_t MoneyChainRound(bool everyStage = false, bool always = false)
{
    EntityManager* entities = Entities();
    const uint8_t product = LevelPlanner::MoneyProduct();
    if ((!always && !ScriptedPlayer::sMoneyChainFirst) || !entities || product == 0)
        return 0;
    uint32_t round = 0;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity);
            building && Working(*building, type) && (everyStage || building->GetCount() == 0) &&
            FeedsMoneyProduct(GetBuildingProduct(type), product))
            round += LongestOrder(*building, type) + BoughtFor(type);
    return round;
}

// The next order the chain waits for, at its shortest with the goods the level sells for it: an upgrade
// that leaves less than it while nothing under way brings money back stops the level, since no order is
// placed.
uint32_t KeptForNextOrder()
{
    const uint32_t price = NothingUnderWay() ? CheapestOrder() : UINT32_MAX;
    return price == UINT32_MAX ? 0 : price;
}

// The way out of a level that has stopped for want of money: nothing under way brings any back, so the
// next order is placed at its shortest, and when even that does not fit, what the storehouse holds goes
// on the shelves to be sold.
bool StoppedForMoney(uint32_t kept)
{
    const uint32_t longest = CheapestOrder(nullptr, true);
    return longest != UINT32_MAX && Money() < longest + kept && NothingUnderWay();
}

// Another needed building takes the building's product.
bool FeedsANeededBuilding(uint8_t type)
{
    if (EntityManager* entities = Entities())
        for (const auto& [other, entity] : entities->GetEntities())
            if (dynamic_cast<EntityBuilding*>(entity) && other != type && LevelPlanner::IsNeeded(other) &&
                (GetBuildingInput(other, 0) == GetBuildingProduct(type) || GetBuildingInput(other, 1) == GetBuildingProduct(type)))
                return true;
    return false;
}

// The building feeding a chain's end that has more work left at its level than the end and every other
// feeder (a press at its first level making, one a run, all the oil the goals and the fries ask for holds
// the chain longer than the fries' fairy); null when the end has the most, or on a level without chains.
EntityBuilding* FeederFirst()
{
    EntityManager* entities = Entities();
    if (!entities || !ScriptedPlayer::sFeederFirst)
        return nullptr;
    float most = 0.0f;
    bool chains = false;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && AtChainEnd(*building, type)) {
            chains = true;
            most = std::max(most, LevelPlanner::WorkLeft(*building, type));
        }
    EntityBuilding* first = nullptr;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity);
            chains && building && !AtChainEnd(*building, type) && !building->IsForSale() &&
            !building->IsUnderConstruction() && LevelPlanner::IsNeeded(type) && HasOpenStep(*building) &&
            LevelPlanner::WorkLeft(*building, type) > most) {
            first = building;
            most = LevelPlanner::WorkLeft(*building, type);
        }
    return first;
}

// The units of an input coming are claimed by the orders waiting for them at the other buildings that
// take it: one unit an order. A building whose next order would find none left waits: its order would
// hold its price while its worker races the others' to the storehouse for a unit they wait on, and the
// one who loses walks back empty-handed while both orders wait for the next unit.
bool ClaimedElsewhere(const EntityBuilding& building, uint8_t type)
{
    EntityManager* entities = Entities();
    if (!entities)
        return false;
    for (uint8_t which = 0; which < 2; ++which) {
        const uint8_t input = uint8_t(GetBuildingInput(type, which));
        if (input == 0 || BoughtInput(input) || (which == 1 && input == GetBuildingInput(type, 0)))
            continue;
        int32_t claimed = 0;
        for (const auto& [other, entity] : entities->GetEntities())
            if (auto* taker = dynamic_cast<EntityBuilding*>(entity);
                taker && other != type && Working(*taker, other) &&
                (GetBuildingInput(other, 0) == input || GetBuildingInput(other, 1) == input))
                claimed += taker->GetCount();
        if (claimed > 0 && LevelPlanner::Coming(input) < claimed + int32_t(building.GetCount()) + 1)
            return true;
    }
    return false;
}

} // namespace

std::string ScriptedPlayer::DescribeLevel()
{
    std::ostringstream out;
    Level* level = CurrentLevel();
    if (!level)
        return "no level in play\n";
    if (const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr()) {
        out << "level " << task->GetLevelNumber() << " at " << task->GetTime() << " s, money " << task->GetMoney() << ", goals";
        for (uint16_t k = 0; k < task->GetGoalCount(); ++k)
            out << ' ' << GoodsName(task->GetGoal(k)->type) << ':' << task->GetGoal(k)->remaining;
        out << '\n';
    }
    if (PersManager* characters = level->GetPersManager())
        for (const auto& pers : characters->GetCharacters()) {
            int32_t i = 0, j = 0;
            pers->GetIJ(&i, &j);
            const PersAnimatedManager* animation = pers->GetPersAnimated();
            const auto* runner = dynamic_cast<const PersRun*>(pers.get());
            out << "character " << CharacterKind(*pers) << " #" << pers->GetId() << (pers->IsActive() ? "" : " (not active)")
                << " cell " << i << ',' << j << " animation " << (animation ? animation->GetName() : std::string("-"))
                << " goods " << GoodsName(pers->GetGoodsCode()) << " dream " << pers->GetFrameIndexDream()
                << " work " << (runner ? int(runner->GetWorkFlag()) : -1) << " waiting " << int(pers->GetWaiting());
            const Cell& to = pers->GetDestination();
            out << " bound for " << to.i << ',' << to.j << " object " << (to.target ? int(to.target->GetType()) : -1) << '\n';
        }
    if (EntityManager* entities = level->GetEntityManager())
        for (const auto& [type, entity] : entities->GetEntities()) {
            if (entity->GetCapacity() == 0 && entity->GetCount() == 0)
                continue;
            out << "queue of object " << int(type);
            if (auto* building = dynamic_cast<EntityBuilding*>(entity))
                out << " (makes " << GoodsName(GetBuildingProduct(type)) << ", runs left " << building->GetRunsLeft() << ')';
            out << ':';
            for (uint8_t k = 0; k < entity->GetCount(); ++k)
                out << ' ' << GoodsName(entity->GetTask(k));
            out << " of " << int(entity->GetCapacity()) << '\n';
        }
    if (auto* store = Find<EntityStorehouse>()) {
        out << "storehouse" << (store->GetCells().IsFull() ? " (full)" : "") << ':';
        for (const auto& [goods, units] : store->GetCells().CountGoods())
            out << ' ' << GoodsName(goods) << 'x' << units;
        out << '\n';
    }
    if (auto* shop = Find<EntityShop>()) {
        out << "shelves" << (shop->GetCells().IsFull() ? " (full)" : "") << ':';
        for (const auto& [goods, units] : shop->GetCells().CountGoods())
            out << ' ' << GoodsName(goods) << 'x' << units;
        out << '\n';
    }
    return out.str();
}

bool ScriptedPlayer::Press(Entity& object, int tab, const std::string& button)
{
    return mClicks.Press(object, tab, button);
}

void ScriptedPlayer::ClickAway()
{
    mClicks.ClickAway();
}

void ScriptedPlayer::OrderAtGarden(Entity& entity)
{
    auto& garden = static_cast<EntityGarden&>(entity);
    if (garden.IsForSale()) {
        // Only while a crop is still short, and with the money for it.
        if (LevelPlanner::NextCrop(mTurn) && Money() >= garden.GetCostRecord().GetStepValue(0) &&
            Press(garden, 0, "TABGARDEN_BUY"))
            ++mPurchases;
        return;
    }
    if (garden.IsUnderConstruction())
        return;
    if (Pers* gardener = garden.GetPers(); gardener && !gardener->IsActive()) {
        // Hired only while a crop is short: a level of buildings keeps its money for them.
        if (LevelPlanner::NextCrop(mTurn) && Money() >= gardener->GetCostRecord().GetStepValue(0) &&
            Press(garden, 1, "CHAR_BUY"))
            ++mPurchases;
        return;
    }
    if (garden.GetCount() >= garden.GetCapacity())
        return;
    if (mCropsForOrders < 0)
        mCropsForOrders = ScriptedPlayer::sCropsForOrders && CropsForOrdersLevel(mOpeningPurse) ? 1 : 0;
    uint8_t next = RoomForProducts() ? LevelPlanner::NextCrop(mTurn) : CropAnOrderWaitsFor();
    if (next != 0 && mCropsForOrders > 0)
        next = CropForOrders(mTurn);
    // Where the gardens grow for the shelves beside the money stage, a bed left empty is sown whatever the
    // storehouse's room: the crops for sale go past it to the shelves, and counted against its few places
    // with the orders queued at a garden whose gardener was away, they left a third of level 33's bed time
    // empty (720 of 1,950 bed seconds; the plan of a careful player, 294). Once the well fills its largest
    // pail: its steps come first, every order after them growing three units for one order and one pail
    // (level 33's large pail came at 2 min behind the orders for the empty beds, and the level held 17,766
    // at its silver time; after it, 20,163).
    const auto* well = Find<EntityWaterWell>();
    if (next == 0 && !(well && HasOpenStep(*well)))
        next = LevelPlanner::CropForFreeBed(garden);
    if (const uint8_t crop = next) {
        ++mTurn;
        // The crop's own pail is kept back with it beside the reserve (a bed sown and never watered grows
        // nothing), unless the money falls short of it and the well has one ordered for the crop. A level
        // that asks for money keeps back the one pail alone: its crops are sold as they grow, and the
        // money held back for each of them came in too late for its sum.
        const uint32_t price = EntityTaskQueue::GetTaskPrice(crop);
        const bool ownPail = !LevelPlanner::HasMoneyGoal() && (mThirsty + 1 > 0 || Affords(price + mPailPrice));
        const uint32_t own = ownPail ? mPailPrice : 0;
        // A crop grown to sell on a level whose crops pay its money waits for the order a goal's chain end
        // waits for: each brings little, and on level 20 they took every coin the fries' first order wanted.
        // On a small storehouse and purse every crop no goal asks for waits for it too.
        const bool forSale = sEndBeforeSaleCrops && LevelPlanner::HasMoneyGoal() && LevelPlanner::MoneyProduct() == 0 &&
                             LevelPlanner::Shortfall(crop) <= 0;
        const uint32_t held = forSale || mCropsForOrders > 0 ? mEndReserve : 0;
        if (Affords(price + own + held) && Press(garden, 0, kCropButtons[crop - Plant::kCarrot])) {
            mWaterReserve += own;
            ++mThirsty;
        }
    }
}

void ScriptedPlayer::OrderAtBuilding(Entity& entity, uint8_t type)
{
    auto& building = static_cast<EntityBuilding&>(entity);
    if (!LevelPlanner::IsNeeded(type))
        return;
    if (building.IsForSale()) {
        if (Money() >= building.GetCostRecord().GetStepValue(0) && Press(building, 0, "TABBUILDING_BUY"))
            ++mPurchases;
        return;
    }
    if (building.IsUnderConstruction())
        return;
    if (Pers* worker = building.GetPers(); worker && !worker->IsActive()) {
        if (Money() >= worker->GetCostRecord().GetStepValue(0) && Press(building, 1, "CHAR_BUY"))
            ++mPurchases;
        return;
    }
    // Its queue kept as full as the units still short, and the orders as long as the building's level
    // allows: an order of k + 1 runs takes its inputs once and costs less a unit, so the longest one that
    // the shortfall takes is pressed. The helper fetches the inputs from the storehouse, so
    // the next order waits in the queue while he runs.
    const uint8_t product = GetBuildingProduct(type);
    const int32_t shortfall = LevelPlanner::Shortfall(product);
    if (building.GetCount() >= building.GetCapacity() || shortfall <= 0 || !LevelPlanner::InputsComing(building, type) ||
        (sOneOrderAUnit && ClaimedElsewhere(building, type)) || !SoldInTime(building, type))
        return;
    // On a level whose buildings make its money from a purse that does not pay the money chain's round
    // twice, a building that feeds the money product holds one order waiting at most: its cheap orders
    // came first each turn and filled its queue (level 42's mill, three orders of 540 waiting from the
    // first minute), and the money product's order, dearer, waited for the purse they emptied.
    const uint8_t money = LevelPlanner::MoneyProduct();
    if (sFeederOneOrder && money != 0 && product != money && FeedsMoneyProduct(product, money) &&
        building.GetCount() >= 1 && mOpeningPurse < 2 * MoneyChainRound(true, true))
        return;
    // A shorter order than the shortfall takes is not pressed for want of money: the money comes back
    // sooner than a second input fetch and run would take.
    // On a level whose money the buildings make, always the longest: an order takes its inputs once
    // whatever its runs, and what it makes beyond the shortfall sells.
    int runs = LevelPlanner::MoneyProduct() != 0 ? LevelPlanner::RunsPerOrder(building)
                                                 : std::min<int>(LevelPlanner::RunsPerOrder(building), shortfall);
    const uint32_t held = (AtChainEnd(building, type) || product == LevelPlanner::MoneyProduct() ? 0 : mEndReserve) +
                          (ApartFromMoneyChain(type) ? mMoneyChainReserve : 0);
    // Unless its inputs wait in the storehouse and less money is coming than the longer order still misses
    // (the goods on the shelves, and those a goal asks for on their way): then waiting for its price waits
    // for ever. Not on a level whose money the buildings make, where every order is the longest.
    const bool stored = LevelPlanner::Stored(uint8_t(GetBuildingInput(type, 0))) > int32_t(building.GetCount()) &&
                        LevelPlanner::Stored(uint8_t(GetBuildingInput(type, 1))) > int32_t(building.GetCount());
    auto gap = [&](int n) {
        return int64_t(EntityTaskQueue::GetTaskPrice(uint8_t(product + n - 1))) + held + mWaterReserve - Money();
    };
    while (runs > 1 && stored && LevelPlanner::MoneyProduct() == 0 && gap(runs) > 0 && !MoneyComing(gap(runs)))
        --runs;
    if (Affords(EntityTaskQueue::GetTaskPrice(uint8_t(product + runs - 1)) + held)) {
        Press(building, 0, kTaskButtons[runs - 1]);
        return;
    }
    // A level stopped for want of money takes the longest order that fits: a shorter one makes goods that
    // bring money back, where the longest one waits for ever.
    for (int shorter = runs - 1; shorter >= 1 && mStoppedForMoney; --shorter)
        if (Affords(EntityTaskQueue::GetTaskPrice(uint8_t(product + shorter - 1)))) {
            Press(building, 0, kTaskButtons[shorter - 1]);
            return;
        }
}

bool ScriptedPlayer::Affords(uint32_t price) const
{
    return Money() >= price + mWaterReserve;
}

uint32_t ScriptedPlayer::Reserve() const
{
    // What the needed objects still cost to stand and be staffed, an order at each at its longest, two of
    // each input the level sells and no building makes, and the water.
    uint32_t reserve = mWaterReserve > 0 ? mPailPrice : 0;
    EntityManager* entities = Entities();
    if (!entities)
        return reserve;
    auto made = [&](uint8_t goods) {
        for (const auto& [type, entity] : entities->GetEntities())
            if (dynamic_cast<EntityBuilding*>(entity) && GetBuildingProduct(type) == goods)
                return true;
        return false;
    };
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && LevelPlanner::IsNeeded(type)) {
            if (building->IsForSale())
                reserve += building->GetCostRecord().GetStepValue(0);
            if (Pers* worker = building->GetPers(); worker && !worker->IsActive())
                reserve += worker->GetCostRecord().GetStepValue(0);
            reserve += EntityTaskQueue::GetTaskPrice(uint8_t(GetBuildingProduct(type) + LevelPlanner::RunsPerOrder(*building) - 1));
            for (uint8_t which = 0; which < 2; ++which)
                if (const uint8_t input = uint8_t(GetBuildingInput(type, which)); !Plant::IsCrop(input) && !made(input))
                    reserve += 2 * GetGoodsPriceHigh(input);
        }
    return reserve;
}

namespace {

// The choices a player makes on reading a level's briefing, where the rules alone choose worse: the level,
// and the product whose building he leaves at the level it stands at.
struct LevelPlan {
    uint16_t level;
    uint8_t stepsLeft;
};

const LevelPlan kLevelPlans[] = {
    // Level 20 (12,000 and six fries from 1,000, its crops paying the money): the packing house's steps
    // (550 and 980) make more sacks an order than the six fries take, and they came at five minutes, out
    // of the money the fries' orders wanted; sold, a sack brings 370, less than its share of the shelves'
    // two places is worth beside the fries and the oil. Its potatoes go one a sack.
    {20, 'e'},
};

// The level in play's plan keeps the building making this product at its level.
bool PlanLeavesSteps(const Entity& object)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!ScriptedPlayer::sLevelPlans || !task || !dynamic_cast<const EntityBuilding*>(&object))
        return false;
    for (const LevelPlan& plan : kLevelPlans)
        if (plan.level == task->GetLevelNumber() && plan.stepsLeft == GetBuildingProduct(object.GetType()))
            return true;
    return false;
}

} // namespace

bool ScriptedPlayer::Upgrade(Entity& object, const char* button, bool first, uint32_t kept)
{
    if (PlanLeavesSteps(object))
        return false;
    // Up to the level the map shop has opened, while the money keeps the reserve for the orders (first:
    // only the water's). The well, never for sale, charges the step of the level it stands at.
    const uint16_t level = object.GetCurrentUpgrade();
    const bool well = dynamic_cast<EntityWaterWell*>(&object) != nullptr;
    const uint32_t price = object.GetCostRecord().GetStepValue(uint16_t(well ? level : level + 1));
    if (level >= object.GetCostRecord().GetLevel() || level >= object.GetCostRecord().GetMaxLevel() ||
        Money() < kUpgradeFactor * price + (first ? mWaterReserve : Reserve()) + kept || !Press(object, 0, button))
        return false;
    ++mPurchases;
    return true;
}

bool ScriptedPlayer::UpgradeHelper(Entity& object, bool first)
{
    return UpgradeHelperKeeping(object, first ? mWaterReserve : Reserve());
}

bool ScriptedPlayer::UpgradeHelperKeeping(Entity& object, uint32_t kept)
{
    Pers* helper = object.GetPers();
    if (!helper || !helper->IsActive())
        return false;
    const int16_t level = helper->GetUpgradeLevel();
    const int16_t price = helper->GetUpgradePrice();
    if (level >= int16_t(helper->GetCostRecord().GetLevel()) || level >= int16_t(helper->GetCostRecord().GetMaxLevel()) ||
        price <= 0 || Money() < kUpgradeFactor * uint32_t(price) + kept ||
        !Press(object, 1, "CHAR_UPGRADE"))
        return false;
    ++mPurchases;
    return true;
}

void ScriptedPlayer::UpgradeShop()
{
    // For crops bought beside the water alone: the reserve of a chain's orders would hold it back on a
    // level whose bought inputs are dear, while every crop sold sooner brings that money in sooner too. For
    // money, beside the whole reserve, as any other upgrade.
    auto* shop = Find<EntityShop>();
    Level* level = CurrentLevel();
    uint32_t price = 0;
    bool forMoney = false;
    ShopStep step = ShopStepWanted(price, forMoney);
    // While the gardens grow for the shelves the customers are what the money waits on: the shop's first
    // level is bought at once, shelves full or not, and lets one more in at a time and serves them faster.
    if (const uint16_t stage = shop ? shop->GetCurrentUpgrade() : 0;
        sShopUpgrades && step == ShopStep::kNone && shop && stage == 0 && LevelPlanner::CropsSoldBeside() &&
        stage < shop->GetCostRecord().GetLevel() && stage < shop->GetCostRecord().GetMaxLevel())
        step = ShopStep::kShop, price = shop->GetCostRecord().GetStepValue(stage);
    if (step == ShopStep::kNone || !shop || !level ||
        !(forMoney && !LevelPlanner::CropsSoldBeside() ? Money() >= kUpgradeFactor * price + Reserve() : Affords(price)))
        return;
    if (step == ShopStep::kShop) {
        if (Press(*shop, 0, "SHOP_UPGRADE"))
            ++mPurchases;
        ClickAway();
        return;
    }
    // A box is chosen by a click on it, not on the shop's middle; a rope or a character may stand in front
    // of a part of it, so a few of its points are tried.
    const bool right = step == ShopStep::kRightBox;
    const uint16_t box = shop->GetBoxLevel(right);
    const float middle = right ? 170.0f : -56.0f;
    for (const Corvane::Vector2& offset : {Corvane::Vector2(middle, -55.0f), Corvane::Vector2(middle - 34.0f, -100.0f),
                                           Corvane::Vector2(middle + 34.0f, -100.0f), Corvane::Vector2(middle, -110.0f)}) {
        const Corvane::Vector2 at = shop->GetPosition() + offset;
        if (!mGame.ClickOnField(at.x, at.y, PlayerClicks::Aimed([&](const ClickTaker& taker) { return taker.object == shop; })))
            continue;
        mGame.Step(2);
        if (level->GetSelected() == shop)
            break;
    }
    if (level->GetSelected() == shop && mGame.FindElement("SHOP_UPGRADE") && mGame.ClickElement("SHOP_UPGRADE") &&
        shop->GetBoxLevel(right) > box)
        ++mPurchases;
    ClickAway();
}

void ScriptedPlayer::UpgradeMoneyChainHelpers()
{
    EntityManager* entities = Entities();
    const uint8_t product = LevelPlanner::MoneyProduct();
    if (!sMoneyChainHelpers || !entities || product == 0 || GoalLeft(LevelTaskInfo::kMoneyGoal) <= 0 ||
        mOpeningPurse < 2 * MoneyChainRound(true))
        return;
    // Kept: the water, one round of the chain's idle stages and the money product's order short of money.
    const uint32_t kept = mWaterReserve + MoneyChainRound() + MoneyEndShort(mWaterReserve);
    uint32_t end = 0;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && Working(*building, type) && GetBuildingProduct(type) == product)
            end = std::max(end, LongestOrder(*building, type));
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity);
            building && building->GetPers() && Working(*building, type) && FeedsMoneyProduct(GetBuildingProduct(type), product) &&
            4 * std::max<int32_t>(0, building->GetPers()->GetUpgradePrice()) <= int32_t(end))
            UpgradeHelperKeeping(*building, kept);
}

void ScriptedPlayer::UpgradeAll()
{
    EntityManager* entities = Entities();
    if (!entities)
        return;
    // A larger pail first while crops are short: every crop order grows as many more units. On a level
    // whose buildings make its money with a second chain of bought goods beside the first, beside the
    // water alone: the reserve of every order and two of each bought input held it back until the level
    // was two thirds over (level 42's well, 200 and 500 for wheat orders of two and three units, was raised
    // at 299 s and 325 s, while its mill waited two minutes for wheat), and the second chain's money comes
    // back within a minute while the wheat grows. Where the money chain alone pays its opening round back,
    // those 700 are the order its mill or mixer waits for (levels 45 and 55 held less money so). Where the
    // gardens grow for the shelves beside the one stage that makes the money, the well, the storehouse and
    // the gardeners are the money's own chain, and are bought beside the water alone.
    const bool cropsSold = LevelPlanner::CropsSoldBeside();
    uint32_t moneyOrder = 0;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity);
            cropsSold && building && !building->IsForSale() && GetBuildingProduct(type) == LevelPlanner::MoneyProduct())
            moneyOrder = std::max(moneyOrder, LongestOrder(*building, type));
    if (auto* well = Find<EntityWaterWell>(); well && LevelPlanner::NextCrop(0) != 0)
        Upgrade(*well, "WAT_UPGRADE",
                cropsSold || (sMoneyPailsEarly && LevelPlanner::MoneyProduct() != 0 && LevelPlanner::SecondMoneyProduct() != 0));
    // A full storehouse holds a chain's two inputs apart: the worker at its end waits for both at once,
    // so on a level of chains that asks for no money it is made larger as soon as the money is there.
    bool chains = false;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && AtChainEnd(*building, type))
            chains = true;
    // So too on a level whose money its buildings make, chains or none, its goods goals met or not: every
    // worker there carries his product in unit by unit, and one who finds the storehouse full stands at his
    // door with it; where the money product is made of another building's, the two stages meet there too.
    const bool madeMoney = LevelPlanner::MoneyProduct() != 0;
    if (auto* store = Find<EntityStorehouse>();
        store && ((chains && (!LevelPlanner::HasMoneyGoal() || madeMoney)) || (madeMoney && sMoneyRoom)) &&
        (store->GetCells().IsFull() || cropsSold)) {
        const uint16_t stage = store->GetCurrentUpgrade();
        const CostRecord& cost = store->GetCostRecord();
        if (stage < cost.GetLevel() && stage < cost.GetMaxLevel() &&
            Affords(cost.GetStepValue(stage) + KeptForNextOrder() + MoneyEndShort(mWaterReserve)) &&
            Press(*store, 0, "STOREHOUSE_UPGRADE"))
            ++mPurchases;
    }
    UpgradeShop();
    UpgradeMoneyChainHelpers();
    // A building at a chain's end is upgraded before those that feed it: its worker is the one the whole
    // chain waits on, so it is bought as soon as the money pays it beside the water. While it still has an
    // open step the money does not reach, the buildings before it wait too.
    bool saving = false;
    // Unless one feeding it has more work left at its level: that one holds the chain longer, and goes first,
    // the chain's end waiting for it in turn.
    EntityBuilding* feeder = FeederFirst();
    if (feeder && !Upgrade(*feeder, "BUILDING_UPGRADE", true) && HasOpenStep(*feeder))
        saving = true;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && !saving && AtChainEnd(*building, type)) {
            const uint16_t level = building->GetCurrentUpgrade();
            const CostRecord& cost = building->GetCostRecord();
            if (!Upgrade(*building, "BUILDING_UPGRADE", true) && level < cost.GetLevel() && level < cost.GetMaxLevel())
                saving = true;
            // A chain's end the map shop lets rise no further still waits on its helper's legs: he walks to
            // the storehouse and back for every order and out again with the product. When that product goes
            // to the shop alone (no other building takes it) and a faster pair costs no more than a sixth of
            // one order there (a boy's first step beside a loaf), he is upgraded on the same terms as the
            // building would be. A dearer step (a fairy's, beside a cake) takes the money the chain's first
            // orders wait for, and an end whose product another building takes too has that one's orders to
            // pay as well: both are left to the rules below. So is every end on a level that asks for money:
            // there the first coins are the orders' that make it (level 45's bread waited for its boy's).
            else if (sEndHelperFirst && !LevelPlanner::HasMoneyGoal() && !HasOpenStep(*building) && building->GetPers() && !FeedsANeededBuilding(type) &&
                     6 * std::max<int32_t>(0, building->GetPers()->GetUpgradePrice()) <=
                         int32_t(EntityTaskQueue::GetTaskPrice(GetBuildingProduct(type))))
                UpgradeHelper(*building, true);
        }
    if (mSmallChains < 0)
        mSmallChains = CropsForOrdersLevel(mOpeningPurse) ? 1 : 0;
    const bool smallChains = mSmallChains > 0;
    for (const auto& [type, entity] : entities->GetEntities()) {
        auto* building = dynamic_cast<EntityBuilding*>(entity);
        auto* garden = dynamic_cast<EntityGarden*>(entity);
        if (building && (AtChainEnd(*building, type) || building == feeder || saving))
            continue;
        const bool standing = (building && !building->IsForSale() && !building->IsUnderConstruction() &&
                               LevelPlanner::IsNeeded(type)) ||
                              (garden && !garden->IsForSale() && !garden->IsUnderConstruction() &&
                               LevelPlanner::NextCrop(0) != 0);
        if (!standing)
            continue;
        // On a level that asks for money, a building's next step beside the water alone: an order at the
        // next level makes one run more for the same inputs in about the same time, so the step pays itself
        // back within a few orders, where held back for the reserve of every order it came when the level
        // was half over (level 20's packing house, 550 for a second sack worth 370 from every potato, was
        // bought at 377 s and the oil press's at 293 s, with 2,200 at silver; bought at 10 s and 329 s, 4,000).
        // So too on a level of chains through a small storehouse and purse: there every order waits for its
        // crops as they are grown, one unit on its way beyond those the orders take, and a step that makes
        // one run more from the same inputs takes a crop, a fetch and a place in the storehouse less a unit.
        // Held back for the reserve of every order, level 21's ketchup house got one step, at 345 s; bought
        // so, it gets both by 275 s, and over sixteen seeds the level ends its silver time 44 units short in
        // all instead of 51 (at the test's seed two fries short either way).
        const bool early = building && ((sMoneyStepsEarly && LevelPlanner::HasMoneyGoal()) || (sSmallChainsStepsEarly && smallChains));
        // It leaves the orders of the goods goals' chain ends that have none waiting: level 20's packing
        // step at 10 s left 130 of its purse of 1,000, and the fries house's first order, 570, came at 4 min.
        const uint32_t ends = early && sEarlyStepsLeaveEnds ? EndOrdersToPlace() : 0;
        // A garden's next level only holds one order more in its queue, which is filled again at every look:
        // on a level that asks for money it grows nothing more for its price (level 20 paid 1,500 for three
        // in its last minute). Its gardener's steps still are bought: he walks faster.
        const bool gardenStays = garden && sMoneyGardensStay && LevelPlanner::HasMoneyGoal();
        // The helper first: he is the one who walks. A gardener growing for the shelves keeps back the money
        // product's next order beside the water: the stage that makes it is not left without one for his step.
        const bool forShelves = garden && cropsSold;
        if (!(forShelves ? UpgradeHelperKeeping(*entity, mWaterReserve + moneyOrder) : UpgradeHelper(*entity)) && !gardenStays)
            Upgrade(*entity, building ? "BUILDING_UPGRADE" : "GARDEN_UPGRADE", early, ends);
    }
    ClickAway();
}

namespace {

// On a level whose money goal alone is still open, the last seconds before its silver time: an order
// given now has its first unit fetched, made, carried in and sold about this long after (level 42's first
// fries, ordered at 5.5 s, sold at 52 s), so what it costs is taken from the money the goal counts at the
// silver time and comes back after it. A goods goal still open wants its orders whatever they cost. Once
// the silver time has passed, the level plays on as before.
constexpr float kLastOrderSeconds = 45.0f;

bool LastSecondsBeforeSilver()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!ScriptedPlayer::sNoLateOrders || !task || GoalLeft(LevelTaskInfo::kMoneyGoal) <= 0)
        return false;
    for (uint16_t k = 0; k < task->GetGoalCount(); ++k)
        if (const auto* goal = task->GetGoal(k); goal->type != LevelTaskInfo::kMoneyGoal && goal->remaining > 0)
            return false;
    const float silver = 60.0f * float(task->GetSilverMinutes()) + float(task->GetSilverSeconds());
    return task->GetTime() < silver && silver - task->GetTime() < kLastOrderSeconds;
}

} // namespace

void ScriptedPlayer::Order()
{
    EntityManager* entities = Entities();
    // Nothing ordered in the last seconds before a money level's silver time.
    if (!entities || LastSecondsBeforeSilver())
        return;
    mStoppedForMoney = StoppedForMoney(mWaterReserve);
    // A rope column for sale comes first, as soon as there is the money (it is the way down for those
    // who work upstairs): its signboard clicked, then the page's buy button.
    auto* rope = Find<EntityRope>();
    if (rope && !rope->GetTables().empty() && Affords(rope->GetCostRecord().GetStepValue(0))) {
        const EntityRope::RopeTable& sign = rope->GetTables()[0];
        if (mGame.ClickOnField(sign.x + 8.0f, sign.y + 8.0f, PlayerClicks::Aimed([&](const ClickTaker& taker) { return taker.object == rope; })) &&
            mGame.FindElement("TABROPE_BUY") && mGame.ClickElement("TABROPE_BUY"))
            ++mPurchases;
        ClickAway();
    }
    // Water first, while a garden has a crop ordered or in its beds: a bed waits for it before anything
    // grows.
    bool gardens = false;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* garden = dynamic_cast<EntityGarden*>(entity); garden && !garden->IsForSale()) {
            gardens = gardens || garden->GetCount() > 0;
            for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed)
                gardens = gardens || (garden->GetBed(bed) && garden->GetBed(bed)->GetSeed() != 0);
        }
    // The largest pail the well fills: it waters a bed for as many units, for less a unit. While gardens
    // grow its price is kept back from every other order for each crop that will wait for a pail, one at
    // least (one alone on a level that asks for money), so that a bed never waits for water for want of
    // money (upgrades keep back one; the purchases of objects and helpers are not held back by it).
    const uint8_t pail = LevelPlanner::PailKind();
    mPailPrice = EntityTaskQueue::GetTaskPrice(uint8_t(EntityWaterWell::kFirstPail + pail));
    mThirsty = ThirstyCrops();
    const int32_t pails = LevelPlanner::HasMoneyGoal() ? 1 : std::max(1, mThirsty);
    mWaterReserve = gardens ? mPailPrice * uint32_t(pails) : 0;
    if (auto* well = Find<EntityWaterWell>(); gardens && well && int32_t(well->GetCount()) < PailsAhead(*well, mThirsty) &&
                                                Money() >= mPailPrice)
        Press(*well, 0, kPailButtons[pail]);
    // On a level of chains that asks for no money, the order a building at a chain's end waits for while
    // its inputs come is kept back from the orders of the buildings before it: it is the one the chain
    // waits on, and they have their inputs' worth on the way already. So too on a level whose crops pay
    // its money (and from the crops grown to sell): there a goods goal's end is the chain's only way to the
    // shelves, and level 20's fries house waited four minutes for its first order.
    const bool cropsPay = LevelPlanner::HasMoneyGoal() && LevelPlanner::MoneyProduct() == 0;
    mEndReserve = 0;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity);
            building && (!LevelPlanner::HasMoneyGoal() || (cropsPay && sEndBeforeSaleCrops)) && AtChainEnd(*building, type) &&
            building->GetCount() == 0 && LevelPlanner::Shortfall(GetBuildingProduct(type)) > 0 &&
            LevelPlanner::InputsComing(*building, type))
            mEndReserve += EntityTaskQueue::GetTaskPrice(uint8_t(GetBuildingProduct(type) + LevelPlanner::RunsPerOrder(*building) - 1));
    // On a level whose buildings make its money, the money product's order short of money is kept back from
    // every other order and upgrade: they only spend, where it brings the money in.
    if (LevelPlanner::HasMoneyGoal() && !(cropsPay && sEndBeforeSaleCrops))
        mEndReserve = MoneyEndShort(mWaterReserve);
    mMoneyChainReserve = MoneyChainRound();
    // The multimap's entries stay put while the clicks run: no object is added or removed by them.
    std::vector<EntityGarden*> gardenList;
    for (const auto& [type, entity] : entities->GetEntities()) {
        if (dynamic_cast<EntityBuilding*>(entity))
            OrderAtBuilding(*entity, type);
        else if (auto* garden = dynamic_cast<EntityGarden*>(entity))
            gardenList.push_back(garden);
    }
    // The least busy garden first (its orders and its crops in the beds), so that no gardener idles
    // while another has a queue.
    std::stable_sort(gardenList.begin(), gardenList.end(),
                     [](const EntityGarden* a, const EntityGarden* b) { return GardenLoad(*a) < GardenLoad(*b); });
    for (EntityGarden* garden : gardenList)
        OrderAtGarden(*garden);
    ClickAway();
}

void ScriptedPlayer::CatchThieves()
{
    if (sCatchThieves)
        mThievesCaught += mClicks.CatchThieves();
}

void ScriptedPlayer::HurryCustomers()
{
    mCustomersHurried += mClicks.HurryCustomers();
}

void ScriptedPlayer::ClickBags()
{
    mBagsClicked += mClicks.ClickBags();
}

bool ScriptedPlayer::OpenStorehouse()
{
    return mClicks.OpenStorehouse();
}

void ScriptedPlayer::CloseStorehouse()
{
    mClicks.CloseStorehouse();
}

namespace {

// Units of the goods that the next order takes at the needed buildings of two different inputs whose
// worker has his hands free to fetch them: such a worker takes both at once, so both must be there
// together, while a worker of one input takes his as it comes.
int32_t TakenByFreeHands(uint8_t goods)
{
    int32_t units = 0;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && LevelPlanner::IsNeeded(type) &&
                (GetBuildingInput(type, 0) == goods || GetBuildingInput(type, 1) == goods) &&
                GetBuildingInput(type, 0) != GetBuildingInput(type, 1) &&
                (!building->GetPers() || building->GetPers()->GetGoodsCode() == 0))
                units += std::min<int32_t>(building->GetCount(), 1);
    return units;
}

// The goods sold for cash when the level is stuck for want of money: nothing is being made or sold, no
// money is coming, and the money pays no needed building's order, while the storehouse holds goods that
// sell. One unit of the dearest of them starts the chains again (0: the level is not stuck so). Held is
// the money kept back from all but the chains' ends.
uint8_t StoredForCash(uint32_t held)
{
    EntityManager* entities = Entities();
    auto* store = Find<EntityStorehouse>();
    if (!entities || !store)
        return 0;
    // The least money an order that could start now still misses: stuck while less than that is coming.
    int64_t gap = -1;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity);
            building && !building->IsForSale() && LevelPlanner::IsNeeded(type) &&
            LevelPlanner::Shortfall(GetBuildingProduct(type)) > 0 && LevelPlanner::InputsComing(*building, type)) {
            const int64_t missing = int64_t(EntityTaskQueue::GetTaskPrice(GetBuildingProduct(type))) +
                                    (AtChainEnd(*building, type) ? 0 : held) - Money();
            gap = gap < 0 ? missing : std::min(gap, missing);
        }
    if (MoneyComing(std::max<int64_t>(gap, 1)))
        return 0;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity);
            building && !building->IsForSale() && LevelPlanner::IsNeeded(type) &&
            (building->GetCount() > 0 || building->GetRunsLeft() != EntityBuilding::kNoOrder ||
             (Money() >= EntityTaskQueue::GetTaskPrice(GetBuildingProduct(type)) + (AtChainEnd(*building, type) ? 0 : held) &&
              LevelPlanner::Shortfall(GetBuildingProduct(type)) > 0 && LevelPlanner::InputsComing(*building, type))))
            return 0;
    // Nor is a garden growing anything, nor a helper carrying goods in.
    for (const auto& [type, entity] : entities->GetEntities())
        if (entity->GetPers() && entity->GetPers()->IsActive() && entity->GetPers()->GetGoodsCode() != 0)
            return 0;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* garden = dynamic_cast<EntityGarden*>(entity); garden && !garden->IsForSale()) {
            if (garden->GetCount() > 0)
                return 0;
            for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed)
                if (garden->GetBed(bed) && garden->GetBed(bed)->GetType() != 0)
                    return 0;
        }
    uint8_t dearest = 0;
    for (const auto& [goods, units] : store->GetCells().CountGoods())
        if (units > 0 && GetGoodsPrice(goods) > GetGoodsPrice(dearest))
            dearest = goods;
    return dearest;
}

} // namespace

namespace {

// A level stopped for want of money whose cheapest order does not fit: the stored units to sell (made or
// bought goods), those that sell for least first, beside what the next order takes, until their price and
// the money pay it. That order is one whose product a goal asks for when one is ready: its goods bring
// the money back, where an order at the chain's start only shuts more up.
std::map<uint8_t, int32_t> SellOff(uint32_t kept)
{
    std::map<uint8_t, int32_t> sell;
    uint8_t target = 0;
    // The money product's order short of money does not wait for the level to stand still: everything
    // else that moves only spends.
    uint32_t price = MoneyEndShort(kept, &target);
    const bool endShort = price != 0;
    if (!endShort)
        price = CheapestOrder(&target, false, true);
    auto* store = Find<EntityStorehouse>();
    if (!store || price == UINT32_MAX || Money() >= price + kept || (!endShort && !NothingUnderWay()))
        return sell;
    std::vector<std::pair<uint32_t, uint8_t>> units;
    // Crops are left: a garden grows them again for little, and one sells for less than an order costs.
    for (const auto& [goods, count] : store->GetCells().CountGoods()) {
        if (Plant::IsCrop(goods) || (endShort && BoughtInput(goods)))
            continue;
        const bool taken = GetBuildingInput(target, 0) == goods || GetBuildingInput(target, 1) == goods;
        for (int32_t n = taken ? 1 : 0; n < count; ++n)
            units.emplace_back(GetGoodsPrice(goods), goods);
    }
    std::stable_sort(units.begin(), units.end());
    uint32_t money = Money();
    if (std::getenv("PLAYER_TRACE"))
        std::fprintf(stderr, "sell off at %.1f s for the order of %u at %d, money %u\n",
                     LevelTaskInfo::GetSingletonPtr()->GetTime(), price, int(target), Money());
    for (const auto& [sale, goods] : units) {
        if (money >= price + kept)
            break;
        ++sell[goods];
        money += sale;
    }
    // While the rest still moves, goods sold short of the order's price only leave the chain poorer.
    if (endShort && money < price + kept)
        sell.clear();
    return sell;
}

// A building whose waiting order a full storehouse keeps the inputs for: a chain's end, and a building
// before it whose other input is bought in the window (a dough mixer's cream): that unit waits in the
// storehouse whatever happens, and the flour sold beside it leaves the order waiting for the mill to
// make another while the money for the cream is shut up. So too a fairy's building both of whose inputs
// are bought, once the level has stood still a minute: she takes the two at once, and each sold while the
// other waits is bought again for it, the pair never in the storehouse together (level 61's flour and eggs
// went round the shelves for four minutes). Kept sooner, they hold places the chain's own goods want.
bool StartsFromStore(const EntityBuilding& building, uint8_t type)
{
    if (AtChainEnd(building, type))
        return true;
    if (!ScriptedPlayer::sKeepStartedInputs || !Working(building, type))
        return false;
    const uint8_t first = uint8_t(GetBuildingInput(type, 0));
    const uint8_t second = uint8_t(GetBuildingInput(type, 1));
    const bool fairy = building.GetPers() && building.GetPers()->GetType() == Pers::kFairy;
    return BoughtInput(first) != BoughtInput(second) ||
           (ScriptedPlayer::sMoneyEndFirst && fairy && BoughtInput(first) && BoughtInput(second) && sStillFor >= kStuckTime);
}

// Units of the goods that orders waiting at the chains' ends start with now, every input of theirs being
// stored: a full storehouse that makes room keeps these, since sold they leave the order waiting for
// goods the chain must make again (at the end of a level, the last goal unit). A level that asks for
// money keeps only those of a goods goal's chain end (not of the money product's): there the goods sold
// make room and money at once, and the money is wanted sooner, but a goal's order paid for and left
// without its inputs brings neither. Level 20's fries house, its order placed, waited minutes while its
// potato sack and oil went to the shelves from a storehouse of three places, one after the other.
int32_t StartsWaitingOrders(uint8_t goods)
{
    int32_t units = 0;
    const bool money = LevelPlanner::HasMoneyGoal();
    if (money && !ScriptedPlayer::sMoneyKeepsGoalInputs)
        return 0;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities()) {
            auto* building = dynamic_cast<EntityBuilding*>(entity);
            if (!building || !StartsFromStore(*building, type) || building->GetCount() == 0 ||
                building->GetRunsLeft() != EntityBuilding::kNoOrder ||
                (money && (!AtChainEnd(*building, type) || GetBuildingProduct(type) == LevelPlanner::MoneyProduct())))
                continue;
            const uint8_t first = uint8_t(GetBuildingInput(type, 0));
            const uint8_t second = uint8_t(GetBuildingInput(type, 1));
            // A building of one input names it twice: a fairy takes two units of it, a boy one.
            const bool fairy = building->GetPers() && building->GetPers()->GetType() == Pers::kFairy;
            const int32_t same = first == second && !fairy ? 1 : 2;
            const int32_t takes = first == second ? (first == goods ? same : 0)
                                                  : (first == goods ? 1 : 0) + (second == goods ? 1 : 0);
            const bool stored = (first == 0 || LevelPlanner::Stored(first) >= (first == second ? same : 1)) &&
                                (second == 0 || LevelPlanner::Stored(second) >= (first == second ? same : 1));
            if (takes > 0 && stored)
                units += takes;
        }
    return units;
}

} // namespace

void ScriptedPlayer::Shelve()
{
    auto* store = Find<EntityStorehouse>();
    auto* shop = Find<EntityShop>();
    if (!store || !shop || shop->GetCells().IsFull())
        return;
    // What goes to the shelves: what a goal asks for, beyond what the orders waiting at the buildings take;
    // anything a building does not wait for while the level asks for money; and, when the storehouse is
    // full (a worker stands outside with his product), whatever no worker waits for, and everything when
    // the workers' inputs fill it.
    const bool full = store->GetCells().IsFull();
    const bool money = GoalLeft(LevelTaskInfo::kMoneyGoal) > 0;
    bool onlyInputs = full;
    for (const auto& [goods, units] : store->GetCells().CountGoods())
        onlyInputs = onlyInputs && (units == 0 || LevelPlanner::IsInputNeeded(goods));
    // Inputs that fill the storehouse stay there when they are just the next orders of the workers free to
    // fetch them who take two at once (a fairy takes both of hers, and the small storehouse holds just
    // those); else they all make room, since one kept beside others no one can start with holds the
    // storehouse shut to the crops that feed the chain. They go too for a worker who waits outside with
    // his product.
    bool pairs = full && onlyInputs && !ProductCarried();
    for (const auto& [goods, units] : store->GetCells().CountGoods())
        pairs = pairs && units <= TakenByFreeHands(goods);
    // Inputs bought in the window stay while more units of other goods can make room: the shelves sell
    // them for half what they cost. Kept when they fill half the places or more, they hold the storehouse
    // shut to the crops and products that feed the chain, and everything waits.
    int32_t bought = 0, others = 0;
    for (const auto& [goods, units] : store->GetCells().CountGoods())
        (BoughtInput(goods) ? bought : others) += units;
    const bool keepBought = sKeepBought && full && onlyInputs && others > bought && !ProductCarried();
    const uint8_t cash = StoredForCash(mEndReserve);
    // The way out of a level stopped for want of money comes before the rules above.
    const std::map<uint8_t, int32_t> sellOff = SellOff(mWaterReserve);
    auto shelved = [&](uint8_t goods) -> int32_t {
        if (!sellOff.empty()) {
            const auto found = sellOff.find(goods);
            return found == sellOff.end() ? 0 : found->second;
        }
        const int32_t stored = LevelPlanner::Stored(goods);
        const bool input = LevelPlanner::IsInputNeeded(goods);
        if (goods == cash)
            return std::min(stored, 1);
        if ((money && !input) || (full && !input))
            return stored;
        if (keepBought && BoughtInput(goods))
            return 0;
        // The second money chain's bought goods stay for its orders waiting and its next one: shelved to
        // make room, they sell for two thirds of what they cost (level 42's oil, bought at 880, went to
        // the shelves for 590 beside the mill's flour and wheat), and its worker waits for them again.
        if (SecondChainInput(goods))
            return std::max(0, stored - LevelPlanner::NextOrdersTake(goods));
        if (full && onlyInputs)
            return pairs ? 0 : std::max(0, stored - StartsWaitingOrders(goods));
        // A crop grown for the shelves beside the stage that takes it stays only for that stage's next order.
        if (goods == LevelPlanner::SaleCrop() && LevelPlanner::CropsSoldBeside() && money)
            return std::max(0, stored - LevelPlanner::NextOrdersTake(goods));
        // The product that makes a level's money goes to the shelves as a goal's goods do, beyond what the
        // buildings that take it can start their next orders with: kept for the chain down from it, the
        // units the money wants waited in the storehouse while the purse could not pay the order that would
        // take them (level 45's dough, two for one bread, a minute and a half beside 150 in hand).
        const bool made = goods == LevelPlanner::MoneyProduct() || goods == LevelPlanner::SecondMoneyProduct();
        const bool sold = GoalLeft(goods) > 0 || (money && sMoneySold && made);
        return sold ? std::max(0, stored - LevelPlanner::KeptForBuildings(goods)) : 0;
    };
    // Near the silver time, what the money chain can no longer turn into its product sold sells as it is,
    // beside what the orders waiting take. Not where a second chain of bought goods runs beside it: there
    // the second chain's dearer goods want the same two shelf places to the end, and the flour and wheat
    // put before them cost level 42 more than they brought.
    const bool leftoversSold = money && sellOff.empty() && LevelPlanner::SecondMoneyProduct() == 0;
    auto units = [&](uint8_t goods) -> int32_t {
        const int32_t usual = shelved(goods);
        if (!leftoversSold || !TooLateForChain(goods))
            return usual;
        return std::max(usual, LevelPlanner::Stored(goods) - LevelPlanner::Taken(goods));
    };
    // Rows in their order, or, where the gardens grow for the shelves beside the stage that makes the
    // money, the dearest first: a shelf place freed goes to the product that brings most for it, not to the
    // crop that comes again in seconds (level 33's last flour, 1,020, waited eighteen seconds in the
    // storehouse while each place freed took the wheat from the row above it). Elsewhere the rows' order
    // stands: levels 42 and 55, whose goods are sold in that order, lose their last sale to it.
    MoveToShelves(units, sDearestShelvedFirst && money && LevelPlanner::CropsSoldBeside());
}

void ScriptedPlayer::MoveToShelves(const std::function<int32_t(uint8_t)>& units, bool dearest)
{
    auto* store = Find<EntityStorehouse>();
    if (!store)
        return;
    bool wanted = false;
    for (const auto& [goods, count] : store->GetCells().CountGoods())
        wanted = wanted || (count > 0 && units(goods) > 0);
    if (!wanted)
        return;
    auto* window = GameDialog::GetGameWindow<StoreHouseGUI>(kStorehouseWindow);
    if (!window || !OpenStorehouse())
        return;
    mClicks.MoveRowsToShelves(*window, units, dearest);
    CloseStorehouse();
}

namespace {

// Goal stages are paid in the order of the units their goals still want, most first, and the stages
// feeding them after. Paid always in the same order, the first goal's chain takes every coin a short
// purse holds and a second goal's stage waits for ever, though the level is won only when both are made.
void FairShare(std::vector<std::pair<EntityBuilding*, uint8_t>>& stages)
{
    // The second money chain's goods first: they make their product at once, and it sells soonest.
    const uint8_t second = LevelPlanner::SecondMoneyProduct();
    std::stable_sort(stages.begin(), stages.end(), [second](const auto& a, const auto& b) {
        const bool firstA = second != 0 && GetBuildingProduct(a.second) == second;
        const bool firstB = second != 0 && GetBuildingProduct(b.second) == second;
        if (firstA != firstB)
            return firstA;
        return GoalLeft(GetBuildingProduct(a.second)) > GoalLeft(GetBuildingProduct(b.second));
    });
}

// The goods the level sells that the next orders take, bought only with the money for those orders: the
// stages nearest the goals first (their goods sell soonest), each with its inputs beyond those coming and
// its own order's price, while the money pays both.
std::map<uint8_t, int32_t> PacedPurchases(uint32_t budget, bool stopped, uint32_t heldApart)
{
    std::map<uint8_t, int32_t> buy;
    EntityManager* entities = Entities();
    if (!entities)
        return buy;
    std::vector<std::pair<EntityBuilding*, uint8_t>> stages;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && Working(*building, type))
            stages.emplace_back(building, type);
    FairShare(stages);
    std::map<uint8_t, int32_t> covered;
    for (const auto& [building, type] : stages) {
        const uint8_t product = GetBuildingProduct(type);
        const int32_t shortfall = LevelPlanner::Shortfall(product);
        const bool order = building->GetCount() == 0 && shortfall > 0;
        const int32_t want = building->GetCount() + (order ? 1 : 0);
        if (want == 0)
            continue;
        // A level stopped for want of money buys for the shortest order.
        const int runs = stopped ? 1 : std::min<int>(LevelPlanner::RunsPerOrder(*building), std::max(1, shortfall));
        uint32_t cost = order ? EntityTaskQueue::GetTaskPrice(uint8_t(product + runs - 1)) : 0;
        // An order whose other inputs are not coming yet waits, and so do the goods bought for it.
        bool ready = true;
        for (uint8_t which = 0; which < 2; ++which)
            if (const uint8_t input = uint8_t(GetBuildingInput(type, which)); !BoughtInput(input))
                ready = ready && LevelPlanner::Coming(input) >= want;
        if (!ready)
            continue;
        std::map<uint8_t, int32_t> take;
        for (uint8_t which = 0; which < 2; ++which) {
            const uint8_t input = uint8_t(GetBuildingInput(type, which));
            if (!BoughtInput(input) || take.count(input))
                continue;
            const int32_t have = covered.emplace(input, LevelPlanner::Coming(input)).first->second;
            take[input] = std::max(0, want - have);
            cost += uint32_t(take[input]) * GetGoodsPriceHigh(input);
        }
        for (const auto& [input, units] : take)
            covered[input] = std::max(0, covered[input] - want + units);
        if (cost + (ScriptedPlayer::ApartFromMoneyChain(type) ? heldApart : 0) > budget)
            continue;
        budget -= cost;
        for (const auto& [input, units] : take)
            if (units > 0)
                buy[input] += units;
    }
    return buy;
}

// The storehouse can rise to two rows of places at most, by the levels the map shop has opened.
bool StaysSmall(const EntityStorehouse& store)
{
    const CostRecord& cost = store.GetCostRecord();
    return std::min(cost.GetLevel(), cost.GetMaxLevel()) <= 1;
}

// Units of the goods the next fetch of each needed building that takes them starts with: one a building
// whose queue holds an order, or whose next order its other input is there or on the way for. Its worker
// takes an order's inputs once, when the order starts.
int32_t NextFetchesTake(uint8_t goods)
{
    int32_t units = 0;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && Working(*building, type) && (GetBuildingInput(type, 0) == goods || GetBuildingInput(type, 1) == goods)) {
                const uint8_t first = uint8_t(GetBuildingInput(type, 0)), second = uint8_t(GetBuildingInput(type, 1));
                const uint8_t other = first == goods ? second : first;
                const bool otherReady = other == goods || BoughtInput(other) || LevelPlanner::Coming(other) > 0;
                if (otherReady && (building->GetCount() > 0 || LevelPlanner::Shortfall(GetBuildingProduct(type)) > 0))
                    ++units;
            }
    return units;
}

} // namespace

void ScriptedPlayer::BuyInputs()
{
    if (LastSecondsBeforeSilver())
        return;
    auto* store = Find<EntityStorehouse>();
    auto* window = GameDialog::GetGameWindow<StoreHouseGUI>(kStorehouseWindow);
    if (!store || !window || window->IsBuyLocked() || store->GetCells().IsFull())
        return;
    // The goods the level sells that are short, cheapest first by the window's own order; while the money
    // cannot pay a round of the chains, only those of the next orders it can pay with them.
    std::vector<uint32_t> rows;
    const bool paced = ShortOfMoney();
    const uint32_t budget = Money() > mWaterReserve ? Money() - mWaterReserve : 0;
    mMoneyChainReserve = MoneyChainRound();
    const std::map<uint8_t, int32_t> next = paced ? PacedPurchases(budget, mStoppedForMoney, mMoneyChainReserve) : std::map<uint8_t, int32_t>();
    uint32_t cost = 0;
    uint32_t row = 0;
    for (const auto& [goods, flag] : window->GetLevelGoods()) {
        ++row;
        // A crop the gardens grow costs six times its seed and pail in the window: it is bought there only
        // out of a purse it is small change to (a sixteenth), not out of the money the chain's orders wait
        // for (level 22's first sunflower took 240 of 1,000 while the gardens grew one for 40 in 18 s).
        if (sCropsGrownNotBought && Plant::IsCrop(goods) && LevelPlanner::Beds() > 0 &&
            kSmallChange * GetGoodsPriceHigh(goods) > Money())
            continue;
        // No order that would take them can still sell its product in time.
        if (TooLateForChain(goods))
            continue;
        if (paced) {
            if (const auto found = next.find(goods); found != next.end())
                rows.insert(rows.end(), size_t(found->second), row);
            continue;
        }
        const bool grown = Plant::IsCrop(goods) && LevelPlanner::NextCrop(0) != 0 && LevelPlanner::Shortfall(goods) == 0;
        // Bought no further ahead than the next order of each building that takes it: bought goods wait
        // in the small storehouse, where a pile of them shuts out the products, and the money they hold
        // is wanted for the orders.
        // On a level whose buildings make its money and whose storehouse the map shop lets rise to two rows
        // at most, no further ahead than each one's next fetch: its queue holds orders for as long as their
        // made input is on the way, and a unit bought for each of them waited in the six places of the
        // storehouse beside the others (level 42's eggs, four of them for the mixer's queue of three while
        // the mill's flour came one unit a run), which then filled with inputs and put all of them on the
        // shelves, the mill's wheat and the eggs at half their price. A storehouse of four rows has room
        // for them (level 55 held less money with them bought so).
        const bool nextFetch = sNextFetchOnly && LevelPlanner::MoneyProduct() != 0 && StaysSmall(*store);
        const bool ahead = LevelPlanner::Coming(goods) >= (nextFetch ? NextFetchesTake(goods) : LevelPlanner::NextOrdersTake(goods));
        if (LevelPlanner::Shortfall(goods) > 0 && !grown && !ahead &&
            cost + GetGoodsPriceHigh(goods) + (OnlyForApartChains(goods) ? mMoneyChainReserve : 0) <= Money()) {
            rows.push_back(row);
            cost += GetGoodsPriceHigh(goods);
        }
    }
    if (rows.empty())
        return;
    if (!OpenStorehouse())
        return;
    mGame.Click(kBuyTab.x, kBuyTab.y);
    mGame.Step(2);
    for (uint32_t n : rows)
        if (!mGame.ClickElement(std::to_string(n) + "_one"))
            break;
    ++mPurchases;
    CloseStorehouse();
}

bool ScriptedPlayer::CheckStall()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!task)
        return false;
    const int64_t left = GoalUnitsLeft();
    // Money paid out for orders is no progress (pails may be ordered for ever while nothing is made), nor
    // is money earned by selling surplus in a level whose goals ask for none. A long chain moves before
    // its first goal unit sells: a building's product made, carried or taken on is progress too.
    const bool earned = task->GetMoney() > mLastMoney && LevelPlanner::HasMoneyGoal();
    const int64_t made = ChainUnits();
    if (left != mLastProgress && std::getenv("PLAYER_TRACE"))
        std::fprintf(stderr, "at %.1f s: %s", task->GetTime(), DescribeLevel().substr(0, DescribeLevel().find('\n') + 1).c_str());
    if (left != mLastProgress || made != mLastMade || earned) {
        mLastProgress = left;
        mLastMade = made;
        mLastMoney = task->GetMoney();
        mProgressTime = task->GetTime();
        return false;
    }
    mLastMoney = task->GetMoney();
    if (task->GetTime() - mProgressTime < mStallTime)
        return false;
    char name[32];
    std::snprintf(name, sizeof name, "stall_level_%02u", unsigned(task->GetLevelNumber()));
    const std::string picture = mGame.Screenshot(name);
    mStalled = true;
    mStallReport = "stalled: no goal unit and no money changed for " + std::to_string(int(mStallTime)) +
                   " s; screenshot " + picture + "\n" + DescribeLevel();
    std::fputs(mStallReport.c_str(), stderr);
    return true;
}

void ScriptedPlayer::TraceTimeline()
{
    EntityManager* entities = Entities();
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!entities || !task)
        return;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity)) {
            std::ostringstream line;
            line << "queue " << int(building->GetCount()) << " runs left " << building->GetRunsLeft() << " level "
                 << building->GetCurrentUpgrade() << " worker carries "
                 << GoodsName(building->GetPers() ? building->GetPers()->GetGoodsCode() : 0);
            if (std::string& last = mTimeline[type]; last != line.str()) {
                last = line.str();
                std::fprintf(stderr, "at %.1f s, money %u: %s (object %d) %s\n", task->GetTime(), Money(),
                             GoodsName(GetBuildingProduct(type)).c_str(), int(type), last.c_str());
            }
        }
    std::ostringstream goods;
    goods << "storehouse";
    if (auto* store = Find<EntityStorehouse>())
        for (const auto& [code, units] : store->GetCells().CountGoods())
            goods << ' ' << GoodsName(code) << 'x' << units;
    goods << ", shelves";
    if (auto* shop = Find<EntityShop>())
        for (const auto& [code, units] : shop->GetCells().CountGoods())
            goods << ' ' << GoodsName(code) << 'x' << units;
    if (goods.str() != mTimelineGoods) {
        mTimelineGoods = goods.str();
        std::fprintf(stderr, "at %.1f s, money %u: %s\n", task->GetTime(), Money(), mTimelineGoods.c_str());
    }
}

void ScriptedPlayer::CountStageTimes()
{
    EntityManager* entities = Entities();
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!entities || !task)
        return;
    // The clicks of a look step the game too: the level's clock, not the turns, gives the seconds, each
    // stretch counted in the stage the building is in at its end.
    const float seconds = std::max(0.0f, task->GetTime() - mStageClock);
    mStageClock = task->GetTime();
    for (const auto& [type, entity] : entities->GetEntities()) {
        auto* building = dynamic_cast<EntityBuilding*>(entity);
        if (!building || building->IsForSale() || building->IsUnderConstruction())
            continue;
        StageTimes& times = mStageTimes[type];
        const bool running = building->GetRunsLeft() != EntityBuilding::kNoOrder;
        if (running && !mRunning[type])
            ++mOrdersBegun[type];
        mRunning[type] = running;
        const uint8_t carried = building->GetPers() ? building->GetPers()->GetGoodsCode() : 0;
        // The product in the worker's hands comes first: the building's next order may already be running.
        if (carried != 0 && carried == GetBuildingProduct(type))
            times.delivering += seconds;
        else if (carried != 0)
            times.fetching += seconds;
        else if (building->GetRunsLeft() != EntityBuilding::kNoOrder)
            times.working += seconds;
        else if (building->GetCount() > 0)
            times.waiting += seconds;
        else
            times.idle += seconds;
    }
}

void ScriptedPlayer::CloseStageWindow()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    const float end = (mStageWindows.empty() ? 0.0f : mStageWindows.back().end) + mStageWindow;
    if (mStageWindow <= 0.0f || !task || task->GetTime() < end)
        return;
    StageWindow window{end, task->GetTime(), Money(), {}};
    for (const auto& [type, total] : mStageTimes) {
        const StageTimes& start = mWindowStart[type];
        window.times[type] = {total.idle - start.idle, total.waiting - start.waiting, total.fetching - start.fetching,
                              total.working - start.working, total.delivering - start.delivering};
    }
    mWindowStart = mStageTimes;
    if (std::getenv("PLAYER_STAGES")) {
        std::fprintf(stderr, "to %3.0f s, money %5u", window.end, window.money);
        // The goods goals still open beside the purse, to see which stretch each goal's units came in.
        for (uint16_t k = 0; k < task->GetGoalCount(); ++k)
            if (const auto* goal = task->GetGoal(k); goal->type != LevelTaskInfo::kMoneyGoal)
                std::fprintf(stderr, " %s:%u", GoodsName(goal->type).c_str(), goal->remaining);
        std::fputs(" |", stderr);
        for (const auto& [type, t] : window.times)
            std::fprintf(stderr, " %s: idle %2.0f wait %2.0f fetch %2.0f work %2.0f out %2.0f |",
                         GoodsName(GetBuildingProduct(type)).c_str(), t.idle, t.waiting, t.fetching, t.working, t.delivering);
        std::fputc('\n', stderr);
    }
    mStageWindows.push_back(std::move(window));
}

std::string ScriptedPlayer::DescribeStageTimes() const
{
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(0);
    for (const auto& [type, times] : mStageTimes)
        text << "object " << int(type) << " (makes " << GoodsName(GetBuildingProduct(type)) << "): idle " << times.idle
             << " s, order waiting " << times.waiting << " s, fetching " << times.fetching << " s, working "
             << times.working << " s, delivering " << times.delivering << " s\n";
    return text.str();
}

float ScriptedPlayer::OrderSeconds(uint8_t type) const
{
    const auto times = mStageTimes.find(type);
    const auto begun = mOrdersBegun.find(type);
    if (times == mStageTimes.end() || begun == mOrdersBegun.end() || begun->second == 0)
        return 0.0f;
    const StageTimes& t = times->second;
    return (t.fetching + t.working + t.delivering) / float(begun->second);
}

namespace {

// Seconds from a unit of the money product carried out of its building to its price paid: the walk to the
// storehouse, the next look that shelves it and a customer's walk to the counter (level 55's last bread came
// out at 505 s, stood on the shelves at 511 s and was still unsold at 515 s).
constexpr float kSaleSeconds = 15.0f;

// The working stages that take the goods on towards the money product, with their types.
std::vector<std::pair<const EntityBuilding*, uint8_t>> ChainTakers(uint8_t goods, uint8_t product)
{
    std::vector<std::pair<const EntityBuilding*, uint8_t>> takers;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && Working(*building, type) && (GetBuildingInput(type, 0) == goods || GetBuildingInput(type, 1) == goods) &&
                FeedsMoneyProduct(GetBuildingProduct(type), product))
                takers.emplace_back(building, type);
    return takers;
}

} // namespace

bool ScriptedPlayer::SoldInTime(const EntityBuilding& building, uint8_t type) const
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    const uint8_t product = LevelPlanner::MoneyProduct();
    if (!sSoldInTime || !task || product == 0 || GoalLeft(LevelTaskInfo::kMoneyGoal) <= 0 ||
        !FeedsMoneyProduct(GetBuildingProduct(type), product))
        return true;
    const float left = 60.0f * task->GetSilverMinutes() + task->GetSilverSeconds() - task->GetTime();
    if (left <= 0.0f)
        return true;
    // Its own building's orders before it (the one under way counted from its run), then its first run;
    // each later stage's first run after that, their queues left out: the least it can take.
    const float order = OrderSeconds(type);
    if (order <= 0.0f)
        return true;
    const float runs = float(LevelPlanner::RunsPerOrder(building));
    float seconds = float(building.GetCount()) * order + order / runs;
    if (building.GetRunsLeft() != EntityBuilding::kNoOrder)
        seconds += (float(building.GetRunsLeft()) + 0.5f) * order / runs;
    uint8_t goods = GetBuildingProduct(type);
    for (int depth = 0; goods != product && depth < 6; ++depth) {
        const auto takers = ChainTakers(goods, product);
        if (takers.empty() || OrderSeconds(takers.front().second) <= 0.0f)
            return true;
        const auto [stage, next] = takers.front();
        seconds += OrderSeconds(next) / float(LevelPlanner::RunsPerOrder(*stage));
        goods = GetBuildingProduct(next);
    }
    return seconds + kSaleSeconds <= left;
}

bool ScriptedPlayer::TooLateForChain(uint8_t goods) const
{
    const uint8_t product = LevelPlanner::MoneyProduct();
    if (!sSoldInTime || product == 0 || goods == product)
        return false;
    const auto takers = ChainTakers(goods, product);
    return !takers.empty() && std::none_of(takers.begin(), takers.end(), [this](const auto& taker) {
        return SoldInTime(*taker.first, taker.second);
    });
}

bool ScriptedPlayer::InPlay()
{
    const int screen = mGame.CurrentScreen(), window = mGame.CurrentWindow();
    if (mLeftPlay)
        return false;
    // A window answered and on its way out (the briefing after its OK) no longer holds the level.
    if (screen == GameDriver::kGame && (window == GameDriver::kNoWindow || window == kStorehouseWindow ||
                                        window == kRewardWindow || window == kResultsWindow ||
                                        (mGame.GetMain() && !WindowCoversScreen(*mGame.GetMain()))))
        return true;
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    const unsigned number = task ? unsigned(task->GetLevelNumber()) : 0u;
    char head[96], name[32];
    std::snprintf(head, sizeof head, "left play of level %u: screen %d, window %d; ", number, screen, window);
    std::snprintf(name, sizeof name, "left_play_level_%02u", number);
    mLeftPlay = true;
    mStallReport = std::string(head) + "the last click at " + mGame.DescribeLastClick() + "; screenshot " +
                   mGame.Screenshot(name) + "\n" + DescribeLevel();
    ADD_FAILURE() << "the scripted player stopped: " << mStallReport;
    return false;
}

std::string ScriptedPlayer::WhyNotWon() const
{
    return mStalled || mLeftPlay ? mStallReport : DescribeLevel();
}

bool ScriptedPlayer::PlayToGoals(float limit)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    sStillFor = task ? task->GetTime() - mProgressTime : 0.0f;
    if (const char* every = std::getenv("PLAYER_STAGES"); every && mStageWindow <= 0.0f)
        mStageWindow = float(std::atof(every));
    if (task && mOpeningPurse == 0) {
        mOpeningPurse = task->GetMoney();
        LevelPlanner::SetOpeningPurse(mOpeningPurse);
    }
    // No click of the player's (nor of the turn's hook, nor the driver's answers to rewards) is made once
    // the level has left play; she stops at the next look at the latest.
    mGame.GuardClicks([this] { return InPlay(); });
    struct Unguard {
        GameDriver& game;
        ~Unguard() { game.GuardClicks(nullptr); }
    } unguard{mGame};
    while (task && task->GetTime() <= limit) {
        if (!InPlay())
            return false;
        if (mTurnHook)
            mTurnHook();
        if (!InPlay())
            return false;
        if (mGame.CurrentWindow() == kResultsWindow)
            return true;
        // An achievement won on the way holds the level under its pop-up until it is answered.
        if (mGame.AnswerRewards() > 0)
            continue;
        // A storehouse window left open (its OK held by a note) is closed before the next look.
        if (mGame.CurrentWindow() == kStorehouseWindow)
            CloseStorehouse();
        if (mGame.CurrentWindow() == GameDriver::kNoWindow && !task->IsAllDone()) {
            sStillFor = task->GetTime() - mProgressTime;
            CatchThieves();
            ClickBags();
            HurryCustomers();
            if (sLevelSchedules && LevelSchedule::HasSchedule(task->GetLevelNumber())) {
                mSchedule.PlayTurn();
            } else if (const FedEnd* plan = FedEndInPlay()) {
                OrderForEnd(*plan);
                if (++mTurns % kUpgradeTurns == 0)
                    UpgradeForEnd(*plan);
                ShelveForEnd(*plan);
            } else {
                Order();
                if (++mTurns % kUpgradeTurns == 0)
                    UpgradeAll();
                Shelve();
                BuyInputs();
            }
        }
        if (!InPlay())
            return false;
        // Counted before the stall check, so that a stalled level's last stretch is counted too.
        CountStageTimes();
        CloseStageWindow();
        if (!task->IsAllDone() && CheckStall())
            return false;
        // PLAYER_TIMELINE=1 writes each building's queue, runs and worker's goods, and the storehouse and
        // shelves, whenever they change: which stage waits, and for what.
        if (std::getenv("PLAYER_TIMELINE"))
            TraceTimeline();
        // PLAYER_DUMP=seconds writes the whole level's state that often, to follow a level that goes wrong.
        if (const char* every = std::getenv("PLAYER_DUMP"); every && ++mDumpTurns % std::max(1, int(std::atof(every) / mPace + 0.5f)) == 0)
            std::fputs(DescribeLevel().c_str(), stderr);
        if (!mGame.StepFor(mPace))
            return false;
        task = LevelTaskInfo::GetSingletonPtr();
    }
    return false;
}

// ---- A planned chain end ----
//
// Level 22 asks for six fries and five oil from a purse of 1,000, through a storehouse of three places and
// two shelf places, none of the shop, storehouse, well or helpers able to rise. Everything waits on money
// until the first fries sells: an oil costs its sunflower, pail and order (245) and sells for 590; a fries
// costs its order (570) beside a sack (155) and an oil, and sells for 1,700. The fries kitchen is the
// chain's end and its critical path: 45 s a fries at its first level when its sack and oil wait in the
// storehouse as its fairy brings the last fries in, six of them 270 s. A careful player keeps that fairy
// busy: the kitchen's next order is placed once its sack and oil are made or under way; the oil goes to
// the kitchen before the shelves while the money pays the kitchen's order; the press (the slowest feeder)
// gets its step first, the kitchen its own (two fries a run pair, from one sack and one oil) as soon as the
// money pays it, then the packing house; crops are grown as the orders take them, sunflowers from the
// garden beside the well and the storehouse, since the three places hold the kitchen's pair and a crop on
// its way in. The rules above close the level's goals at 485.5 s (500 s on average over eight seeds): the
// kitchen waited minutes for its inputs and the money, the oil it waited for went to the shelves, and its
// step came at 425 s.

// A chain end a level's plan names, and the choices its play makes.
struct ScriptedPlayer::FedEnd {
    uint16_t level;
    // The chain's end (its product), fed by the buildings making its two inputs, each from a crop.
    uint8_t end;
    // The building steps bought, in this order, each when the money pays it and leaves the kept sum.
    struct Step {
        uint8_t product;
        uint16_t upgrade;
        uint32_t kept;
    };
    std::vector<Step> steps;
    // The gardens that grow a feeder's crop, by their cell, in order of preference.
    struct Gardens {
        uint8_t crop;
        std::vector<std::pair<int32_t, int32_t>> cells;
    };
    std::vector<Gardens> gardens;
};

namespace {

const ScriptedPlayer::FedEnd kFedEnds[] = {
    // Level 22, six fries and five oil: the press first (its boy climbs two ropes for each sunflower, a
    // run at its first level takes 26 s, and eleven oil are wanted), then the kitchen, then the packing
    // house. Sunflowers come from the garden beside the well and the storehouse (a unit in 20 s, where the
    // upper ones take a minute); potatoes, one a sack, from the upper gardens and the middle one.
    {22, 'k', {{'_', 1, 200}, {'k', 1, 100}, {'e', 1, 300}}, {{'W', {{5, 24}}}, {'V', {{2, 6}, {14, 6}, {14, 15}}}}},
};

// Pails kept waiting at the well, a crop that will want one each: a gardener who finds the well empty
// walks home, and from the upper gardens that is two ropes each way.
constexpr int32_t kEndPails = 3;
// Crops growing or queued at a garden at most, and the crops a garden one place further down the plan's
// list must hold fewer, beyond one, to go first.
constexpr int32_t kEndGardenLoad = 3;
constexpr int32_t kEndGardenRank = 1;

bool RunsNow(const EntityBuilding* building)
{
    return building && building->GetRunsLeft() != EntityBuilding::kNoOrder;
}

// Units of the goods made or being made for the chain (stored, run, carried), those on the shelves aside.
int32_t MadeForChain(uint8_t goods)
{
    return LevelPlanner::Coming(goods) - LevelPlanner::Shelved(goods);
}

// The money the shelves, the shopkeeper's hands and the stored units of the end's product will bring in.
int64_t SalesComing(uint8_t end)
{
    int64_t value = int64_t(LevelPlanner::Stored(end)) * GetGoodsPrice(end);
    if (auto* shop = Find<EntityShop>()) {
        for (const auto& [goods, units] : shop->GetCells().CountGoods())
            value += int64_t(units) * GetGoodsPrice(goods);
        if (shop->IsSelling())
            value += int64_t(shop->GetTakenCount()) * GetGoodsPrice(shop->GetGoodsHeld());
    }
    return value;
}

// A goal of the level in play asks for the goods, met or not.
bool GoalAsksFor(uint8_t goods)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    for (uint16_t k = 0; task && k < task->GetGoalCount(); ++k)
        if (task->GetGoal(k)->type == goods)
            return true;
    return false;
}

// The end's input a goal asks for as well (level 22's oil), and the one only the end takes (its sack).
std::pair<uint8_t, uint8_t> EndInputs(const EntityBuilding& end)
{
    const uint8_t first = uint8_t(GetBuildingInput(end.GetType(), 0));
    const uint8_t second = uint8_t(GetBuildingInput(end.GetType(), 1));
    return GoalAsksFor(first) ? std::make_pair(first, second) : std::make_pair(second, first);
}

// The garden of the plan's list for the crop that takes an order now: the least busy, a garden further down
// the list going first only when it holds more than kEndGardenRank crops fewer for each place it stands
// lower (null: none has room).
EntityGarden* GardenFor(const ScriptedPlayer::FedEnd& plan, uint8_t crop)
{
    EntityGarden* best = nullptr;
    int32_t bestScore = 0;
    for (const ScriptedPlayer::FedEnd::Gardens& gardens : plan.gardens)
        for (size_t rank = 0; gardens.crop == crop && rank < gardens.cells.size(); ++rank) {
            EntityGarden* garden = GardenAt(gardens.cells[rank].first, gardens.cells[rank].second);
            if (!garden || garden->IsForSale() || garden->GetCount() >= garden->GetCapacity() ||
                int32_t(GardenLoad(*garden)) >= kEndGardenLoad)
                continue;
            const int32_t score = int32_t(GardenLoad(*garden)) + int32_t(rank) * kEndGardenRank;
            if (!best || score < bestScore)
                best = garden, bestScore = score;
        }
    return best;
}

} // namespace

const ScriptedPlayer::FedEnd* ScriptedPlayer::FedEndInPlay()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!sFedEnds || !task)
        return nullptr;
    for (const FedEnd& plan : kFedEnds)
        if (plan.level == task->GetLevelNumber())
            return &plan;
    return nullptr;
}

void ScriptedPlayer::OrderForEnd(const FedEnd& plan)
{
    EntityBuilding* end = Maker(plan.end);
    if (!end)
        return;
    // The end's two inputs, the one a goal asks for too (the oil) and the other (the sack), and the
    // buildings making them.
    const auto [goalInput, endInput] = EndInputs(*end);
    EntityBuilding* goalFeeder = Maker(goalInput);
    EntityBuilding* endFeeder = Maker(endInput);
    // Water: a pail for each crop that will want one and one more, a few at most.
    const uint8_t pail = LevelPlanner::PailKind();
    mPailPrice = EntityTaskQueue::GetTaskPrice(uint8_t(EntityWaterWell::kFirstPail + pail));
    mThirsty = ThirstyCrops();
    mWaterReserve = mPailPrice;
    if (auto* well = Find<EntityWaterWell>();
        well && int32_t(well->GetCount()) < std::min<int32_t>(kEndPails, std::max<int32_t>(1, mThirsty + 1)) && Money() >= mPailPrice)
        Press(*well, 0, kPailButtons[pail]);
    // An order as long as the building's level allows and its product is short.
    auto order = [&](EntityBuilding& building) {
        const uint8_t product = GetBuildingProduct(building.GetType());
        const int runs = std::max(1, std::min<int>(LevelPlanner::RunsPerOrder(building), LevelPlanner::Shortfall(product)));
        return Affords(EntityTaskQueue::GetTaskPrice(uint8_t(product + runs - 1))) && Press(building, 0, kTaskButtons[runs - 1]);
    };
    // The end's next order, once a unit of each input is made or being made beyond its orders waiting.
    const int32_t endOrders = end->GetCount();
    if (endOrders == 0 && LevelPlanner::Shortfall(plan.end) > 0 && MadeForChain(goalInput) > endOrders &&
        MadeForChain(endInput) > endOrders)
        order(*end);
    // Each feeder keeps an order waiting while its product is short and its crop is on the way; the input
    // only the end takes no further than one ahead of the end's orders (it can only wait in the storehouse),
    // the goal's as far as the goal and the end take.
    auto feed = [&](EntityBuilding* feeder, uint8_t input, bool oneAhead) {
        if (!feeder || feeder->GetCount() > 0 || LevelPlanner::Shortfall(input) <= 0)
            return;
        if (oneAhead && MadeForChain(input) + QueuedRuns(*feeder) > int32_t(end->GetCount()))
            return;
        if (MadeForChain(uint8_t(GetBuildingInput(feeder->GetType(), 0))) > 0)
            order(*feeder);
    };
    feed(goalFeeder, goalInput, false);
    feed(endFeeder, endInput, true);
    // Crops as the feeders' orders take them: one for each order waiting and, while the feeder's product is
    // short, one for its next order; one more ahead of the feeder of the goal's input, which makes the most.
    for (EntityBuilding* feeder : {goalFeeder, endFeeder}) {
        if (!feeder)
            continue;
        const uint8_t crop = uint8_t(GetBuildingInput(feeder->GetType(), 0));
        const bool shortfall = LevelPlanner::Shortfall(GetBuildingProduct(feeder->GetType())) > 0;
        const int32_t wanted = int32_t(feeder->GetCount()) + (shortfall ? 1 : 0) + (feeder == goalFeeder ? 1 : 0);
        if (LevelPlanner::Shortfall(crop) <= 0 || LevelPlanner::OnTheWay(crop) - LevelPlanner::Shelved(crop) >= wanted)
            continue;
        if (EntityGarden* garden = GardenFor(plan, crop); garden && Affords(EntityTaskQueue::GetTaskPrice(crop) + mPailPrice))
            Press(*garden, 0, kCropButtons[crop - Plant::kCarrot]);
    }
    ClickAway();
}

void ScriptedPlayer::UpgradeForEnd(const FedEnd& plan)
{
    // The first step not bought yet is bought or waited for: none after it goes before it. A step the map
    // shop has not opened is passed over.
    for (const FedEnd::Step& step : plan.steps)
        if (EntityBuilding* building = Maker(step.product);
            building && building->GetCurrentUpgrade() < step.upgrade && step.upgrade <= building->GetCostRecord().GetLevel()) {
            Upgrade(*building, "BUILDING_UPGRADE", true, step.kept);
            break;
        }
    ClickAway();
}

void ScriptedPlayer::ShelveForEnd(const FedEnd& plan)
{
    auto* store = Find<EntityStorehouse>();
    auto* shop = Find<EntityShop>();
    EntityBuilding* end = Maker(plan.end);
    if (!store || !shop || !end || shop->GetCells().IsFull())
        return;
    const auto [goalInput, endInput] = EndInputs(*end);
    EntityBuilding* goalFeeder = Maker(goalInput);
    EntityBuilding* endFeeder = Maker(endInput);
    // A full storehouse with a worker at its door holding his product gives up a crop (it grows again for
    // little), or else what the end's order does not wait for.
    const bool jammed = store->GetCells().IsFull() && ProductCarried();
    bool cropStored = false;
    for (const auto& [goods, count] : store->GetCells().CountGoods())
        cropStored = cropStored || (count > 0 && Plant::IsCrop(goods));
    const bool giveUp = jammed && !cropStored;
    const int32_t endShort = LevelPlanner::Shortfall(plan.end) + int32_t(end->GetCount());
    auto units = [&](uint8_t goods) -> int32_t {
        int32_t kept = 0;
        if (goods == goalInput && endShort > 0) {
            // The goal's input stays for the end's order waiting, or for its next one when the other input
            // is near and the money, with what the shelves and the end's stored product will bring, pays
            // that order: sold, it leaves the end waiting a feeder's round for the next one.
            const bool otherNear = LevelPlanner::Stored(endInput) > 0 || RunsNow(endFeeder) ||
                                   (endFeeder && endFeeder->GetPers() && endFeeder->GetPers()->GetGoodsCode() == endInput);
            const bool pays = int64_t(Money()) + SalesComing(plan.end) >= int64_t(EntityTaskQueue::GetTaskPrice(plan.end));
            if (end->GetCount() > 0 || (otherNear && pays))
                kept = giveUp && end->GetCount() == 0 ? 0 : 1;
        } else if (goods == endInput) {
            kept = giveUp ? std::min(endShort, 1) : endShort;
        } else if (Plant::IsCrop(goods) && !jammed) {
            for (EntityBuilding* feeder : {goalFeeder, endFeeder})
                if (feeder && GetBuildingInput(feeder->GetType(), 0) == goods)
                    kept += int32_t(feeder->GetCount()) + (LevelPlanner::Shortfall(GetBuildingProduct(feeder->GetType())) > 0 ? 1 : 0);
        }
        return std::max(0, LevelPlanner::Stored(goods) - kept);
    };
    MoveToShelves(units, true);
}
