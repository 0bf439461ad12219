#include "ScriptedPlayer.h"

#include <set>
#include <string>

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
#include "GameDriver.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "PlayByClicks.h"

namespace {

constexpr int kStorehouseWindow = 0;
constexpr int kResultsWindow = 2;
// The garden's order buttons, one a crop from the carrot on.
const char* const kCropButtons[] = {"GARDEN_TASK1", "GARDEN_TASK2", "GARDEN_TASK3", "GARDEN_TASK4", "GARDEN_TASK5"};

EntityManager* Entities()
{
    Level* level = Level::GetSingletonPtr();
    return level ? level->GetEntityManager() : nullptr;
}

// The current level's object of T's own type, or null between levels.
template <class T> T* Find()
{
    Level* level = Level::GetSingletonPtr();
    return level ? PlayByClicks::Find<T>(*level) : nullptr;
}

} // namespace

bool ScriptedPlayer::GoalLeft(uint8_t code)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    for (uint16_t k = 0; task && k < task->GetGoalCount(); ++k)
        if (task->GetGoal(k)->type == code && task->GetGoal(k)->remaining > 0)
            return true;
    return false;
}

bool ScriptedPlayer::InputLeft(uint8_t goods)
{
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && !building->IsForSale() &&
                GoalLeft(GetBuildingProduct(type)) &&
                (GetBuildingInput(type, 0) == goods || GetBuildingInput(type, 1) == goods))
                return true;
    return false;
}

uint8_t ScriptedPlayer::NeededCrop() const
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!task)
        return 0;
    // In turn, so that every crop asked for is grown.
    const uint16_t count = task->GetGoalCount();
    for (uint16_t k = 0; k < count; ++k) {
        const LevelTaskInfo::Obj* goal = task->GetGoal(uint16_t((k + mTurn) % count));
        if (goal && goal->remaining > 0 && Plant::IsCrop(uint8_t(goal->type)))
            return uint8_t(goal->type);
    }
    // Then what the buildings need to make what is asked of them, one unit in store at a time: more would
    // fill the storehouse, and the products would find no room.
    auto* store = Find<EntityStorehouse>();
    if (EntityManager* entities = Entities())
        for (const auto& [type, entity] : entities->GetEntities())
            if (dynamic_cast<EntityBuilding*>(entity) && GoalLeft(GetBuildingProduct(type)))
                for (uint8_t which = 0; which < 2; ++which)
                    if (const uint8_t input = uint8_t(GetBuildingInput(type, which));
                        Plant::IsCrop(input) && store && !store->GetCells().HasGoods(input))
                        return input;
    return 0;
}

void ScriptedPlayer::Order()
{
    EntityManager* entities = Entities();
    if (!entities)
        return;
    // A rope column for sale comes first, as soon as there is the money (it is the way down for those
    // who work upstairs): its signboard clicked, then the page's buy button.
    auto* rope = Find<EntityRope>();
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (rope && !rope->GetTables().empty() && task && task->GetMoney() >= rope->GetCostRecord().GetStepValue(0)) {
        const EntityRope::RopeTable& sign = rope->GetTables()[0];
        mGame.Click(sign.x + 8.0f, sign.y + 8.0f);
        if (mGame.FindElement("TABROPE_BUY"))
            mGame.ClickElement("TABROPE_BUY");
        // Away from the field's objects, so that the next click starts afresh.
        mGame.Click(512.0f, 100.0f);
    }
    for (const auto& [type, entity] : entities->GetEntities()) {
        if (auto* building = dynamic_cast<EntityBuilding*>(entity)) {
            if (building->IsForSale())
                building->PressButton("TABBUILDING_BUY");
            // Its worker and orders once it stands.
            if (building->IsForSale() || building->IsUnderConstruction())
                continue;
            if (building->GetPers() && !building->GetPers()->IsActive())
                building->PressButton("CHAR_BUY");
            if (building->GetCount() == 0 && building->GetRunsLeft() == EntityBuilding::kNoOrder && GoalLeft(GetBuildingProduct(type)))
                building->PressButton("BUILDING_TASK1");
            continue;
        }
        auto* garden = dynamic_cast<EntityGarden*>(entity);
        if (!garden)
            continue;
        if (garden->IsForSale())
            garden->PressButton("TABGARDEN_BUY");
        if (!garden->IsForSale() && garden->GetPers() && !garden->GetPers()->IsActive())
            garden->PressButton("CHAR_BUY");
        if (garden->IsForSale() || garden->GetCount() >= garden->GetCapacity())
            continue;
        if (const uint8_t crop = NeededCrop()) {
            garden->PressButton(kCropButtons[crop - Plant::kCarrot]);
            ++mTurn;
        }
    }
    if (auto* well = Find<EntityWaterWell>(); well && well->GetCount() == 0)
        well->PressButton("WAT_TASK1");
}

void ScriptedPlayer::CatchThieves()
{
    Level* level = Level::GetSingletonPtr();
    PersManager* characters = level ? level->GetPersManager() : nullptr;
    if (!characters || !characters->GetThiefManager())
        return;
    for (PersRunThief* thief : characters->GetThiefManager()->GetThieves())
        if (thief->IsActive() && !thief->IsUnclickable())
            PlayByClicks::CatchThief(mGame, *thief, 30);
}

bool ScriptedPlayer::Shelve()
{
    auto* store = Find<EntityStorehouse>();
    auto* shop = Find<EntityShop>();
    if (!store || !shop || shop->GetCells().IsFull())
        return true;
    // A full storehouse has no room for what comes next (a worker stands outside with his product): then
    // whatever no worker waits for goes too, and everything when the workers' inputs fill it.
    const bool full = store->GetCells().IsFull();
    bool onlyInputs = full;
    for (const auto& [goods, units] : store->GetCells().CountGoods())
        onlyInputs = onlyInputs && (units == 0 || InputLeft(goods));
    auto goes = [&](uint8_t goods) { return GoalLeft(goods) || (full && (onlyInputs || !InputLeft(goods))); };
    bool wanted = false;
    for (const auto& [goods, units] : store->GetCells().CountGoods())
        wanted = wanted || (units > 0 && goes(goods));
    if (!wanted)
        return true;
    const Corvane::Rect& flag = store->GetFlagRect();
    mGame.Click((flag.left + flag.right) / 2.0f, (flag.top + flag.bottom) / 2.0f);
    if (!mGame.WaitForWindow(kStorehouseWindow, 60))
        return false;
    mGame.StepFor(0.6f);
    auto* window = GameDialog::GetGameWindow<StoreHouseGUI>(kStorehouseWindow);
    if (!window)
        return false;
    // A row moved whole leaves the window, and the rows below move up.
    std::set<uint8_t> moved;
    for (;;) {
        int row = 0;
        uint8_t code = 0;
        for (const auto& [goods, units] : window->GetStoreGoods()) {
            ++row;
            if (!moved.count(goods) && goes(goods)) {
                code = goods;
                break;
            }
        }
        if (code == 0)
            break;
        moved.insert(code);
        if (!mGame.ClickElement(std::to_string(row) + "_all"))
            return false;
    }
    return mGame.ClickElement("StoreShop_OK") && mGame.WaitForWindow(GameDriver::kNoWindow, 60);
}

bool ScriptedPlayer::PlayToGoals(float limit)
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    while (task && task->GetTime() <= limit) {
        if (mEachTurn)
            mEachTurn();
        if (mGame.CurrentWindow() == kResultsWindow)
            return true;
        // An achievement won on the way holds the level under its pop-up until it is answered.
        if (mGame.AnswerRewards() > 0)
            continue;
        if (mGame.CurrentWindow() == GameDriver::kNoWindow && !task->IsAllDone()) {
            CatchThieves();
            Order();
            if (!Shelve())
                return false;
        }
        if (!mGame.StepFor(0.5f))
            return false;
        task = LevelTaskInfo::GetSingletonPtr();
    }
    return false;
}
