#include "SchedulePlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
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
#include "Game/TableCost.h"
#include "GameDriver.h"
#include "Pers/HelperErrands.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "PlayByClicks.h"

namespace {

constexpr int kStorehouseWindow = 0;
constexpr int kResultsWindow = 2;
constexpr float kTurn = 0.5f;
const char* const kCropButtons[] = {"GARDEN_TASK1", "GARDEN_TASK2", "GARDEN_TASK3", "GARDEN_TASK4", "GARDEN_TASK5"};
const char* const kPailButtons[] = {"WAT_TASK1", "WAT_TASK2", "WAT_TASK3"};
const char* const kTaskButtons[] = {"BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3"};

// What a garden of the schedule grows: the crop, for a building's orders (paced to them) or for the
// shelves (product 0), and after so many units (0: never) another crop for the shelves.
struct GardenRole {
    int32_t i, j;       // the garden's cell
    std::string crops;  // the crops it grows, the first one wanted now
};

// A building's orders. A goal's goods are ordered while the goal still asks for more than is made or
// under way; a building feeding another makes what that one's orders still take, at most `ahead` units
// stored or under way; one whose product also sells keeps that many made for the shelves until the given
// second.
struct BuildingRole {
    uint8_t product;
    int32_t ahead;
    // Units of a crop it takes grown ahead of its orders while it has orders still to give.
    int32_t cropsAhead;
    float sellsUntil;
};

// A building step bought once the clock and the money allow: the product of the building, its level.
struct StepRole {
    uint8_t product;
    uint16_t level;
    float after;    // seconds into the level
    uint32_t kept;  // money kept beside the step's price
};

struct Schedule {
    uint16_t level;
    std::vector<GardenRole> gardens;
    std::vector<BuildingRole> buildings;
    std::vector<StepRole> steps;
    // Goods in the order they go to the shelves, the dearest first.
    std::string shelves;
    // Sale crops kept coming at most (growing, carried or stored), beyond which a garden waits.
    int32_t saleCropsAhead;
    // Pails kept ordered at the well.
    int32_t pails;
    // The inputs kept in the storehouse for the orders, the most precious first, and the places they
    // may take at most.
    std::string keptFirst;
    int32_t keptPlaces;
};

int EnvInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

std::string EnvStr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

Schedule Level20()
{
    Schedule s;
    s.level = 20;
    std::string crops = EnvStr("S_CROPS", "W,X,VX,X") + ",";
    const int32_t cells[4][2] = {{2, 6}, {14, 6}, {14, 15}, {5, 24}};
    for (int n = 0; n < 4; ++n) {
        const size_t comma = crops.find(',');
        s.gardens.push_back({cells[n][0], cells[n][1], crops.substr(0, comma)});
        crops = crops.substr(comma + 1);
    }
    s.buildings = {{'_', EnvInt("S_OILAHEAD", 1), EnvInt("S_WAHEAD", 0), float(EnvInt("S_OILSALE", 0))},
                   {'e', EnvInt("S_SACKSAHEAD", 2), EnvInt("S_VAHEAD", 0), 0.0f},
                   {'k', 1, 0, 0.0f}};
    s.steps = {{'_', 1, float(EnvInt("S_OILUP", 120)), uint32_t(EnvInt("S_OILUPKEEP", 0))}};
    for (int level = 1; level <= EnvInt("S_PACKLEVEL", 0); ++level)
        s.steps.push_back({'e', uint16_t(level), float(EnvInt(level == 1 ? "S_PACKUP" : "S_PACKUP2", 0)), uint32_t(EnvInt("S_PACKUPKEEP", 0))});
    s.shelves = EnvStr("S_SHELF", "k_XWVUT");
    s.saleCropsAhead = EnvInt("S_AHEAD", 2);
    s.pails = EnvInt("S_PAILS", 2);
    s.keptFirst = EnvStr("S_KEPTFIRST", "e_VW");
    s.keptPlaces = EnvInt("S_KEPTPLACES", 2);
    return s;
}

EntityManager* Entities()
{
    Level* level = Level::GetSingletonPtr();
    return level ? level->GetEntityManager() : nullptr;
}

template <class T> T* Find(uint8_t type = T::kType)
{
    Level* level = Level::GetSingletonPtr();
    return level ? PlayByClicks::Find<T>(*level, type) : nullptr;
}

uint32_t Money()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task ? task->GetMoney() : 0;
}

float Clock()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task ? task->GetTime() : 0.0f;
}

int32_t CountIn(const StoreCellManager& cells, uint8_t goods)
{
    const auto counts = cells.CountGoods();
    const auto found = counts.find(goods);
    return found == counts.end() ? 0 : int32_t(found->second);
}

int32_t Stored(uint8_t goods)
{
    auto* store = Find<EntityStorehouse>();
    return store ? CountIn(store->GetCells(), goods) : 0;
}

int32_t Shelved(uint8_t goods)
{
    auto* shop = Find<EntityShop>();
    return shop ? CountIn(shop->GetCells(), goods) : 0;
}

EntityBuilding* Maker(uint8_t product)
{
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && GetBuildingProduct(type) == product)
                return building;
    return nullptr;
}

EntityGarden* GardenAt(int32_t i, int32_t j)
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

// Crop units growing or ordered at the gardens, or carried to the storehouse by the gardeners.
int32_t Growing(uint8_t crop)
{
    int32_t units = 0;
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities()) {
            auto* garden = dynamic_cast<EntityGarden*>(entity);
            if (!garden)
                continue;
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

// The runs still to come of a building's orders (queued and under way), and a product carried out.
int32_t Making(const EntityBuilding& building, uint8_t product)
{
    int32_t units = 0;
    for (uint8_t k = 0; k < building.GetCount(); ++k)
        units += building.GetTask(k) - product + 1;
    if (building.GetRunsLeft() != EntityBuilding::kNoOrder)
        units += building.GetRunsLeft() + 1;
    if (building.GetPers() && building.GetPers()->GetGoodsCode() == product)
        ++units;
    return units;
}

// The orders at the building whose inputs its worker has not fetched yet.
int32_t OrdersUnfetched(const EntityBuilding& building)
{
    return int32_t(building.GetCount());
}

// Units of the goods stored, or on their way to the storehouse: made or carried out, or growing.
int32_t Coming(uint8_t goods)
{
    const EntityBuilding* maker = Plant::IsCrop(goods) ? nullptr : Maker(goods);
    if (!maker)
        return Stored(goods) + Growing(goods);
    // A made unit: a run under way (its worker fetched its inputs), or carried out.
    int32_t units = Stored(goods);
    if (maker->GetRunsLeft() != EntityBuilding::kNoOrder)
        units += maker->GetRunsLeft() + 1;
    if (maker->GetPers() && maker->GetPers()->GetGoodsCode() == goods)
        ++units;
    return units;
}

bool InputsComing(const EntityBuilding& building)
{
    for (uint8_t which = 0; which < 2; ++which)
        if (const uint8_t input = uint8_t(GetBuildingInput(building.GetType(), which));
            !Plant::IsCrop(input) && (EnvInt("S_ENDSTORED", 0) ? Stored(input) : Coming(input)) <= 0)
            return false;
    return true;
}

// The building makes a goal's goods from goods other buildings make.
bool IsChainEnd(uint8_t product)
{
    const EntityBuilding* building = Maker(product);
    if (!building)
        return false;
    for (uint8_t which = 0; which < 2; ++which)
        if (!Plant::IsCrop(uint8_t(GetBuildingInput(building->GetType(), which))))
            return true;
    return false;
}

// Units in the heroine's hands on the way to a customer: sold once she throws them.
int32_t HeldAtCounter(uint8_t goods)
{
    auto* shop = Find<EntityShop>();
    return shop && shop->GetGoodsHeld() == goods ? int32_t(shop->GetTakenCount()) : 0;
}

int32_t LevelGoalLeft(uint8_t goods)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    int32_t left = 0;
    for (uint16_t k = 0; task && k < task->GetGoalCount(); ++k)
        if (task->GetGoal(k)->type == goods)
            left += int32_t(task->GetGoal(k)->remaining);
    return left;
}

// Units of the product made or being made: stored, shelved, a run under way, carried out.
int32_t Made(uint8_t product)
{
    const EntityBuilding* building = Maker(product);
    int32_t units = Stored(product) + Shelved(product);
    units += HeldAtCounter(product);
    if (building && building->GetRunsLeft() != EntityBuilding::kNoOrder)
        units += building->GetRunsLeft() + 1;
    if (building && building->GetPers() && building->GetPers()->GetGoodsCode() == product)
        ++units;
    return units;
}

// Runs of the orders waiting at the building.
int32_t Queued(const EntityBuilding& building, uint8_t product)
{
    int32_t runs = 0;
    for (uint8_t k = 0; k < building.GetCount(); ++k)
        runs += building.GetTask(k) - product + 1;
    return runs;
}

bool HasEmptyBed(const EntityGarden& garden)
{
    for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed)
        if (const Plant* plant = garden.GetBed(bed); !plant || plant->GetType() == Plant::kEmpty)
            return true;
    return false;
}

// A helper stands at the storehouse's door with goods for it: a worker with his building's product, a
// gardener with a crop.
bool DeliveryWaiting()
{
    EntityManager* entities = Entities();
    if (!entities)
        return false;
    for (const auto& [type, entity] : entities->GetEntities()) {
        const Pers* helper = entity->GetPers();
        if (!helper || !helper->IsActive() || helper->GetGoodsCode() == 0)
            continue;
        if (dynamic_cast<EntityGarden*>(entity) ? Plant::IsCrop(helper->GetGoodsCode())
                                                : helper->GetGoodsCode() == GetBuildingProduct(type))
            return true;
    }
    return false;
}

bool StartsFromStore();

// The other input of the two-input building that takes the product (0: none takes it with another).
uint8_t OtherInputOfEnd(uint8_t product)
{
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities()) {
            const uint8_t first = uint8_t(GetBuildingInput(type, 0)), second = uint8_t(GetBuildingInput(type, 1));
            if (dynamic_cast<EntityBuilding*>(entity) && first != second && (first == product || second == product))
                return first == product ? second : first;
        }
    return 0;
}

// Units the workers free to fetch take from the storehouse for their waiting orders now.
int32_t LeavingNow()
{
    EntityManager* entities = Entities();
    int32_t units = 0;
    if (!entities)
        return units;
    for (const auto& [type, entity] : entities->GetEntities()) {
        const auto* building = dynamic_cast<const EntityBuilding*>(entity);
        if (!building || building->GetCount() == 0 || building->GetRunsLeft() != EntityBuilding::kNoOrder ||
            !building->GetPers() || building->GetPers()->GetGoodsCode() != 0)
            continue;
        const uint8_t first = uint8_t(GetBuildingInput(type, 0)), second = uint8_t(GetBuildingInput(type, 1));
        if (first == second && Stored(first) > 0)
            units += 1;
        else if (first != second && Stored(first) > 0 && Stored(second) > 0)
            units += 2;
    }
    return units;
}

// A building's worker can start its waiting order with what the storehouse holds: the storehouse is
// about to free a place.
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
        const uint8_t first = uint8_t(GetBuildingInput(type, 0)), second = uint8_t(GetBuildingInput(type, 1));
        if (Stored(first) > 0 && Stored(second) > (first == second ? 1 : 0) - (first == second ? 1 : 0))
            return true;
    }
    return false;
}

// The building of the schedule that takes the crop (null: the crop is grown for the shelves).
const BuildingRole* TakerOf(const Schedule& schedule, uint8_t crop)
{
    for (const BuildingRole& role : schedule.buildings)
        if (const EntityBuilding* building = Maker(role.product);
            building && (GetBuildingInput(building->GetType(), 0) == crop || GetBuildingInput(building->GetType(), 1) == crop))
            return &role;
    return nullptr;
}

const Schedule* ScheduleFor(uint16_t level)
{
    static const Schedule level20 = Level20();
    return level == 20 ? &level20 : nullptr;
}

const Schedule* CurrentSchedule()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task ? ScheduleFor(task->GetLevelNumber()) : nullptr;
}

} // namespace

SchedulePlayer::SchedulePlayer(GameDriver& game) : mGame(game), mClicks(game) {}

bool SchedulePlayer::HasSchedule(uint16_t level)
{
    return ScheduleFor(level) != nullptr;
}

uint32_t SchedulePlayer::EndReserve()
{
    // The order of a chain's end whose inputs are coming and that has none waiting: the goal waits on it,
    // and the crops for sale bring their money back later than its inputs come.
    const Schedule* schedule = CurrentSchedule();
    uint32_t reserve = 0;
    if (!schedule)
        return reserve;
    for (const BuildingRole& role : schedule->buildings)
        if (const EntityBuilding* building = Maker(role.product); building && IsChainEnd(role.product) &&
                                                                 building->GetCount() == 0 && UnitsToOrder(role.product) > 0 &&
                                                                 InputsComing(*building))
            reserve += EntityTaskQueue::GetTaskPrice(role.product);
    return reserve;
}

void SchedulePlayer::OrderWater()
{
    const Schedule* schedule = CurrentSchedule();
    auto* well = Find<EntityWaterWell>();
    const uint32_t pail = EntityTaskQueue::GetTaskPrice(EntityWaterWell::kFirstPail);
    if (schedule && well && int32_t(well->GetCount()) < schedule->pails && Money() >= pail)
        mClicks.Press(*well, 0, kPailButtons[0]);
}

void SchedulePlayer::OrderCrops()
{
    const Schedule* schedule = CurrentSchedule();
    if (!schedule)
        return;
    for (const GardenRole& role : schedule->gardens) {
        EntityGarden* garden = GardenAt(role.i, role.j);
        if (!garden || garden->GetCount() > 0)
            continue;
        for (char c : role.crops) {
            // A small letter: a crop for the shelves grown only once the goods goals' chains are given all
            // their orders, so that until then the storehouse keeps its places for them.
            if (c >= 'a' && c <= 'z' && UnitsToOrder('k') + int32_t(Maker('k') ? Maker('k')->GetCount() : 0) > 0)
                continue;
            const uint8_t crop = uint8_t(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            uint32_t kept = 0;
            if (const BuildingRole* taker = TakerOf(*schedule, crop)) {
                // For a building's orders: one unit coming for each order waiting for it, and one ahead
                // while it has orders still to give.
                const EntityBuilding* building = Maker(taker->product);
                const int32_t ahead = UnitsToOrder(taker->product) > 0 || taker->sellsUntil > Clock() ? taker->cropsAhead : 0;
                if (UnitsToOrder(taker->product) <= 0 && taker->sellsUntil <= Clock() && OrdersUnfetched(*Maker(taker->product)) == 0)
                    continue;
                if (!building || Growing(crop) + Stored(crop) >= OrdersUnfetched(*building) + ahead)
                    continue;
            } else {
                // For the shelves: while the storehouse does not hold them back.
                if (Stored(crop) >= schedule->saleCropsAhead || Growing(crop) + Stored(crop) >= EnvInt("S_FLIGHT", 99))
                    continue;
                // Into a bed standing empty only: queued, it would hold back the crop a building waits for.
                if (EnvInt("S_SALEBED", 1) && !HasEmptyBed(*garden))
                    continue;
                kept = EnvInt("S_NORESERVE", 0) ? 0u : EndReserve();
            }
            const uint32_t price = EntityTaskQueue::GetTaskPrice(crop);
            if (Money() >= price + kept)
                mClicks.Press(*garden, 0, kCropButtons[crop - Plant::kCarrot]);
            break;
        }
    }
}

int32_t SchedulePlayer::UnitsToOrder(uint8_t product) const
{
    const Schedule* schedule = CurrentSchedule();
    const EntityBuilding* building = Maker(product);
    if (!schedule || !building)
        return 0;
    const int32_t have = Made(product) + Queued(*building, product);
    // A goal's goods: what the goal still asks for.
    int32_t need = LevelGoalLeft(product);
    // An input of other buildings: what their orders waiting and still to give take, one an order.
    for (const BuildingRole& role : schedule->buildings)
        if (const EntityBuilding* taker = Maker(role.product);
            taker && (GetBuildingInput(taker->GetType(), 0) == product || GetBuildingInput(taker->GetType(), 1) == product))
            need += int32_t(taker->GetCount()) + UnitsToOrder(role.product);
    // Used up: what is fetched no longer counts as stored.
    int32_t left = std::max(0, need - (product == 'k' ? 0 : 0) - have);
    return left;
}

void SchedulePlayer::OrderAtBuildings()
{
    const Schedule* schedule = CurrentSchedule();
    if (!schedule)
        return;
    for (const BuildingRole& role : schedule->buildings) {
        EntityBuilding* building = Maker(role.product);
        if (!building || building->GetCount() > 0)
            continue;
        int32_t units = UnitsToOrder(role.product);
        // Stored, or under way to the storehouse.
        const int32_t stock = Made(role.product) - Shelved(role.product) - HeldAtCounter(role.product);
        // A building feeding a two-input end runs at most one unit ahead of the other input: two sacks and
        // no oil only hold the storehouse's places.
        int32_t ahead = role.ahead;
        if (EnvInt("S_PAIRED", 1))
            if (const uint8_t other = OtherInputOfEnd(role.product))
                ahead = std::min(ahead, 1 + Made(other) - Shelved(other) - HeldAtCounter(other));
        if (role.sellsUntil > Clock() && stock < ahead)
            units = std::max(units, 1);
        if (units <= 0 || (role.ahead > 0 && stock >= ahead && !IsChainEnd(role.product)))
            continue;
        // A building that takes made goods is given its order only when a unit of each is coming
        // (stored, made or carried): an order placed sooner holds its price while nothing comes. One that
        // takes a crop has it sown for the order.
        if (!InputsComing(*building))
            continue;
        const int32_t runs = role.sellsUntil > Clock() ? building->GetCurrentUpgrade() + 1
                                                       : std::min<int32_t>(building->GetCurrentUpgrade() + 1, units);
        const uint32_t price = EntityTaskQueue::GetTaskPrice(uint8_t(role.product + runs - 1));
        const uint32_t kept = IsChainEnd(role.product) ? 0u : EndReserve();
        if (Money() >= price + kept)
            mClicks.Press(*building, 0, kTaskButtons[runs - 1]);
    }
}

void SchedulePlayer::Upgrades()
{
    const Schedule* schedule = CurrentSchedule();
    if (!schedule)
        return;
    for (const StepRole& step : schedule->steps) {
        EntityBuilding* building = Maker(step.product);
        if (!building || building->GetCurrentUpgrade() + 1 != step.level || Clock() < step.after)
            continue;
        const uint32_t price = building->GetCostRecord().GetStepValue(uint16_t(building->GetCurrentUpgrade() + 1));
        if (Money() >= price + step.kept)
            mClicks.Press(*building, 0, "BUILDING_UPGRADE");
    }
}

void SchedulePlayer::Shelve()
{
    const Schedule* schedule = CurrentSchedule();
    auto* store = Find<EntityStorehouse>();
    auto* shop = Find<EntityShop>();
    if (!schedule || !store || !shop || shop->GetCells().IsFull())
        return;
    // Only the goods the schedule sells go to the shelves; of those, a unit of each input of every
    // building with orders still to make stays for its next order. Counted again once the window is open
    // (the level stands still under it): a unit carried in while it opened is counted with the rest.
    auto unitsToShelve = [&](std::map<uint8_t, int32_t>& out) {
    std::map<uint8_t, int32_t> wanted;
    for (const BuildingRole& role : schedule->buildings)
        if (const EntityBuilding* building = Maker(role.product);
            building && (building->GetCount() > 0 || UnitsToOrder(role.product) > 0))
            for (uint8_t which = 0; which < 2; ++which) {
                const uint8_t input = uint8_t(GetBuildingInput(building->GetType(), which));
                // A made input that feeds nothing else (the sacks) stays whole: each was made for an order.
                wanted[input] = std::max(wanted[input], input == 'e' ? Stored(input) : 1);
            }
    // At most so many places go to the inputs kept, the most precious first: a place stays free for what
    // the chains and the gardens bring, or everything waits at the door.
    std::map<uint8_t, int32_t> kept;
    // The inputs of an order whose worker takes them now do not count against the places: they leave.
    int32_t room = schedule->keptPlaces + (EnvInt("S_LEAVING", 1) ? LeavingNow() : 0);
    // A unit of each first (the fries take a sack and an oil together), then the rest.
    for (int32_t pass = 1; pass <= 2; ++pass)
        for (char goods : schedule->keptFirst) {
            const int32_t more = std::min({Stored(uint8_t(goods)), wanted[uint8_t(goods)], pass == 1 ? 1 : 99}) - kept[uint8_t(goods)];
            const int32_t add = std::clamp(more, 0, room);
            kept[uint8_t(goods)] += add;
            room -= add;
        }
    bool any = false;
    for (char goods : schedule->shelves)
        any = (out[uint8_t(goods)] = std::max(0, Stored(uint8_t(goods)) - kept[uint8_t(goods)])) > 0 || any;
    // A full storehouse with a helper waiting at its door with goods for it and nothing to shelve: the
    // least precious input kept goes, or the chains stand still for good (a sack kept beside a sunflower
    // while the press's boy waits outside with the oil the fries want).
    // Only once it has stood so a while: a unit being picked up still fills its place for a moment.
    const bool stuck = !any && store->GetCells().IsFull() && DeliveryWaiting() && !StartsFromStore();
    if (!stuck)
        mStuckSince = -1.0f;
    else if (mStuckSince < 0.0f)
        mStuckSince = Clock();
    if (std::getenv("SCHEDULE_TRACE") && store->GetCells().IsFull() && !any)
        std::fprintf(stderr, "%6.1f full: delivery %d starts %d stuck since %.1f\n", Clock(), int(DeliveryWaiting()),
                     int(StartsFromStore()), mStuckSince);
    // A second unit of one input goes before the only unit of another.
    if (stuck && Clock() - mStuckSince >= 3.0f)
        for (int32_t least : {2, 1})
            for (auto goods = schedule->keptFirst.rbegin(); goods != schedule->keptFirst.rend() && !any; ++goods)
                if (Stored(uint8_t(*goods)) >= least) {
                    out[uint8_t(*goods)] = 1;
                    any = true;
                }
    if (std::getenv("SCHEDULE_TRACE") && any) {
        std::fprintf(stderr, "%6.1f keep room %d:", Clock(), schedule->keptPlaces);
        for (const auto& [goods, units] : out)
            std::fprintf(stderr, " %c stored %d wanted %d kept %d out %d;", goods, Stored(goods), wanted[goods], kept[goods], units);
        std::fprintf(stderr, "\n");
    }
    return any;
    };
    std::map<uint8_t, int32_t> units;
    if (!unitsToShelve(units))
        return;
    auto* window = GameDialog::GetGameWindow<StoreHouseGUI>(kStorehouseWindow);
    if (!window || !mClicks.OpenStorehouse())
        return;
    unitsToShelve(units);
    std::string order = schedule->shelves;
    for (char goods : schedule->keptFirst)
        if (order.find(goods) == std::string::npos)
            order += goods;
    for (char goods : order) {
        const int32_t move = units[uint8_t(goods)];
        if (move <= 0)
            continue;
        if (std::getenv("SCHEDULE_TRACE")) {
            std::fprintf(stderr, "%6.1f rows:", Clock());
            for (uint32_t n = 0; n < StoreHouseGUI::kRows; ++n)
                std::fprintf(stderr, " %d", int(window->RowGoods(n)));
            std::fprintf(stderr, " want %c\n", goods);
        }
        for (uint32_t n = 0; n < StoreHouseGUI::kRows; ++n)
            if (window->RowGoods(n) == uint8_t(goods)) {
                if (std::getenv("SCHEDULE_TRACE"))
                    std::fprintf(stderr, "%6.1f shelve %d %c of %d (row %u)\n", Clock(), move, goods, Stored(uint8_t(goods)), n + 1);
                mClicks.MoveToShelves(*window, int(n) + 1, move, Stored(uint8_t(goods)));
                break;
            }
    }
    mClicks.CloseStorehouse();
}

void SchedulePlayer::Trace()
{
    if (!std::getenv("SCHEDULE_TRACE"))
        return;
    // Where each building's time goes: no order, an order waiting (for which input), under way.
    for (uint8_t product : {'_', 'e', 'k'})
        if (auto* building = Maker(product)) {
            std::string state;
            if (building->GetPers() && building->GetPers()->GetGoodsCode() == product)
                state = "delivers";
            else if (building->GetRunsLeft() != EntityBuilding::kNoOrder || (building->GetPers() && building->GetPers()->GetGoodsCode()))
                state = "busy";
            else if (building->GetCount() == 0)
                state = "no order";
            else {
                state = "waits";
                for (uint8_t which = 0; which < 2; ++which)
                    if (const uint8_t input = uint8_t(GetBuildingInput(building->GetType(), which)); Stored(input) == 0)
                        state += std::string(" ") + char(input);
                if (state == "waits")
                    state = "fetches";
            }
            mStateSeconds[std::string(1, char(product)) + " " + state] += Clock() - mLastTraceClock;
        }
    mLastTraceClock = Clock();
    std::ostringstream out;
    for (uint8_t product : {'_', 'e', 'k'})
        if (auto* building = Maker(product)) {
            out << char(product) << ":q" << int(building->GetCount()) << "r" << building->GetRunsLeft() << "L"
                << building->GetCurrentUpgrade();
            if (Pers* worker = building->GetPers(); worker && worker->GetGoodsCode())
                out << '(' << char(worker->GetGoodsCode()) << ')';
            out << ' ';
        }
    if (const Schedule* schedule = CurrentSchedule())
        for (const GardenRole& role : schedule->gardens)
            if (EntityGarden* garden = GardenAt(role.i, role.j)) {
                out << "g[";
                for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed) {
                    const Plant* plant = garden->GetBed(bed);
                    out << (plant && plant->GetType() ? char(plant->GetType()) : '.');
                    if (plant && plant->GetType())
                        out << int(plant->GetUnits()) << (plant->IsRipe() ? "!" : "");
                }
                out << " q" << int(garden->GetCount());
                if (Pers* gardener = garden->GetPers(); gardener && gardener->GetGoodsCode())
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
    // Customers coming in and going, with their wish and the units they hold at the counter.
    if (Level* level = Level::GetSingletonPtr(); level && level->GetPersManager())
        for (const auto& pers : level->GetPersManager()->GetCharacters()) {
            auto* buyer = dynamic_cast<PersRunBuyer*>(pers.get());
            if (!buyer)
                continue;
            const bool active = buyer->IsActive();
            bool& was = mCustomers[buyer->GetId()];
            if (active != was)
                std::fprintf(stderr, "%6.1f customer #%u kind %d %s wish %c count %u\n", Clock(), buyer->GetId(),
                             int(buyer->GetTargetCode()), active ? "in" : "out",
                             buyer->GetFrameIndexDream() > 0 ? char(buyer->GetFrameIndexDream()) : '-', unsigned(buyer->GetObjBuyCount()));
            was = active;
        }
    const std::string line = out.str();
    const uint32_t money = Money();
    if (line != mLastTrace || money > mLastMoney) {
        std::fprintf(stderr, "%6.1f %6u%s %s\n", Clock(), money, money > mLastMoney ? "+" : " ", line.c_str());
        mLastTrace = line;
    }
    mLastMoney = money;
}

void SchedulePlayer::Turn()
{
    mClicks.CatchThieves();
    mClicks.ClickBags();
    mClicks.HurryCustomers();
    OrderWater();
    OrderAtBuildings();
    OrderCrops();
    Upgrades();
    mClicks.ClickAway();
    Shelve();
}

bool SchedulePlayer::PlayToGoals(float limit)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    while (task && task->GetTime() <= limit) {
        if (mGame.CurrentWindow() == kResultsWindow)
            return true;
        if (mGame.AnswerRewards() > 0)
            continue;
        if (mGame.CurrentWindow() == kStorehouseWindow)
            mClicks.CloseStorehouse();
        if (!mSnapshotTaken && mSnapshot.time > 0.0f && task->GetTime() >= mSnapshot.time) {
            mSnapshotTaken = true;
            mSnapshot.money = task->GetMoney();
            std::ostringstream goals;
            for (uint16_t k = 0; k < task->GetGoalCount(); ++k)
                goals << (k ? " " : "") << task->GetGoal(k)->remaining;
            mSnapshot.goals = goals.str();
        }
        if (mGame.CurrentWindow() == GameDriver::kNoWindow && !task->IsAllDone())
            Turn();
        if (std::getenv("SCHEDULE_TRACE") && int(task->GetTime() / 100.0f) != int(mLastTraceClock / 100.0f))
            for (const auto& [state, seconds] : mStateSeconds)
                std::fprintf(stderr, "%6.1f state %s: %.0f s\n", task->GetTime(), state.c_str(), seconds);
        Trace();
        if (!mGame.StepFor(kTurn))
            return false;
        task = LevelTaskInfo::GetSingletonPtr();
    }
    return false;
}
