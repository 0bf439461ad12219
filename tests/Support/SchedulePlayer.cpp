#include "SchedulePlayer.h"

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
#include "GameDriver.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "PlayByClicks.h"

bool SchedulePlayer::sPairedFeeders = true;

namespace {

constexpr int kStorehouseWindow = 0;
constexpr int kResultsWindow = 2;
constexpr float kTurn = 0.5f;
// A storehouse standing full this long with a helper at its door and nothing it holds able to go is jammed.
constexpr float kJamSeconds = 3.0f;

// A garden of the schedule, by its cell, and the crops it grows: the first one wanted now. A crop a
// building takes is sown one unit for each order of it waiting for its input; a crop no building takes is
// grown for the shelves.
struct GardenRole {
    int32_t i, j;
    const char* crops;
};

// A building of the schedule by its product, and the units of it stored or under way at most before its
// next order: a product another building takes is made no faster than that. A goal's goods (the chain's
// end) are ordered while the goal asks for more than is made.
struct BuildingRole {
    uint8_t product;
    int32_t ahead;
};

struct Schedule {
    uint16_t level;
    std::vector<GardenRole> gardens;
    std::vector<BuildingRole> buildings;
    // The goods moved to the shelves, in this order, beyond what the orders keep in the storehouse.
    const char* shelves;
    // The inputs kept for the orders, the most precious first: a jammed storehouse lets the last one go.
    const char* keptFirst;
    // A crop for the shelves is ordered only into a bed standing empty, while fewer than so many units of
    // it wait in the storehouse, and fewer than so many grow or are carried in.
    int32_t saleCropsStored;
    int32_t saleCropsGrowing;
    // Pails kept ordered at the well.
    int32_t pails;
    // The chain's end is given its order once both its inputs are in the storehouse, not while they are
    // still made: its price stays in the purse for the wheat sown meanwhile.
    bool endWaitsForInputs;
};

// Level 20: 12,000 and six fries from a purse of 1,000 in 8:05. The three-place storehouse is the level's
// narrow door: every crop and product passes it, and a helper back from the upper rows with his product
// finds a place only when the gardeners at the door have not taken it first (a fries held 50 s at the door
// cost a whole fries). So the chain's crops are sown one for each order waiting, the feeders run in pairs,
// and the wheat for the shelves is paced. The shop's two shelf places are the other limit: a customer
// every eight seconds at best, and wheat (280 for an order of 80 and a pail of 15) keeps them full between
// the fries; grown alone it brings 10,300 by the silver time. No upgrade pays back here: the oil press's
// step (900, bought at 100 to 250 s, its second oil sold) and the packing house's (550) both closed the
// goals later at most seeds. Measured over 24 seeds besides the test's: 22 won, the goals closing at 463 s
// on average; at the test's seed at 462.7 s, holding 12,005.
Schedule Level20()
{
    Schedule s;
    s.level = 20;
    s.gardens = {
        // The two upper gardens are the slowest (their gardeners climb down for every pail): wheat.
        {2, 6, "X"},
        {14, 6, "X"},
        // The middle one grows the potatoes and nothing else: a wheat sown in a free bed there held the
        // next potato back a whole crop (the goals closed at 574 s here, and no seed of the 24 won).
        {14, 15, "V"},
        // The lower one stands beside the well and the storehouse: the sunflowers come from it in twenty
        // seconds, and its free bed grows wheat. The potatoes from it too, the middle garden growing
        // wheat: 508 s here, one seed of 24 won.
        {5, 24, "WX"},
    };
    // Three oils and three sacks at most stored or under way, paired (sPairedFeeders): the fries house
    // works about forty seconds a fries and takes one of each, and an oil made ahead waits for its sack in
    // the storehouse. Two at most did nearly as well (21 seeds of 24); one at most, the fries waited for
    // each input in turn and the goals did not close by 600 s.
    s.buildings = {{'_', 3}, {'e', 3}, {'k', 0}};
    s.shelves = "k_XWVUT";
    s.keptFirst = "e_VW";
    // Two wheat waiting in the storehouse at most, and six on their way: with no bound on the way, 18 of
    // the 24 seeds won (the storehouse full of wheat when a product came to its door); with five, the
    // shelves went short and one did. One waiting at most closed the goals here at 446 s, but lost five
    // seeds.
    s.saleCropsStored = 2;
    s.saleCropsGrowing = 6;
    // Three pails ordered, the most the well queues: four gardens and one well, and a bed waits for its
    // pail before anything grows (two did as well: 451 s here).
    s.pails = 3;
    // Ordered while its inputs were still made, the fries closed the goals at 451.7 s here but won 16
    // seeds of 24 (22 so).
    s.endWaitsForInputs = true;
    return s;
}

const Schedule* ScheduleFor(uint16_t level)
{
    static const Schedule level20 = Level20();
    return level == level20.level ? &level20 : nullptr;
}

const Schedule* CurrentSchedule()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task ? ScheduleFor(task->GetLevelNumber()) : nullptr;
}

using PlayByClicks::Entities;
using PlayByClicks::Find;
using PlayByClicks::Money;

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

// Units in the heroine's hands on their way to a customer: sold once she throws them.
int32_t HeldAtCounter(uint8_t goods)
{
    auto* shop = Find<EntityShop>();
    return shop && shop->GetGoodsHeld() == goods ? int32_t(shop->GetTakenCount()) : 0;
}

int32_t GoalLeft(uint8_t goods)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    int32_t left = 0;
    for (uint16_t k = 0; task && k < task->GetGoalCount(); ++k)
        if (task->GetGoal(k)->type == goods)
            left += int32_t(task->GetGoal(k)->remaining);
    return left;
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

// Runs of the orders waiting at the building.
int32_t Queued(const EntityBuilding& building)
{
    const uint8_t product = GetBuildingProduct(building.GetType());
    int32_t runs = 0;
    for (uint8_t k = 0; k < building.GetCount(); ++k)
        runs += building.GetTask(k) - product + 1;
    return runs;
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

// Each input of the building is in the storehouse (stored), or at least on its way there.
bool InputsThere(const EntityBuilding& building, bool stored)
{
    for (uint8_t which = 0; which < 2; ++which)
        if (const uint8_t input = uint8_t(GetBuildingInput(building.GetType(), which));
            !Plant::IsCrop(input) && Stored(input) + (stored ? 0 : UnderWay(input)) <= 0)
            return false;
    return true;
}

// The schedule's building that takes the crop (null: the crop is grown for the shelves).
const BuildingRole* TakerOf(const Schedule& schedule, uint8_t crop)
{
    for (const BuildingRole& role : schedule.buildings)
        if (const EntityBuilding* building = Maker(role.product); building && Takes(*building, crop))
            return &role;
    return nullptr;
}

// A helper stands at the storehouse's door with goods for it: a worker with his building's product, or a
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

bool SchedulePlayer::HasSchedule(uint16_t level)
{
    return ScheduleFor(level) != nullptr;
}

std::vector<std::string> SchedulePlayer::CheckSchedule()
{
    std::vector<std::string> problems;
    const Schedule* schedule = CurrentSchedule();
    if (!schedule)
        return {"no schedule for the level in play"};
    for (const BuildingRole& role : schedule->buildings)
        if (!Maker(role.product))
            problems.push_back(std::string("no building makes ") + char(role.product));
    for (const GardenRole& role : schedule->gardens) {
        if (!GardenAt(role.i, role.j))
            problems.push_back("no garden at " + std::to_string(role.i) + "," + std::to_string(role.j));
        for (const char* crop = role.crops; *crop; ++crop)
            if (!Plant::IsCrop(uint8_t(*crop)))
                problems.push_back(std::string("no crop ") + *crop);
    }
    // Each goods the shelves or the kept inputs name grows in a garden or has its maker.
    for (const char* goods : {schedule->shelves, schedule->keptFirst})
        for (const char* code = goods; *code; ++code)
            if (!Plant::IsCrop(uint8_t(*code)) && !Maker(uint8_t(*code)))
                problems.push_back(std::string("no building makes ") + *code);
    return problems;
}

int32_t SchedulePlayer::UnitsToOrder(uint8_t product) const
{
    const Schedule* schedule = CurrentSchedule();
    const EntityBuilding* building = Maker(product);
    if (!schedule || !building)
        return 0;
    int32_t need = GoalLeft(product);
    for (const BuildingRole& role : schedule->buildings)
        if (const EntityBuilding* taker = Maker(role.product); taker && Takes(*taker, product))
            need += int32_t(taker->GetCount()) + UnitsToOrder(role.product);
    return std::max(0, need - Made(product) - Queued(*building));
}

void SchedulePlayer::OrderWater()
{
    const Schedule* schedule = CurrentSchedule();
    auto* well = Find<EntityWaterWell>();
    if (schedule && well && int32_t(well->GetCount()) < schedule->pails &&
        Money() >= EntityTaskQueue::GetTaskPrice(EntityWaterWell::kFirstPail))
        mClicks.Press(*well, 0, PlayerClicks::kPailButtons[0]);
}

void SchedulePlayer::OrderCrops()
{
    const Schedule* schedule = CurrentSchedule();
    if (!schedule)
        return;
    for (const GardenRole& role : schedule->gardens) {
        EntityGarden* garden = GardenAt(role.i, role.j);
        if (!garden || garden->IsForSale() || garden->GetCount() > 0)
            continue;
        for (const char* c = role.crops; *c; ++c) {
            const uint8_t crop = uint8_t(*c);
            if (const BuildingRole* taker = TakerOf(*schedule, crop)) {
                if (Growing(crop) + Stored(crop) >= int32_t(Maker(taker->product)->GetCount()))
                    continue;
            } else if (Stored(crop) >= schedule->saleCropsStored || Growing(crop) + Stored(crop) >= schedule->saleCropsGrowing ||
                       !HasEmptyBed(*garden)) {
                // Queued behind the beds, a crop for the shelves would hold back the one a building waits for.
                continue;
            }
            if (Money() >= EntityTaskQueue::GetTaskPrice(crop))
                mClicks.Press(*garden, 0, PlayerClicks::kCropButtons[crop - Plant::kCarrot]);
            break;
        }
    }
}

void SchedulePlayer::OrderAtBuildings()
{
    const Schedule* schedule = CurrentSchedule();
    if (!schedule)
        return;
    for (const BuildingRole& role : schedule->buildings) {
        EntityBuilding* building = Maker(role.product);
        // One order waiting at most: the worker takes the next as he finishes, and the money stays free.
        if (!building || building->IsForSale() || building->GetCount() > 0)
            continue;
        const int32_t units = UnitsToOrder(role.product);
        if (units <= 0)
            continue;
        if (IsChainEnd(*building)) {
            if (!InputsThere(*building, schedule->endWaitsForInputs))
                continue;
        } else {
            const int32_t stock = Stored(role.product) + UnderWay(role.product);
            int32_t ahead = role.ahead;
            if (const uint8_t other = OtherInputBeside(role.product); sPairedFeeders && other != 0)
                ahead = std::min(ahead, 1 + Stored(other) + UnderWay(other));
            if (stock >= ahead)
                continue;
        }
        const int32_t runs = std::min<int32_t>(building->GetCurrentUpgrade() + 1, units);
        if (Money() >= EntityTaskQueue::GetTaskPrice(uint8_t(role.product + runs - 1)))
            mClicks.Press(*building, 0, PlayerClicks::kTaskButtons[runs - 1]);
    }
}

std::map<uint8_t, int32_t> SchedulePlayer::UnitsToShelve()
{
    std::map<uint8_t, int32_t> units;
    const Schedule* schedule = CurrentSchedule();
    auto* store = Find<EntityStorehouse>();
    if (!schedule || !store)
        return units;
    // A unit of each input of a building with orders waiting or still to give stays for its next order.
    std::map<uint8_t, int32_t> kept;
    for (const BuildingRole& role : schedule->buildings)
        if (const EntityBuilding* building = Maker(role.product);
            building && (building->GetCount() > 0 || UnitsToOrder(role.product) > 0))
            for (uint8_t which = 0; which < 2; ++which)
                kept[uint8_t(GetBuildingInput(building->GetType(), which))] = 1;
    for (const char* goods = schedule->shelves; *goods; ++goods)
        if (const int32_t move = Stored(uint8_t(*goods)) - kept[uint8_t(*goods)]; move > 0)
            units[uint8_t(*goods)] = move;
    // A storehouse full of kept inputs with a helper waiting at its door and no worker about to take any:
    // once it has stood so a while (a unit being picked up still fills its place for a moment), a kept
    // unit goes, a second unit of one input before the only unit of another, the least precious first;
    // else the chains stand still for good (two sacks and a sunflower inside, the press's boy outside with
    // the oil the fries want).
    const bool jammed = units.empty() && store->GetCells().IsFull() && DeliveryWaiting() && !StartsFromStore();
    if (!jammed)
        mJammedSince = -1.0f;
    else if (mJammedSince < 0.0f)
        mJammedSince = Clock();
    if (jammed && Clock() - mJammedSince >= kJamSeconds) {
        const std::string order = schedule->keptFirst;
        for (int32_t least : {2, 1})
            for (auto goods = order.rbegin(); goods != order.rend() && units.empty(); ++goods)
                if (Stored(uint8_t(*goods)) >= least)
                    units[uint8_t(*goods)] = 1;
    }
    return units;
}

void SchedulePlayer::Shelve()
{
    const Schedule* schedule = CurrentSchedule();
    auto* shop = Find<EntityShop>();
    auto* window = GameDialog::GetGameWindow<StoreHouseGUI>(kStorehouseWindow);
    if (!schedule || !shop || shop->GetCells().IsFull() || !window || UnitsToShelve().empty() || !mClicks.OpenStorehouse())
        return;
    // Counted again under the open window (the level stands still there): a unit carried in while it
    // opened is counted with the rest.
    const std::map<uint8_t, int32_t> units = UnitsToShelve();
    std::string order = schedule->shelves;
    for (const char* goods = schedule->keptFirst; *goods; ++goods)
        if (order.find(*goods) == std::string::npos)
            order += *goods;
    for (const char goods : order) {
        const auto found = units.find(uint8_t(goods));
        if (found == units.end())
            continue;
        for (uint32_t n = 0; n < StoreHouseGUI::kRows; ++n)
            if (window->RowGoods(n) == uint8_t(goods)) {
                mClicks.MoveToShelves(*window, int(n) + 1, found->second, Stored(uint8_t(goods)));
                break;
            }
    }
    mClicks.CloseStorehouse();
}

void SchedulePlayer::CountStateTimes()
{
    const float elapsed = Clock() - mLastCount;
    mLastCount = Clock();
    const Schedule* schedule = CurrentSchedule();
    if (!schedule)
        return;
    for (const BuildingRole& role : schedule->buildings)
        if (const EntityBuilding* building = Maker(role.product)) {
            const Pers* worker = building->GetPers();
            std::string state;
            if (worker && worker->GetGoodsCode() == role.product)
                state = "carries out";
            else if (building->GetRunsLeft() != EntityBuilding::kNoOrder || (worker && worker->GetGoodsCode() != 0))
                state = "at work";
            else if (building->GetCount() == 0)
                state = "no order";
            else {
                state = "waits for";
                for (uint8_t which = 0; which < 2; ++which)
                    if (const uint8_t input = uint8_t(GetBuildingInput(building->GetType(), which));
                        Stored(input) == 0 && state.find(char(input)) == std::string::npos)
                        state += std::string(" ") + char(input);
                if (state == "waits for")
                    state = "fetches";
            }
            mStateSeconds[std::string(1, char(role.product)) + ": " + state] += elapsed;
        }
}

std::string SchedulePlayer::DescribeStateTimes() const
{
    std::ostringstream out;
    for (const auto& [state, seconds] : mStateSeconds)
        out << state << ' ' << int(seconds + 0.5f) << " s\n";
    return out.str();
}

void SchedulePlayer::Trace()
{
    std::ostringstream out;
    const Schedule* schedule = CurrentSchedule();
    if (!schedule)
        return;
    for (const BuildingRole& role : schedule->buildings)
        if (const EntityBuilding* building = Maker(role.product)) {
            out << char(role.product) << ":q" << int(building->GetCount()) << 'r' << building->GetRunsLeft();
            if (const Pers* worker = building->GetPers(); worker && worker->GetGoodsCode())
                out << '(' << char(worker->GetGoodsCode()) << ')';
            out << ' ';
        }
    for (const GardenRole& role : schedule->gardens)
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
    if (int(Clock() / 100.0f) != int((Clock() - kTurn) / 100.0f))
        std::fputs(DescribeStateTimes().c_str(), stderr);
}

void SchedulePlayer::Turn()
{
    mClicks.CatchThieves();
    mClicks.ClickBags();
    mClicks.HurryCustomers();
    OrderWater();
    OrderAtBuildings();
    OrderCrops();
    mClicks.ClickAway();
    Shelve();
}

bool SchedulePlayer::PlayToGoals(float limit)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    mLastCount = task ? task->GetTime() : 0.0f;
    while (task && task->GetTime() <= limit) {
        if (mGame.CurrentWindow() == kResultsWindow) {
            CountStateTimes();
            return true;
        }
        // An achievement won on the way holds the level under its pop-up until it is answered.
        if (mGame.AnswerRewards() > 0)
            continue;
        if (mGame.CurrentWindow() == kStorehouseWindow)
            mClicks.CloseStorehouse();
        if (mGame.CurrentWindow() == GameDriver::kNoWindow && !task->IsAllDone())
            Turn();
        CountStateTimes();
        if (std::getenv("SCHEDULE_TRACE"))
            Trace();
        if (!mGame.StepFor(kTurn))
            return false;
        task = LevelTaskInfo::GetSingletonPtr();
    }
    // The last stretch, so that every second of the play is counted.
    CountStateTimes();
    return false;
}
