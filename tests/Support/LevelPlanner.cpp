#include "LevelPlanner.h"

#include <algorithm>
#include <limits>
#include <cstdint>
#include <vector>

#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterWell.h"
#include "Entity/Plant.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersFairy.h"
#include "PlayByClicks.h"

namespace LevelPlanner {

bool sCountAtTheDoor = true;
bool sSecondChain = true;
bool sPurseBoundChain = true;
bool sCropsBesideChain = true;
bool sFreeBedsSown = true;
bool sCropsPaced = true;
bool sKeptForSales = true;

namespace {

// A chain is never deeper than this (crop, flour, dough, bread, sandwich).
constexpr int kMaxDepth = 6;
// Input units made ahead of a building's orders while its product is short and money is plentiful.
constexpr int32_t kInputsAhead = 1;
// A crop is not ordered while this many units wait in the storehouse for nobody's order.
constexpr int32_t kStoredAhead = 2;

using PlayByClicks::Entities;
using PlayByClicks::Find;

bool TakesInput(uint8_t type, uint8_t goods)
{
    return GetBuildingInput(type, 0) == goods || GetBuildingInput(type, 1) == goods;
}

bool MoneyOpen()
{
    return HasMoneyGoal() && GoalLeft(LevelTaskInfo::kMoneyGoal) > 0;
}

// Seconds a garden takes for a crop unit, watering and the walk to the storehouse included: gardens of
// the third level with one well grew one unit each 23 s or so on a field of three, the well's pails, the
// gardeners' walks and the shelves' room counted; at 10 s the crops seemed to pay a level's money alone
// and its chain stood still for minutes.
constexpr float kSecondsPerCropUnit = 25.0f;

} // namespace

bool SoldInTheWindow(uint8_t goods)
{
    const auto* window = GameDialog::GetGameWindow<StoreHouseGUI>(0);
    return window && window->GetLevelGoods().count(goods);
}

namespace {

// The goods are grown in the level's gardens, sold through its storehouse window, or made by a standing
// building from such goods.
bool Obtainable(uint8_t goods, int depth)
{
    if (goods == 0 || depth > kMaxDepth)
        return false;
    if (Plant::IsCrop(goods))
        return Find<EntityGarden>() != nullptr;
    if (SoldInTheWindow(goods))
        return true;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && GetBuildingProduct(type) == goods &&
                Obtainable(uint8_t(GetBuildingInput(type, 0)), depth + 1) &&
                Obtainable(uint8_t(GetBuildingInput(type, 1)), depth + 1))
                return true;
    return false;
}

// What a unit of the crop leaves once its order and its share of the pail that waters it are paid.
int64_t CropMargin(uint8_t crop)
{
    const int64_t pail = EntityTaskQueue::GetTaskPrice(uint8_t(EntityWaterWell::kFirstPail + PailKind()));
    return int64_t(GetGoodsPrice(crop)) - (EntityTaskQueue::GetTaskPrice(crop) + pail) / PailUnits();
}

// A crop ordered for the shelves sells only once it is sown, watered, grown and carried out, and the
// customers have come for it: at level 33 the wheat ordered in the last minute paid its order and pail and
// was never sold (15,290 at the silver time; 15,726 without it, the same at 40 s).
constexpr float kCropSaleRound = 60.0f;

// Seconds left before the silver time.
float SilverLeft()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task ? std::max(0.0f, 60.0f * task->GetSilverMinutes() + task->GetSilverSeconds() - task->GetTime()) : 0.0f;
}

// The level's clock has passed its silver time: it is played on to its goals with no medal left to keep,
// and every sale brings them nearer (level 33 past its silver time, 1,546 short of its money, grew and
// ordered nothing more for twenty minutes: nothing could sell in time any more).
bool PastSilver()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task && task->GetTime() > 60.0f * task->GetSilverMinutes() + task->GetSilverSeconds();
}

// What takes that many seconds to sell still sells before the silver time, or that time has passed.
bool SellsInTime(float seconds)
{
    return PastSilver() || SilverLeft() > seconds;
}

// What the crops can still bring in before the silver time: every standing garden growing the crop grown
// to sell, one unit each kSecondsPerCropUnit, at what a unit leaves beside its order and its pail: of level
// 20's wheat (280) its order and one-unit pail take 95, and counted at its price the crops seemed to pay the
// money to the end, the buildings' products never taking over from them.
int64_t CropEarnings()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    EntityManager* entities = Entities();
    if (!task || !entities)
        return 0;
    int32_t gardens = 0;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* garden = dynamic_cast<EntityGarden*>(entity); garden && !garden->IsForSale())
            ++gardens;
    return int64_t(float(gardens) * SilverLeft() / kSecondsPerCropUnit) * CropMargin(SaleCrop());
}

// The money the open money goal still misses beyond what the goods goals will bring in when sold (0
// without one).
int64_t MoneyBeyondGoods()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!task || !MoneyOpen())
        return 0;
    int64_t missing = GoalLeft(LevelTaskInfo::kMoneyGoal);
    for (uint16_t k = 0; k < task->GetGoalCount(); ++k)
        if (const auto* goal = task->GetGoal(k); goal->type != LevelTaskInfo::kMoneyGoal)
            missing -= int64_t(goal->remaining) * GetGoodsPrice(goal->type);
    return missing;
}

bool Needed(uint8_t type, int depth)
{
    const uint8_t product = GetBuildingProduct(type);
    if (product == 0 || depth > kMaxDepth)
        return false;
    if (GoalLeft(product) > 0 || MoneyUnits(product) > 0)
        return true;
    EntityManager* entities = Entities();
    if (!entities)
        return false;
    for (const auto& [other, entity] : entities->GetEntities())
        if (dynamic_cast<EntityBuilding*>(entity) && other != type && TakesInput(other, product) && Needed(other, depth + 1))
            return true;
    return false;
}

int32_t Count(const StoreCellManager& cells, uint8_t goods)
{
    const auto counts = cells.CountGoods();
    const auto found = counts.find(goods);
    return found == counts.end() ? 0 : found->second;
}

// The order's last run is over and its worker, empty-handed, is on his way out of the door with the product:
// no order runs and nobody carries it yet, but the unit is made.
bool ProductAtTheDoor(const EntityBuilding& building)
{
    const Pers* worker = building.GetPers();
    if (building.GetRunsLeft() != EntityBuilding::kNoOrder || !worker || worker->GetGoodsCode() != 0)
        return false;
    // A fairy hovers at the door a moment before she comes out.
    if (const auto* fairy = dynamic_cast<const PersFairy*>(worker); fairy && fairy->GetDoorState() == PersFairy::kDoorLeave)
        return true;
    // The work winds down while he steps out.
    const PersAnimatedManager* animation = worker->GetPersAnimated();
    return building.GetWorkRamp() > 0.0f || (animation && animation->GetName().rfind("out_", 0) == 0);
}

// The goods' units made or being made, without (queued false) the orders still waiting in queues.
int32_t Units(uint8_t goods, bool queued)
{
    int32_t units = Stored(goods) + Shelved(goods);
    EntityManager* entities = Entities();
    if (!entities)
        return units;
    for (const auto& [type, entity] : entities->GetEntities()) {
        auto* garden = dynamic_cast<EntityGarden*>(entity);
        auto* building = dynamic_cast<EntityBuilding*>(entity);
        if (!garden && !(building && GetBuildingProduct(type) == goods))
            continue;
        // A building's order of k + 1 runs is the task id product + k; its runs still to come are the
        // runs left and one, and the unit its worker carries out is on the way too.
        for (uint8_t k = 0; queued && building && k < entity->GetCount(); ++k)
            units += entity->GetTask(k) - goods + 1;
        if (building && building->GetRunsLeft() != EntityBuilding::kNoOrder)
            units += building->GetRunsLeft() + 1;
        else if (building && sCountAtTheDoor && ProductAtTheDoor(*building))
            units += 1;
        // A crop order yields what the pail that waters it holds; a bed already watered holds its units.
        for (uint8_t k = 0; queued && garden && k < entity->GetCount(); ++k)
            units += entity->GetTask(k) == goods ? PailUnits() : 0;
        for (uint32_t bed = 0; garden && bed < EntityGarden::kBeds; ++bed)
            if (Plant* plant = garden->GetBed(bed); plant && plant->GetType() == goods)
                units += plant->GetUnits() > 0 ? plant->GetUnits() : PailUnits();
        if (entity->GetPers() && entity->GetPers()->GetGoodsCode() == goods)
            units += 1;
    }
    return units;
}

bool Affluent(const EntityBuilding& building, uint8_t type)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    const uint32_t order = EntityTaskQueue::GetTaskPrice(uint8_t(GetBuildingProduct(type) + RunsPerOrder(building) - 1));
    return task && !HasMoneyGoal() && task->GetMoney() >= 2 * order;
}

// The building takes goods another building makes, or makes what another needed building takes.
bool InLongChain(uint8_t type, uint8_t goods)
{
    if (!Plant::IsCrop(goods))
        return true;
    if (EntityManager* entities = Entities())
        for (const auto& [other, entity] : entities->GetEntities())
            if (dynamic_cast<EntityBuilding*>(entity) && other != type && TakesInput(other, GetBuildingProduct(type)) &&
                Needed(other, 1))
                return true;
    return false;
}

int32_t Demand(uint8_t goods, int depth);

// The input units a needed building still takes: one a waiting order, and one for each order its
// product's shortfall still asks for, at the runs an order makes at the building's level. Only the first
// building of a kind answers for its product's shortfall.
int32_t InputsNeeded(const EntityBuilding& building, uint8_t type, uint8_t goods, bool first, int depth)
{
    int32_t units = building.GetCount();
    if (first) {
        const uint8_t product = GetBuildingProduct(type);
        const int32_t demand = Demand(product, depth);
        const int32_t shortfall = std::max(0, demand - Units(product, true));
        units += (shortfall + RunsPerOrder(building) - 1) / RunsPerOrder(building);
        // In a chain of two buildings or more, with the money for two of the building's orders, one more
        // input unit is made ahead while a unit of its product is still only ordered: else the stages,
        // each waiting for the one before, play out the last orders one after another.
        if (InLongChain(type, goods) && demand > Units(product, false) && Affluent(building, type))
            units += kInputsAhead;
    }
    return units;
}

int32_t Demand(uint8_t goods, int depth)
{
    int32_t demand = GoalLeft(goods) + MoneyUnits(goods);
    EntityManager* entities = Entities();
    if (!entities || depth > kMaxDepth)
        return demand;
    uint8_t last = 0;
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity);
            building && TakesInput(type, goods) && Needed(type, 0)) {
            demand += InputsNeeded(*building, type, goods, type != last, depth + 1);
            last = type;
        }
    return demand;
}

// What one unit of the goods costs the farm: bought at the storehouse's price, grown for its order split
// over the units a bed grows, or made at a standing building for its longest order and its inputs split
// over its runs; the cheapest way when there are several. An order takes its inputs once whatever its
// runs, and a building of one input (named twice) takes one unit of it: counted a unit a run, or twice,
// a long chain's product looked dearer than it is, and its dough sold where its bread paid more.
int64_t UnitCost(uint8_t goods, int depth);

// Seconds an order at its longest takes the building: a run takes its work units at its level's pace,
// and a worker's round to the storehouse and back is about as long as a run at the first level on most
// fields.
float OrderSeconds(const EntityBuilding& building)
{
    constexpr float kRound = 30.0f;
    const uint16_t level = building.GetCurrentUpgrade();
    const float run = EntityBuilding::kWorkUnits / (level == 0 ? 4.0f : level == 1 ? 8.0f : 16.0f);
    return float(RunsPerOrder(building)) * run + kRound;
}

// An order at the building at its longest with the inputs it takes.
int64_t OrderCost(const EntityBuilding& building, uint8_t type, int depth)
{
    const uint8_t first = uint8_t(GetBuildingInput(type, 0)), second = uint8_t(GetBuildingInput(type, 1));
    return EntityTaskQueue::GetTaskPrice(uint8_t(GetBuildingProduct(type) + RunsPerOrder(building) - 1)) +
           UnitCost(first, depth + 1) + (second != first ? UnitCost(second, depth + 1) : 0);
}

int64_t UnitCost(uint8_t goods, int depth)
{
    constexpr int64_t kNoWay = int64_t(1) << 40;
    if (goods == 0 || depth > kMaxDepth)
        return kNoWay;
    if (Plant::IsCrop(goods))
        return Find<EntityGarden>() ? EntityTaskQueue::GetTaskPrice(goods) / std::max(1, PailUnits()) : kNoWay;
    int64_t cost = kNoWay;
    if (SoldInTheWindow(goods))
        cost = GetGoodsPriceHigh(goods);
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && GetBuildingProduct(type) == goods) {
                cost = std::min(cost, OrderCost(*building, type, depth) / RunsPerOrder(*building));
            }
    return cost;
}

} // namespace

namespace {

// Units of the goods a second the chain that makes them delivers at most: each standing building making
// them, its orders at their longest one after another, no faster than its inputs come (an order takes one
// unit of each and makes its runs); crops and goods the level sells come as fast as wanted.
float UnitsPerSecond(uint8_t goods, int depth)
{
    constexpr float kPlenty = 1e6f;
    if (goods == 0 || depth > kMaxDepth)
        return 0.0f;
    if (Plant::IsCrop(goods) || SoldInTheWindow(goods))
        return kPlenty;
    float rate = 0.0f;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && GetBuildingProduct(type) == goods) {
                const float runs = float(RunsPerOrder(*building));
                const float inputs = std::min(UnitsPerSecond(uint8_t(GetBuildingInput(type, 0)), depth + 1),
                                              UnitsPerSecond(uint8_t(GetBuildingInput(type, 1)), depth + 1));
                rate += std::min(runs / OrderSeconds(*building), inputs * runs);
            }
    return rate;
}


// Seconds one round of the chain that makes the goods takes, its stages one after another: an order at the
// fastest building making them, after the slowest of its inputs' rounds; crops and goods the level sells are
// there at once.
float RoundSeconds(uint8_t goods, int depth)
{
    if (goods == 0 || depth > kMaxDepth || Plant::IsCrop(goods) || SoldInTheWindow(goods))
        return 0.0f;
    float round = 0.0f;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && GetBuildingProduct(type) == goods) {
                const float inputs = std::max(RoundSeconds(uint8_t(GetBuildingInput(type, 0)), depth + 1),
                                              RoundSeconds(uint8_t(GetBuildingInput(type, 1)), depth + 1));
                const float own = OrderSeconds(*building) + inputs;
                round = round == 0.0f ? own : std::min(round, own);
            }
    return round;
}

uint16_t sPurseLevel = 0;
uint32_t sOpeningPurse = 0;

// The money the level in play was begun with (the money now when no player has looked at it yet).
uint32_t OpeningPurse()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!task)
        return 0;
    return sOpeningPurse > 0 && sPurseLevel == task->GetLevelNumber() ? sOpeningPurse : task->GetMoney();
}

// Units of the product a second its chain brings in money for: no more than its stages make, and where the
// opening purse pays no second unit beside the first, one a round of the whole chain, each unit's money
// coming back only once it is sold. A bread at level 33 costs 4,030 in orders and eggs down three stages,
// and its purse of 4,100 paid one at a time: one every 165 s, not one a stage's 55 s, where the mill's flour
// sold brought more. A purse that pays two or more keeps the stages busy together (level 42's dough, 1,310
// from 4,500), and there the stages' pace stands. So it does for goods a goal still asks several of: their
// chain runs round after round for the goal, its money coming back as each unit sells (level 20's six fries,
// paced so, gave way to its oil at 323 s and the fries' order waited for its inputs).
float PaidUnitsPerSecond(uint8_t product, int64_t cost, bool purseBound)
{
    const float made = UnitsPerSecond(product, 0);
    const float round = RoundSeconds(product, 0);
    if (!purseBound || cost <= 0 || round <= 0.0f || int64_t(OpeningPurse()) >= 2 * cost || GoalLeft(product) > 1)
        return made;
    return std::min(made, 1.0f / round);
}

// The product of a standing building that leaves the most of its price a second once its order and its
// inputs down the chain are paid, among those accepted(type, product, margin, unit cost) takes (0: none);
// purseBound: at the pace the opening purse keeps its chain going.
template <class Accepted> uint8_t BestPaced(Accepted&& accepted, bool purseBound = false)
{
    uint8_t best = 0;
    float bestPace = 0.0f;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && !building->IsForSale()) {
                const uint8_t product = GetBuildingProduct(type);
                const int64_t cost = UnitCost(product, 0);
                const int64_t margin = int64_t(GetGoodsPrice(product)) - cost;
                const float pace = float(margin) * PaidUnitsPerSecond(product, cost, purseBound);
                if (accepted(type, product, margin, cost) && pace > bestPace)
                    best = product, bestPace = pace;
            }
    return best;
}

} // namespace

uint8_t MoneyProduct()
{
    const int64_t missing = MoneyBeyondGoods();
    if (missing <= 0 || missing <= CropEarnings())
        return 0;
    // The product that leaves the most of its price once its order and its inputs down the chain are paid,
    // at the pace its chain makes it: the dearest one may cost nearly all it brings, and shut the money up
    // in a long chain meanwhile; and a chain's end slower than the stage before it brings less a minute than
    // that stage's own product sold (two doughs an order at a mixer against one bread an order at a bakery).
    return BestPaced([](uint8_t, uint8_t product, int64_t margin, int64_t) { return Obtainable(product, 0) && margin > 0; },
                     sPurseBoundChain);
}

void SetOpeningPurse(uint32_t money)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    sPurseLevel = task ? task->GetLevelNumber() : 0;
    sOpeningPurse = money;
}

namespace {

// A standing building makes the goods.
bool Made(uint8_t goods)
{
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && GetBuildingProduct(type) == goods)
                return true;
    return false;
}

// The goods the chain that makes the product goes through: the product, and its inputs down the standing
// buildings that make them.
void ChainGoods(uint8_t goods, int depth, std::vector<uint8_t>& chain)
{
    if (goods == 0 || depth > kMaxDepth || std::find(chain.begin(), chain.end(), goods) != chain.end())
        return;
    chain.push_back(goods);
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && GetBuildingProduct(type) == goods) {
                ChainGoods(uint8_t(GetBuildingInput(type, 0)), depth + 1, chain);
                ChainGoods(uint8_t(GetBuildingInput(type, 1)), depth + 1, chain);
            }
}

// The second money product's units on their way at most: one order of its building, made, shelved and sold
// before the next, so that its bought inputs come an order at a time and the money it holds comes back
// before it is spent on it again. Level 42 held 19,700 at its silver time so, 12,800 at two orders on their
// way, and stood still at three: oil and potatoes for them filled its storehouse of six, spilled onto the
// shelves and sold there for less than they cost.
int32_t SecondChainUnits(uint8_t goods)
{
    int32_t runs = 1;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && GetBuildingProduct(type) == goods)
                runs = std::max(runs, RunsPerOrder(*building));
    return runs;
}

// Units of the goods that can still be sold before the silver time: those made or under way, and those
// their chain can begin while a round of it still ends in time; past that time, as many as are wanted.
int32_t UnitsInTime(uint8_t goods)
{
    if (PastSilver())
        return std::numeric_limits<int32_t>::max();
    const float left = SilverLeft() - RoundSeconds(goods, 0);
    return int32_t(UnitsPerSecond(goods, 0) * std::max(0.0f, left)) + Coming(goods);
}

} // namespace

uint8_t SecondMoneyProduct()
{
    const uint8_t first = sSecondChain ? MoneyProduct() : 0;
    if (first == 0)
        return 0;
    std::vector<uint8_t> taken;
    ChainGoods(first, 0, taken);
    return BestPaced([&taken](uint8_t type, uint8_t product, int64_t margin, int64_t cost) {
        // Bought goods only, none of them one the first chain takes: no crop to wait for, no stage that the
        // first chain's orders keep busy.
        bool apart = std::find(taken.begin(), taken.end(), product) == taken.end();
        for (uint8_t which = 0; which < 2; ++which)
            if (const uint8_t input = uint8_t(GetBuildingInput(type, which)); input != 0)
                apart = apart && SoldInTheWindow(input) && !Plant::IsCrop(input) && !Made(input) &&
                        std::find(taken.begin(), taken.end(), input) == taken.end();
        // And one that sells for half as much again as it costs: its money comes back with more, where one
        // that barely pays (level 57's peanut butter, 4,600 for 4,380) holds the first chain's money.
        return apart && Obtainable(product, 0) && 2 * margin >= cost;
    });
}

int32_t MoneyUnits(uint8_t goods)
{
    if (goods == 0 || (goods != MoneyProduct() && goods != SecondMoneyProduct()))
        return 0;
    // What the shelves hold sells too: the last orders are not paid for goods that sell already.
    int64_t missing = MoneyBeyondGoods();
    if (auto* shop = Find<EntityShop>())
        for (const auto& [shelved, units] : shop->GetCells().CountGoods())
            if (shelved != goods && GoalLeft(shelved) <= 0)
                missing -= int64_t(units) * GetGoodsPrice(shelved);
    const int64_t price = GetGoodsPrice(goods);
    const int32_t units = int32_t(std::max<int64_t>(0, (missing + price - 1) / price));
    if (goods == MoneyProduct())
        return CropsSoldBeside() ? std::min(units, UnitsInTime(goods)) : units;
    return std::min(units, SecondChainUnits(goods));
}

bool CropsSoldBeside()
{
    const uint8_t product = sCropsBesideChain && MoneyOpen() ? MoneyProduct() : 0;
    if (product == 0)
        return false;
    // Its stage takes the sale crop alone: every bed then grows the one crop, and what that stage does not
    // take goes to the shelves. A stage of another crop has its beds taken from it by the sale crop: level
    // 20's packing house, its money product once the fries' chain was under way at 344 s, makes sacks of
    // potatoes while the shelves sell wheat, and its sixth fries was not made by the silver time.
    const uint8_t crop = SaleCrop();
    bool fromSaleCrop = false;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && GetBuildingProduct(type) == product) {
                const uint8_t first = uint8_t(GetBuildingInput(type, 0)), second = uint8_t(GetBuildingInput(type, 1));
                fromSaleCrop = fromSaleCrop || (first == crop && (second == 0 || second == crop));
            }
    return fromSaleCrop;
}

uint8_t PailKind()
{
    auto* well = Find<EntityWaterWell>();
    return well ? uint8_t(std::min<uint16_t>(well->GetCurrentUpgrade(), 2)) : 0;
}

int32_t PailUnits()
{
    return PailKind() + 1;
}

int32_t RunsPerOrder(const EntityBuilding& building)
{
    return std::min<int32_t>(building.GetCurrentUpgrade() + 1, 3);
}

float WorkLeft(const EntityBuilding& building, uint8_t type)
{
    const uint8_t product = GetBuildingProduct(type);
    const int32_t left = std::max(0, Demand(product, 0) - Coming(product));
    const int32_t runs = RunsPerOrder(building);
    return float((left + runs - 1) / runs) * OrderSeconds(building);
}

int32_t GoalLeft(uint8_t code)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    for (uint16_t k = 0; task && k < task->GetGoalCount(); ++k)
        if (task->GetGoal(k)->type == code && task->GetGoal(k)->remaining > 0)
            return int32_t(std::min<uint32_t>(task->GetGoal(k)->remaining, 1u << 30));
    return 0;
}

bool HasMoneyGoal()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    for (uint16_t k = 0; task && k < task->GetGoalCount(); ++k)
        if (task->GetGoal(k)->type == LevelTaskInfo::kMoneyGoal)
            return true;
    return false;
}

bool IsNeeded(uint8_t buildingType)
{
    return Needed(buildingType, 0);
}

bool IsInputNeeded(uint8_t goods)
{
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && TakesInput(type, goods) && IsNeeded(type))
                return true;
    return false;
}

int32_t Taken(uint8_t goods)
{
    int32_t units = 0;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && TakesInput(type, goods) && IsNeeded(type))
                units += building->GetCount();
    return units;
}

namespace {

// The building's next order has its other input than the goods coming, or the level sells it.
bool OtherInputReady(const EntityBuilding& building, uint8_t type, uint8_t goods)
{
    const uint8_t first = uint8_t(GetBuildingInput(type, 0)), second = uint8_t(GetBuildingInput(type, 1));
    const uint8_t other = first == goods ? second : first;
    return other == goods || SoldInTheWindow(other) ||
           Coming(other) >= int32_t(building.GetCount()) + 1;
}

// The money pays the building's next order at its longest, beside a unit of the goods bought for it
// when the level sells them.
bool PaysNextOrder(const EntityBuilding& building, uint8_t type, uint8_t goods)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    const uint32_t bought = SoldInTheWindow(goods) ? GetGoodsPriceHigh(goods) : 0;
    const uint32_t order = EntityTaskQueue::GetTaskPrice(uint8_t(GetBuildingProduct(type) + RunsPerOrder(building) - 1));
    return task && task->GetMoney() >= order + bought;
}

// A building whose product a goal asks for takes the goods, has no order waiting and its other input on
// the way, and the money with what the shelves hold pays its next order: the sales come before it is
// given, and the goods shelved now would be gone. Level 21's oil went to the shelves while the fries'
// fairy waited for the money of her next order, and once paid her order waited for the press's next unit:
// kept one unit for it, over eight seeds she stood still about 120 s less.
bool PaidBySales(uint8_t goods)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    EntityManager* entities = Entities();
    auto* shop = Find<EntityShop>();
    if (!task || !entities || !shop || GoalLeft(goods) <= 0 || MoneyProduct() != 0)
        return false;
    uint32_t shelved = 0;
    for (const auto& [kind, units] : shop->GetCells().CountGoods())
        shelved += uint32_t(units) * GetGoodsPrice(kind);
    for (const auto& [type, entity] : entities->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity);
            building && !building->IsForSale() && TakesInput(type, goods) && IsNeeded(type) && building->GetCount() == 0 &&
            GoalLeft(GetBuildingProduct(type)) > 0 && GetBuildingInput(type, 0) != GetBuildingInput(type, 1) &&
            OtherInputReady(*building, type, goods) &&
            task->GetMoney() + shelved >= EntityTaskQueue::GetTaskPrice(uint8_t(GetBuildingProduct(type) + RunsPerOrder(*building) - 1)))
            return true;
    return false;
}

} // namespace

int32_t KeptForBuildings(uint8_t goods)
{
    // Kept only while a building that takes them can start its next order with them: the money pays it
    // and its other input is there or on the way. Else they are sold, and the money they bring starts
    // the chain again.
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    bool ready = false;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                task && building && !building->IsForSale() && TakesInput(type, goods) && IsNeeded(type))
                ready = ready || (OtherInputReady(*building, type, goods) && PaysNextOrder(*building, type, 0));
    if (!ready)
        return Taken(goods) + (sKeptForSales && PaidBySales(goods) ? 1 : 0);
    return std::max(Taken(goods), Demand(goods, 0) - GoalLeft(goods) - MoneyUnits(goods));
}

int32_t NextOrdersTake(uint8_t goods)
{
    int32_t units = 0;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity);
                building && !building->IsForSale() && TakesInput(type, goods) && IsNeeded(type)) {
            // The next order's other input must be coming, or be bought with it: else this one waits
            // alone in the storehouse. At a building that has work already, the money must pay the next
            // order beside the goods too: what waits for it holds money the orders that can start want.
            const bool busy = building->GetCount() > 0 || building->GetRunsLeft() != EntityBuilding::kNoOrder;
            const bool next = OtherInputReady(*building, type, goods) && (!busy || PaysNextOrder(*building, type, goods));
            units += building->GetCount() + (next ? 1 : 0);
        }
    return units;
}

int32_t Stored(uint8_t goods)
{
    auto* store = Find<EntityStorehouse>();
    return store ? Count(store->GetCells(), goods) : 0;
}

int32_t Shelved(uint8_t goods)
{
    auto* shop = Find<EntityShop>();
    return shop ? Count(shop->GetCells(), goods) : 0;
}

int32_t OnTheWay(uint8_t goods)
{
    return Units(goods, true);
}

int32_t Coming(uint8_t goods)
{
    return Units(goods, false);
}

namespace {

// Units of the goods on the shop's shelves beyond what the goals and the money still ask of them, on a
// level whose buildings make its money: there a full storehouse puts inputs on the shelves to make room,
// and sold to customers they never reach a building, so an order waiting for them is short of them still
// (else a mixer's orders waited for the flour on the shelves and the mill was given none).
int32_t ShelvedBeyondSales(uint8_t goods)
{
    if (MoneyProduct() == 0)
        return 0;
    return std::max(0, Shelved(goods) - GoalLeft(goods) - MoneyUnits(goods));
}

} // namespace

int32_t Shortfall(uint8_t goods)
{
    return std::max(0, Demand(goods, 0) - OnTheWay(goods) + ShelvedBeyondSales(goods));
}

bool InputsComing(const EntityBuilding& building, uint8_t type)
{
    // Each order waiting in the queue takes one unit of each input.
    const uint8_t first = uint8_t(GetBuildingInput(type, 0));
    const uint8_t second = uint8_t(GetBuildingInput(type, 1));
    const int32_t waiting = building.GetCount() + 1;
    if (first == second)
        return Coming(first) >= waiting;
    return Coming(first) >= waiting && Coming(second) >= waiting;
}

namespace {

// Crop units grown ahead of the orders of a chain that makes a level's money.
constexpr int32_t kMoneyCropsAhead = 2;

// On a level whose buildings make the money, the crop their orders take grown ahead of those orders while
// a garden is free: the chain's pace is the gardens' then, not one bed's after each order (a mill's orders
// waited in its queue for the one bed of wheat ordered for them, the other gardens idle). 0: none.
uint8_t MoneyCropAhead()
{
    if (!MoneyOpen() || MoneyProduct() == 0)
        return 0;
    for (uint8_t crop = Plant::kCarrot; crop <= Plant::kWheat; ++crop)
        if (IsInputNeeded(crop) && OnTheWay(crop) < Demand(crop, 0) + kMoneyCropsAhead)
            return crop;
    return 0;
}

// A crop the level's window also sells, that no goal asks for, is grown no further ahead than one unit
// beyond the next orders of the buildings that take it. Grown as far as their whole shortfall, the crops
// came in faster than the slow runs took them and filled the small storehouse: the press's boy stood at
// its door with his oil, and the crops went to the shelves to make room and were grown again.
bool GrownAhead(uint8_t crop)
{
    return sCropsPaced && GoalLeft(crop) <= 0 && SoldInTheWindow(crop) && Coming(crop) >= NextOrdersTake(crop) + 1;
}

} // namespace

uint8_t NextCrop(uint32_t turn)
{
    constexpr uint8_t kCrops = Plant::kWheat - Plant::kCarrot + 1;
    // The crops short, each in turn so that every one is grown; not one that already waits in the
    // storehouse beyond what the buildings' orders take: the storehouse is small, and what waits there for
    // a busy building or a customer fills it.
    for (uint8_t k = 0; k < kCrops; ++k) {
        const uint8_t crop = uint8_t(Plant::kCarrot + (k + turn) % kCrops);
        if (Shortfall(crop) > 0 && Stored(crop) - Taken(crop) < kStoredAhead && !GrownAhead(crop))
            return crop;
    }
    if (const uint8_t ahead = MoneyCropAhead(); ahead != 0)
        return ahead;
    // A level that asks for money sells what grows, unless its buildings make the money.
    if (const uint8_t crop = SaleCrop(); MoneyOpen() && MoneyProduct() == 0 && OnTheWay(crop) < std::max<int32_t>(4, Beds()))
        return crop;
    // Unless one stage makes it of crops alone: beside that stage's inputs every bed then grows its pail's
    // units for the shelves (level 33's wheat sells for 280 from an order of 80, and its mill makes a flour
    // a minute).
    if (const uint8_t crop = SaleCrop();
        CropsSoldBeside() && OnTheWay(crop) < Demand(crop, 0) + Beds() * PailUnits() && SellsInTime(kCropSaleRound))
        return crop;
    return 0;
}

uint8_t CropForFreeBed(const EntityGarden& garden)
{
    if (!sFreeBedsSown || !CropsSoldBeside() || !SellsInTime(kCropSaleRound))
        return 0;
    uint32_t free = 0;
    for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed)
        free += garden.GetBed(bed) && garden.GetBed(bed)->GetType() != 0 ? 0 : 1;
    return garden.GetCount() < free ? SaleCrop() : 0;
}

uint8_t SaleCrop()
{
    // The crop that leaves the most once its order and its pail are paid, a unit: the shop's few places
    // and its customers, and the one well, are what a crop grown to sell waits on, not the seeds.
    uint8_t best = Plant::kCarrot;
    int64_t bestMargin = INT64_MIN;
    for (uint8_t crop = Plant::kCarrot; crop <= Plant::kWheat; ++crop) {
        const int64_t margin = CropMargin(crop);
        if (margin > bestMargin)
            best = crop, bestMargin = margin;
    }
    return best;
}

int32_t Beds()
{
    int32_t beds = 0;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* garden = dynamic_cast<EntityGarden*>(entity); garden && !garden->IsForSale())
                beds += int32_t(EntityGarden::kBeds);
    return beds;
}

} // namespace LevelPlanner
