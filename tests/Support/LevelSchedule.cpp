#include "LevelSchedule.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterWell.h"
#include "Entity/Plant.h"
#include "GUI/GameDialog.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "LevelPlanner.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "PlayByClicks.h"
#include "PlayerClicks.h"

bool LevelSchedule::sPairedFeeders = true;

namespace {

constexpr int kStorehouseWindow = 0;
// No end to a garden's crop for the shelves.
constexpr float kAlways = 1e9f;

// A garden of the schedule, by its cell: the crops it grows for the buildings, the first one wanted now
// (one unit for each order waiting at the building that takes it), and the crops it grows for the shelves
// while it has nothing to grow for them, until a time.
struct GardenRole {
    int32_t i, j;
    const char* crops;
    const char* sale = "";
    float saleUntil = kAlways;
};

// A building of the schedule by its product, and the units of it stored or under way at most before its
// next order: a product another building takes is made no faster than that. The chain's end (a building
// whose inputs other buildings make) is given its order once both its inputs are in the storehouse.
struct BuildingRole {
    uint8_t product;
    int32_t ahead;
};

} // namespace

struct LevelSchedule::Schedule {
    uint16_t level;
    std::vector<GardenRole> gardens;
    std::vector<BuildingRole> buildings;
    // The products whose buildings rise, one letter a step, in this order (a step the map shop has not
    // opened is left).
    const char* steps = "";
    // The goods moved to the shelves (the dearest first) beyond what the orders keep in the storehouse.
    const char* shelves;
    // A crop for the shelves is ordered only into a bed standing empty, while fewer than so many units of
    // it wait in the storehouse, and fewer than so many grow or are carried in.
    int32_t saleCropsStored = 99;
    int32_t saleCropsGrowing = 99;
    // Pails kept ordered at the well.
    int32_t pails;
    // The chain's end's order is kept back from the other orders, the crops for the shelves and the steps
    // while both its inputs come.
    bool endKeptBack = false;
    // A crop is sown for a building whose product is short while no order waits there, ahead of its next
    // order.
    bool cropsAhead = false;
    // Seconds a storehouse stands full of kept goods, with a worker carrying his product to it, before a
    // kept unit goes to the shelves.
    float jamSeconds = 0.0f;
};

namespace {

using Schedule = LevelSchedule::Schedule;

// Level 20: 12,000 and six fries from a purse of 1,000 in 8:05. The three-place storehouse is the level's
// narrow door: every crop and product passes it, and a helper back from the upper rows with his product
// finds a place only when the gardeners at the door have not taken it first (a fries held 50 s at the door
// cost a whole fries). So the chain's crops are sown one for each order waiting, the feeders run in pairs,
// and the wheat for the shelves is paced. The shop's two shelf places are the other limit: a customer
// every eight seconds at best, and wheat (280 for an order of 80 and a pail of 15) keeps them full between
// the fries; grown alone it brings 10,300 by the silver time. No upgrade pays back here: the oil press's
// step (900, bought at 100 to 250 s, its second oil sold) and the packing house's (550) both closed the
// goals later at most seeds. The choices below were measured when the schedule had a player of its own
// (24 seeds besides the test's: 22 won, the goals closing at 463 s on average); played by the rules it
// now shares with level 21, the goals close at the test's seed at 473 s, and over seeds 1 to 16 at 466 s
// on average, 483 s at the latest: all sixteen within the silver time.
Schedule Level20()
{
    Schedule s;
    s.level = 20;
    s.gardens = {
        // The two upper gardens are the slowest (their gardeners climb down for every pail): wheat.
        {2, 6, "", "X"},
        {14, 6, "", "X"},
        // The middle one grows the potatoes and nothing else: a wheat sown in a free bed there held the
        // next potato back a whole crop (the goals closed at 574 s here, and no seed of the 24 won).
        {14, 15, "V"},
        // The lower one stands beside the well and the storehouse: the sunflowers come from it in twenty
        // seconds, and its free bed grows wheat. The potatoes from it too, the middle garden growing
        // wheat: 508 s here, one seed of 24 won.
        {5, 24, "W", "X"},
    };
    // Three oils and three sacks at most stored or under way, paired (sPairedFeeders): the fries house
    // works about forty seconds a fries and takes one of each, and an oil made ahead waits for its sack in
    // the storehouse. Two at most did nearly as well (21 seeds of 24); one at most, the fries waited for
    // each input in turn and the goals did not close by 600 s.
    s.buildings = {{'_', 3}, {'e', 3}, {'k', 0}};
    s.shelves = "k_XWVUT";
    // Two wheat waiting in the storehouse at most, and six on their way: with no bound on the way, 18 of
    // the 24 seeds won (the storehouse full of wheat when a product came to its door); with five, the
    // shelves went short and one did. One waiting at most closed the goals here at 446 s, but lost five
    // seeds.
    s.saleCropsStored = 2;
    s.saleCropsGrowing = 6;
    // Three pails ordered, the most the well queues: four gardens and one well, and a bed waits for its
    // pail before anything grows (two did as well: 451 s here).
    s.pails = 3;
    // The purse goes to the next order whatever the fries wait for: with the fries' price kept back while
    // their inputs come (level 21's choice), the goals closed at 502 s on average over seeds 1 to 16 (466 s
    // without) and one seed did not close by 600 s, the wheat for the shelves sown late. No crop is sown
    // ahead of an order: a sunflower or a potato grown so waits in one of the three places while the
    // feeders are held by their pairing (529 s on average, two seeds unclosed). A full storehouse waits
    // three seconds before a kept unit goes: a gardener's crop or a worker's product is often taken in or
    // out within them (without the wait 497 s on average, one seed unclosed).
    s.jamSeconds = 3.0f;
    return s;
}

// Level 21: 8 oil, 5 fries and 5 ketchup sold, from 1,000; two shelf places, three storehouse places; the
// fries house, the shop, the storehouse and the well cannot rise. The fries are the long pole: five runs of
// the fairy, 45 s each at best, each of an oil and a sack, 570 an order; the press makes thirteen oils,
// 40 s each at its first level.
// Played so, the goals close at 442 s at the test's seed and at 466 s on average over seeds 1 to 16, 492 s
// at the latest: within the silver time (450 s) at two of them. The rules it shares with level 20 and the
// choices below were measured over those seeds; played by its own rules before, the schedule closed the
// goals at 474 s on average over them, within the silver time at two as well. Those figures are of the
// layout the rule tests still play; with the shop and its line a cell left (the customers a cell further to
// walk) and the exit further in, 509 s at the test's seed and 510 s on average over seeds 1 to 8, within the
// silver time of that layout (520 s) at six of them.
Schedule Level21()
{
    Schedule s;
    s.level = 21;
    s.gardens = {
        // The garden beside the storehouse and the well (a crop in 17 s, where the middle one takes 40 s
        // and the top one 70 s) grows the potatoes and the sunflowers the chain waits for and, in the first
        // two minutes, sunflowers for the shelves too (55 a unit, sold for 165): the only money that comes
        // back within the minute while the first oils go to the fries (without them the goals closed near
        // 545 s at every seed tried).
        {11, 24, "VWU", "W", 120.0f},
        // The middle one sunflowers, the top one the tomatoes the ketchup house has time for.
        {6, 15, "WVU"},
        {1, 6, "UWV"},
    };
    // The sacks go nowhere but to the fries: two at most stored or under way, and no more than one beyond
    // the oils (sPairedFeeders), so that the packing house starts the next sack while the fries' fairy
    // takes the one stored (over 32 seeds the goals closed at 464 s on average, at 442 s at the test's
    // seed, where the fairy waited 65 s for a sack with her oil stored; one at most, 466 s on average and
    // 473 s there, 96 s of such waiting). The oil is a goal of its own: the press works while the goals
    // and the fries ask for more, and so does the ketchup house.
    s.buildings = {{'k', 0}, {'e', 2}, {'_', 9}, {'\\', 9}};
    // The press's two steps come first (two and then three oils from one sunflower, for less an oil), then
    // the ketchup house's first (three tomatoes instead of five through the storehouse); the packing house
    // stays at its level (with its step its two sacks an order wait in the storehouse's places for a fairy
    // who takes one each 45 s, and the goals closed later).
    s.steps = "__\\";
    s.shelves = "k_\\WVU";
    // Two pails wait at the well: three gardeners share it.
    s.pails = 2;
    // The fries' order, 570, is kept back while both its inputs come: the money in the first minutes is
    // short, and without it the fries' first order waited for the money the tomatoes and the sale crops
    // took (over seeds 1 to 16 the goals closed at 516 s on average so, at 466 s with it). A crop is sown
    // ahead of the order of a building whose product is short: the potato is there when the packing house
    // may start its next sack (560 s without). A full storehouse lets a kept unit go as soon as a worker
    // carries his product to it: the packing house's and the press's boys otherwise wait at its door while
    // the fries wait for their sack (514 s with level 20's three seconds).
    s.endKeptBack = true;
    s.cropsAhead = true;
    return s;
}

const Schedule* ScheduleFor(uint16_t level)
{
    static const Schedule schedules[] = {Level20(), Level21()};
    for (const Schedule& schedule : schedules)
        if (schedule.level == level)
            return &schedule;
    return nullptr;
}

const Schedule* CurrentSchedule()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task ? ScheduleFor(task->GetLevelNumber()) : nullptr;
}

using namespace PlayByClicks;
using LevelPlanner::GoalLeft;
using LevelPlanner::Shelved;
using LevelPlanner::Stored;

float Clock()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task ? task->GetTime() : 0.0f;
}

// Units in the heroine's hands on their way to a customer: sold once she throws them.
int32_t HeldAtCounter(uint8_t goods)
{
    auto* shop = Find<EntityShop>();
    return shop && shop->GetGoodsHeld() == goods ? int32_t(shop->GetTakenCount()) : 0;
}

bool Takes(const EntityBuilding& building, uint8_t goods)
{
    return GetBuildingInput(building.GetType(), 0) == goods || GetBuildingInput(building.GetType(), 1) == goods;
}

// Units of the crop ordered at the gardens, in their beds, or carried to the storehouse by their gardeners.
int32_t Growing(uint8_t crop)
{
    int32_t units = 0;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* garden = dynamic_cast<EntityGarden*>(entity)) {
                for (uint8_t k = 0; k < garden->GetCount(); ++k)
                    units += garden->GetTask(k) == crop ? 1 : 0;
                for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed)
                    if (const Plant* plant = garden->GetBed(bed); plant && plant->GetType() == crop)
                        units += std::max<int32_t>(1, plant->GetUnits());
                if (garden->GetPers() && garden->GetPers()->GetGoodsCode() == crop)
                    ++units;
            }
    return units;
}

bool HasEmptyBed(const EntityGarden& garden)
{
    for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed)
        if (const Plant* plant = garden.GetBed(bed); !plant || plant->GetType() == Plant::kEmpty)
            return true;
    return false;
}

// Units of the product under way to the storehouse: a run at work, or carried out by the worker.
int32_t UnderWay(uint8_t product)
{
    const EntityBuilding* building = Maker(product);
    int32_t units = 0;
    if (building && building->GetRunsLeft() != EntityBuilding::kNoOrder)
        units += building->GetRunsLeft() + 1;
    if (building && building->GetPers() && building->GetPers()->GetGoodsCode() == product)
        ++units;
    return units;
}

// Units of the product made and not sold: stored, on the shelves or in the heroine's hands, or under way.
int32_t Made(uint8_t product)
{
    return Stored(product) + Shelved(product) + HeldAtCounter(product) + UnderWay(product);
}

// The building makes a goal's goods from goods other buildings make.
bool IsChainEnd(const EntityBuilding& building)
{
    for (uint8_t which = 0; which < 2; ++which)
        if (!Plant::IsCrop(uint8_t(GetBuildingInput(building.GetType(), which))))
            return true;
    return false;
}

// The other input of the two-input building that takes the product (0: none takes it beside another).
uint8_t OtherInputBeside(uint8_t product)
{
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities()) {
            const uint8_t first = uint8_t(GetBuildingInput(type, 0)), second = uint8_t(GetBuildingInput(type, 1));
            if (dynamic_cast<EntityBuilding*>(entity) && first != second && (first == product || second == product))
                return first == product ? second : first;
        }
    return 0;
}

// Each input of the building made by another building is in the storehouse.
bool InputsStored(const EntityBuilding& building)
{
    for (uint8_t which = 0; which < 2; ++which)
        if (const uint8_t input = uint8_t(GetBuildingInput(building.GetType(), which)); !Plant::IsCrop(input) && Stored(input) <= 0)
            return false;
    return true;
}

// The schedule's building that takes the goods (null: a crop grown for the shelves).
const BuildingRole* TakerOf(const Schedule& schedule, uint8_t goods)
{
    for (const BuildingRole& role : schedule.buildings)
        if (const EntityBuilding* building = Maker(role.product); building && Takes(*building, goods))
            return &role;
    return nullptr;
}

// The schedule's building that takes the goods (null: none).
const EntityBuilding* TakingBuilding(const Schedule& schedule, uint8_t goods)
{
    const BuildingRole* role = TakerOf(schedule, goods);
    return role ? Maker(role->product) : nullptr;
}

// A worker with his hands free can start his building's waiting order with what the storehouse holds: a
// place is about to free.
bool StartsFromStore()
{
    EntityManager* entities = Entities();
    if (!entities)
        return false;
    for (const auto& [type, entity] : entities->GetEntities()) {
        const auto* building = dynamic_cast<const EntityBuilding*>(entity);
        if (!building || building->GetCount() == 0 || building->GetRunsLeft() != EntityBuilding::kNoOrder ||
            !building->GetPers() || building->GetPers()->GetGoodsCode() != 0)
            continue;
        if (Stored(uint8_t(GetBuildingInput(type, 0))) > 0 && Stored(uint8_t(GetBuildingInput(type, 1))) > 0)
            return true;
    }
    return false;
}

} // namespace

bool LevelSchedule::HasSchedule(uint16_t level)
{
    return ScheduleFor(level) != nullptr;
}

std::vector<std::string> LevelSchedule::CheckSchedule()
{
    std::vector<std::string> problems;
    const Schedule* schedule = CurrentSchedule();
    if (!schedule)
        return {"no schedule for the level in play"};
    for (const BuildingRole& role : schedule->buildings)
        if (!Maker(role.product))
            problems.push_back(std::string("no building makes ") + char(role.product));
    for (const char* step = schedule->steps; *step; ++step)
        if (!Maker(uint8_t(*step)))
            problems.push_back(std::string("no building to raise makes ") + *step);
    for (const GardenRole& role : schedule->gardens) {
        if (!GardenAt(role.i, role.j))
            problems.push_back("no garden at " + std::to_string(role.i) + "," + std::to_string(role.j));
        for (const char* crops : {role.crops, role.sale})
            for (const char* crop = crops; *crop; ++crop)
                if (!Plant::IsCrop(uint8_t(*crop)))
                    problems.push_back(std::string("no crop ") + *crop);
        for (const char* crop = role.crops; *crop; ++crop)
            if (Plant::IsCrop(uint8_t(*crop)) && !TakerOf(*schedule, uint8_t(*crop)))
                problems.push_back(std::string("no building of the schedule takes ") + *crop);
    }
    // Each goods the shelves name grows in a garden or has its maker.
    for (const char* code = schedule->shelves; *code; ++code)
        if (!Plant::IsCrop(uint8_t(*code)) && !Maker(uint8_t(*code)))
            problems.push_back(std::string("no building makes ") + *code);
    return problems;
}

int32_t LevelSchedule::UnitsToOrder(const Schedule& schedule, uint8_t product)
{
    const EntityBuilding* building = Maker(product);
    if (!building)
        return 0;
    int32_t need = GoalLeft(product);
    for (const BuildingRole& role : schedule.buildings)
        if (const EntityBuilding* taker = Maker(role.product); taker && Takes(*taker, product))
            need += int32_t(taker->GetCount()) + UnitsToOrder(schedule, role.product);
    return std::max(0, need - Made(product) - QueuedRuns(*building));
}

void LevelSchedule::OrderWater(const Schedule& schedule)
{
    auto* well = Find<EntityWaterWell>();
    const uint8_t pail = LevelPlanner::PailKind();
    if (well && int32_t(well->GetCount()) < schedule.pails && well->GetCount() < well->GetCapacity() &&
        Money() >= EntityTaskQueue::GetTaskPrice(uint8_t(EntityWaterWell::kFirstPail + pail)))
        mClicks.Press(*well, 0, PlayerClicks::kPailButtons[pail]);
}

uint32_t LevelSchedule::EndReserve(const Schedule& schedule)
{
    uint32_t reserve = 0;
    if (!schedule.endKeptBack)
        return 0;
    for (const BuildingRole& role : schedule.buildings)
        if (const EntityBuilding* building = Maker(role.product);
            building && !building->IsForSale() && IsChainEnd(*building) && building->GetCount() == 0 &&
            UnitsToOrder(schedule, role.product) > 0 && LevelPlanner::Coming(uint8_t(GetBuildingInput(building->GetType(), 0))) > 0 &&
            LevelPlanner::Coming(uint8_t(GetBuildingInput(building->GetType(), 1))) > 0)
            reserve += EntityTaskQueue::GetTaskPrice(role.product);
    return reserve;
}

void LevelSchedule::OrderAtBuildings(const Schedule& schedule, uint32_t reserve)
{
    for (const BuildingRole& role : schedule.buildings) {
        EntityBuilding* building = Maker(role.product);
        // One order waiting at most: the worker takes the next as he finishes, and the money stays free.
        if (!building || building->IsForSale() || building->GetCount() > 0)
            continue;
        const int32_t units = UnitsToOrder(schedule, role.product);
        if (units <= 0)
            continue;
        uint32_t kept = reserve;
        if (IsChainEnd(*building)) {
            // The end's order waits until both its inputs are in the storehouse: its worker takes the two
            // at once. Ordered once both were stored or under way, the goals closed at 479 s on average
            // over seeds 1 to 16 on level 20 (466 s so) and at 503 s on level 21 (466 s so).
            if (!InputsStored(*building))
                continue;
            kept = 0;
        } else {
            const int32_t stock = Stored(role.product) + UnderWay(role.product);
            int32_t ahead = role.ahead;
            if (const uint8_t other = OtherInputBeside(role.product); sPairedFeeders && other != 0 && GoalLeft(role.product) == 0)
                ahead = std::min(ahead, 1 + Stored(other) + UnderWay(other));
            if (stock >= ahead)
                continue;
        }
        // The longest order the units take and the money pays beside what is kept.
        for (int32_t runs = std::min<int32_t>(LevelPlanner::RunsPerOrder(*building), units); runs >= 1; --runs)
            if (Money() >= EntityTaskQueue::GetTaskPrice(uint8_t(role.product + runs - 1)) + kept) {
                mClicks.Press(*building, 0, PlayerClicks::kTaskButtons[runs - 1]);
                break;
            }
    }
}

void LevelSchedule::OrderCrops(const Schedule& schedule, uint32_t reserve)
{
    // A crop is ordered only with its pail's price in the purse beside its own: a bed sown waits for water
    // before anything grows.
    const uint32_t pail = EntityTaskQueue::GetTaskPrice(uint8_t(EntityWaterWell::kFirstPail + LevelPlanner::PailKind()));
    for (const GardenRole& role : schedule.gardens) {
        EntityGarden* garden = GardenAt(role.i, role.j);
        // A garden takes an order while a bed is free of the orders queued and the crops sown.
        if (!garden || garden->IsForSale() || garden->GetCount() >= garden->GetCapacity() || GardenLoad(*garden) >= EntityGarden::kBeds)
            continue;
        bool chosen = false;
        for (const char* c = role.crops; *c && !chosen; ++c) {
            const uint8_t crop = uint8_t(*c);
            const BuildingRole* taker = TakerOf(schedule, crop);
            const EntityBuilding* building = taker ? Maker(taker->product) : nullptr;
            if (!building)
                continue;
            int32_t want = int32_t(building->GetCount());
            if (want == 0 && schedule.cropsAhead && UnitsToOrder(schedule, taker->product) > 0)
                want = 1;
            if (Growing(crop) + Stored(crop) >= want)
                continue;
            if (Money() >= EntityTaskQueue::GetTaskPrice(crop) + pail)
                mClicks.Press(*garden, 0, PlayerClicks::kCropButtons[crop - Plant::kCarrot]);
            chosen = true;
        }
        // Queued behind the beds, a crop for the shelves would hold back the one a building waits for.
        if (chosen || garden->GetCount() > 0 || !HasEmptyBed(*garden) || Clock() >= role.saleUntil)
            continue;
        for (const char* c = role.sale; *c; ++c) {
            const uint8_t crop = uint8_t(*c);
            if (Stored(crop) >= schedule.saleCropsStored || Growing(crop) + Stored(crop) >= schedule.saleCropsGrowing)
                continue;
            if (Money() >= EntityTaskQueue::GetTaskPrice(crop) + pail + reserve)
                mClicks.Press(*garden, 0, PlayerClicks::kCropButtons[crop - Plant::kCarrot]);
            break;
        }
    }
}

void LevelSchedule::BuyStep(const Schedule& schedule, uint32_t reserve)
{
    // The first step of the schedule's order not yet bought, once the money pays it beside what is kept.
    for (const char* step = schedule.steps; *step; ++step) {
        EntityBuilding* building = Maker(uint8_t(*step));
        const auto nth = uint16_t(std::count(schedule.steps, step + 1, *step));
        if (!building || building->IsForSale() || !HasOpenStep(*building) || building->GetCurrentUpgrade() >= nth)
            continue;
        if (Money() >= building->GetCostRecord().GetStepValue(uint16_t(building->GetCurrentUpgrade() + 1)) + reserve &&
            mClicks.Press(*building, 0, "BUILDING_UPGRADE"))
            ++mPurchases;
        break;
    }
}

std::map<uint8_t, int32_t> LevelSchedule::UnitsToShelve(const Schedule& schedule)
{
    std::map<uint8_t, int32_t> units;
    auto* store = Find<EntityStorehouse>();
    if (!store)
        return units;
    // The inputs of a building with orders waiting or still to give stay for them: one for its next order
    // (of a crop or the one input it takes); of the end's two inputs, one for each order waiting and one
    // for its next while the other input is on its way (over seeds 1 to 16, level 21 closed its goals at
    // 466 s on average so and at 471 s keeping one of each whatever comes; level 20 the same either way).
    std::map<uint8_t, int32_t> kept;
    for (const BuildingRole& role : schedule.buildings)
        if (const EntityBuilding* building = Maker(role.product);
            building && (building->GetCount() > 0 || UnitsToOrder(schedule, role.product) > 0))
            for (uint8_t which = 0; which < 2; ++which) {
                const uint8_t input = uint8_t(GetBuildingInput(building->GetType(), which));
                const uint8_t other = uint8_t(GetBuildingInput(building->GetType(), 1 - which));
                const int32_t keep = other == input ? 1
                                                    : int32_t(building->GetCount()) +
                                                          (UnitsToOrder(schedule, role.product) > 0 && LevelPlanner::Coming(other) > 0 ? 1 : 0);
                kept[input] = std::max(kept[input], keep);
            }
    for (const char* goods = schedule.shelves; *goods; ++goods)
        if (const int32_t move = Stored(uint8_t(*goods)) - kept[uint8_t(*goods)]; move > 0)
            units[uint8_t(*goods)] = move;
    // A storehouse full of kept goods while a worker carries his building's product to it and none is
    // about to take a unit out: once it has stood so the schedule's while (a unit being picked up still
    // fills its place for a moment), a kept unit goes to the shelves, else the chains stand still for good
    // (two sacks and a sunflower inside, the press's boy outside with the oil the fries want). The unit
    // that goes is the one furthest ahead of what its building can take now (a worker whose hands are full
    // takes nothing), the cheapest of those as far ahead.
    const bool jammed = units.empty() && store->GetCells().IsFull() && ProductCarried() && !StartsFromStore();
    if (!jammed)
        mJammedSince = -1.0f;
    else if (mJammedSince < 0.0f)
        mJammedSince = Clock();
    if (!jammed || Clock() - mJammedSince < schedule.jamSeconds)
        return units;
    uint8_t best = 0;
    int32_t most = 0;
    for (const auto& [goods, count] : store->GetCells().CountGoods()) {
        const EntityBuilding* taker = TakingBuilding(schedule, goods);
        if (count <= 0 || !taker)
            continue;
        const bool handsFree = taker->GetPers() && taker->GetPers()->GetGoodsCode() == 0;
        const int32_t ahead = count - (handsFree ? std::max<int32_t>(int32_t(taker->GetCount()), Plant::IsCrop(goods) ? 0 : 1) : 0);
        if (ahead > most || (ahead == most && best && GetGoodsPrice(goods) < GetGoodsPrice(best))) {
            most = ahead;
            best = goods;
        }
    }
    if (best && most > 0)
        units[best] = 1;
    return units;
}

void LevelSchedule::Shelve(const Schedule& schedule)
{
    auto* shop = Find<EntityShop>();
    auto* window = GameDialog::GetGameWindow<StoreHouseGUI>(kStorehouseWindow);
    if (!shop || shop->GetCells().IsFull() || !window || UnitsToShelve(schedule).empty() || !mClicks.OpenStorehouse())
        return;
    // Counted again under the open window (the level stands still there): a unit carried in while it
    // opened is counted with the rest.
    const std::map<uint8_t, int32_t> units = UnitsToShelve(schedule);
    // The dearest first: a shelf place freed goes to what brings most for it.
    mClicks.MoveRowsToShelves(
        *window, [&units](uint8_t goods) { const auto found = units.find(goods); return found == units.end() ? 0 : found->second; },
        true);
    mClicks.CloseStorehouse();
}

void LevelSchedule::Trace(const Schedule& schedule)
{
    std::ostringstream out;
    for (const BuildingRole& role : schedule.buildings)
        if (const EntityBuilding* building = Maker(role.product)) {
            out << char(role.product) << ":q" << int(building->GetCount()) << 'r' << building->GetRunsLeft();
            if (const Pers* worker = building->GetPers(); worker && worker->GetGoodsCode())
                out << '(' << char(worker->GetGoodsCode()) << ')';
            out << ' ';
        }
    for (const GardenRole& role : schedule.gardens)
        if (const EntityGarden* garden = GardenAt(role.i, role.j)) {
            out << "g[";
            for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed) {
                const Plant* plant = garden->GetBed(bed);
                out << (plant && plant->GetType() ? char(plant->GetType()) : '.');
                if (plant && plant->GetType())
                    out << int(plant->GetUnits()) << (plant->IsRipe() ? "!" : "");
            }
            out << " q" << int(garden->GetCount());
            if (const Pers* gardener = garden->GetPers(); gardener && gardener->GetGoodsCode())
                out << '(' << char(gardener->GetGoodsCode()) << ')';
            out << "] ";
        }
    if (auto* well = Find<EntityWaterWell>())
        out << "well " << int(well->GetCount()) << ' ';
    out << "store";
    if (auto* store = Find<EntityStorehouse>())
        for (const auto& [goods, units] : store->GetCells().CountGoods())
            out << ' ' << char(goods) << units;
    out << " shelves";
    if (auto* shop = Find<EntityShop>())
        for (const auto& [goods, units] : shop->GetCells().CountGoods())
            out << ' ' << char(goods) << units;
    if (Level* level = Level::GetSingletonPtr(); level && level->GetPersManager())
        for (const auto& pers : level->GetPersManager()->GetCharacters())
            if (const auto* buyer = dynamic_cast<const PersRunBuyer*>(pers.get())) {
                bool& was = mCustomers[buyer->GetId()];
                if (buyer->IsActive() != was)
                    std::fprintf(stderr, "%6.1f customer #%u kind %d %s\n", Clock(), buyer->GetId(), int(buyer->GetTargetCode()),
                                 buyer->IsActive() ? "in" : "out");
                was = buyer->IsActive();
            }
    const std::string line = out.str();
    if (line != mLastTrace || Money() > mLastMoney)
        std::fprintf(stderr, "%6.1f %6u%s %s\n", Clock(), Money(), Money() > mLastMoney ? "+" : " ", line.c_str());
    mLastTrace = line;
    mLastMoney = Money();
}

void LevelSchedule::PlayTurn()
{
    const Schedule* schedule = CurrentSchedule();
    if (!schedule)
        return;
    OrderWater(*schedule);
    const uint32_t reserve = EndReserve(*schedule);
    OrderAtBuildings(*schedule, reserve);
    OrderCrops(*schedule, reserve);
    BuyStep(*schedule, reserve);
    mClicks.ClickAway();
    Shelve(*schedule);
    if (std::getenv("SCHEDULE_TRACE"))
        Trace(*schedule);
}
