#include "LevelPlanner.h"

#include <algorithm>

#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/Plant.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "PlayByClicks.h"

namespace LevelPlanner {
namespace {

// An input is kept this many units ahead of its building's runs: one for each order its queue holds.
constexpr int32_t kInputStock = 3;
// A chain is never deeper than this (crop, flour, dough, bread, sandwich).
constexpr int kMaxDepth = 6;

EntityManager* Entities()
{
    Level* level = Level::GetSingletonPtr();
    return level ? level->GetEntityManager() : nullptr;
}

template <class T> T* Find()
{
    Level* level = Level::GetSingletonPtr();
    return level ? PlayByClicks::Find<T>(*level) : nullptr;
}

bool TakesInput(uint8_t type, uint8_t goods)
{
    return GetBuildingInput(type, 0) == goods || GetBuildingInput(type, 1) == goods;
}

bool Needed(uint8_t type, int depth)
{
    const uint8_t product = GetBuildingProduct(type);
    if (product == 0 || depth > kMaxDepth)
        return false;
    if (GoalLeft(product) > 0 || (HasMoneyGoal() && GoalLeft(LevelTaskInfo::kMoneyGoal) > 0))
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

} // namespace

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

int32_t Stored(uint8_t goods)
{
    auto* store = Find<EntityStorehouse>();
    return store ? Count(store->GetCells(), goods) : 0;
}

int32_t OnTheWay(uint8_t goods)
{
    int32_t units = Stored(goods);
    if (auto* shop = Find<EntityShop>())
        units += Count(shop->GetCells(), goods);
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
        for (uint8_t k = 0; k < entity->GetCount(); ++k)
            units += garden ? (entity->GetTask(k) == goods ? 2 : 0) : entity->GetTask(k) - goods + 1;
        if (building && building->GetRunsLeft() != EntityBuilding::kNoOrder)
            units += building->GetRunsLeft() + 1;
        if (building && building->GetPers() && building->GetPers()->GetGoodsCode() == goods)
            units += 1;
        for (uint32_t bed = 0; garden && bed < EntityGarden::kBeds; ++bed)
            if (Plant* plant = garden->GetBed(bed); plant && plant->GetSeed() == goods)
                units += 2;
    }
    return units;
}

int32_t Shortfall(uint8_t goods)
{
    const int32_t goal = GoalLeft(goods);
    const int32_t input = IsInputNeeded(goods) ? kInputStock : 0;
    return std::max(0, goal + input - OnTheWay(goods));
}

uint8_t NextCrop(uint32_t turn)
{
    constexpr uint8_t kCrops = Plant::kWheat - Plant::kCarrot + 1;
    // The crops a goal asks for first, then the inputs, each in turn so that every one is grown.
    for (int pass = 0; pass < 2; ++pass)
        for (uint8_t k = 0; k < kCrops; ++k) {
            const uint8_t crop = uint8_t(Plant::kCarrot + (k + turn) % kCrops);
            if ((pass == 0) == (GoalLeft(crop) > 0) && Shortfall(crop) > 0)
                return crop;
        }
    // A level that asks for money sells whatever grows.
    if (HasMoneyGoal() && GoalLeft(LevelTaskInfo::kMoneyGoal) > 0 && OnTheWay(uint8_t(Plant::kCarrot + turn % kCrops)) < 4)
        return uint8_t(Plant::kCarrot + turn % kCrops);
    return 0;
}

} // namespace LevelPlanner
