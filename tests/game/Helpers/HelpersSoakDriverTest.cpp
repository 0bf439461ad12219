// Twenty minutes of level 17 with every helper the game gives it (two boys, three gardeners) and the fries
// kitchen's fairy bought by clicks: the driver keeps an order queued at every building and garden by
// clicks on their panels, lets the storehouse fill and empties it now and then through its window, and
// watches each helper: none stands more than a minute while work waits for him (his longest wait is
// printed), and every paid order is made (a garden's planted, a building's run) or still queued. A failure
// leaves build/screenshots/soak_failure.png and the state of every character and queue.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "Entity/Plant.h"
#include "Game/GoodsCodes.h"
#include "Pers/PersFairy.h"
#include "Pers/PersManager.h"
#include "Pers/PersRun.h"
#include "SustainedPlay.h"

using namespace PlayByClicks;
using namespace SustainedPlay;

namespace {

constexpr float kFrame = 0.1f;
constexpr float kSoak = 20.0f * 60.0f;
constexpr float kLongestWait = 60.0f;
constexpr uint8_t kFriesKitchen = 66;
// The level's goals are fries and oil: the window never moves the oil to the shop, so the level goes on.
constexpr uint8_t kOil = '_';
// Crops the gardens are kept busy with in turn: potatoes for the sacks, sunflowers for the oil.
constexpr const char* kCropButtons[] = {"GARDEN_TASK3", "GARDEN_TASK4"};

// One building or garden, its helper and what has been paid for and made there.
struct Workplace {
    Entity* place = nullptr;
    EntityBuilding* building = nullptr; // null for a garden
    EntityGarden* garden = nullptr;
    Pers* helper = nullptr;
    uint32_t paid = 0;
    uint32_t made = 0;
    uint32_t orders = 0;   // presses, for the crops' turns
    float waiting = 0.0f;  // how long work has been waiting for him now
    float longest = 0.0f;
    bool working = false;  // the building's run under way at the last look
    bool planted[2] = {false, false};
};

bool InStore(EntityStorehouse& store, uint32_t goods)
{
    return goods != 0 && store.GetCells().HasGoods(uint8_t(goods));
}

// Whether work he could do waits for the helper.
bool WorkWaits(const Workplace& w, EntityStorehouse& store)
{
    const Pers& helper = *w.helper;
    const uint8_t goods = helper.GetGoodsCode();
    const bool room = !store.GetCells().IsFull();
    if (w.building) {
        const uint8_t type = w.building->GetType();
        if (goods != 0)
            return goods == GetBuildingProduct(type) && room;
        const bool inputs = InStore(store, GetBuildingInput(type, 0)) &&
                            (helper.GetType() != Pers::kFairy || InStore(store, GetBuildingInput(type, 1)));
        return w.building->GetCount() > 0 && w.building->GetRunsLeft() == EntityBuilding::kNoOrder &&
               w.building->GetWorkRamp() == 0.0f && inputs;
    }
    if (goods != 0)
        return Plant::IsCrop(goods) && room;
    bool empty = false, ripe = false;
    for (uint32_t bed = 0; bed < 2; ++bed) {
        const Plant* plant = w.garden->GetBed(bed);
        empty = empty || plant->GetType() == Plant::kEmpty;
        ripe = ripe || (plant->GetType() != Plant::kEmpty && plant->GetUnits() > 0 && plant->IsRipe());
    }
    return ripe || (empty && w.garden->GetCount() > 0);
}

// What was made since the last look: a building's run started, a bed planted.
void CountMade(Workplace& w)
{
    if (w.building) {
        const bool working = w.building->GetWorkRamp() > 0.0f;
        if (working && !w.working)
            ++w.made;
        w.working = working;
        return;
    }
    for (uint32_t bed = 0; bed < 2; ++bed) {
        const bool planted = w.garden->GetBed(bed)->GetType() != Plant::kEmpty;
        if (planted && !w.planted[bed])
            ++w.made;
        w.planted[bed] = planted;
    }
}

// Orders paid that are neither made nor queued; a building's order taken but not yet started is in its
// helper's hands on his way to the door.
int32_t Unmade(const Workplace& w)
{
    const bool underWay = w.building && w.building->GetRunsLeft() != EntityBuilding::kNoOrder && !w.working;
    return int32_t(w.paid) - int32_t(w.made + w.place->GetCount() + (underWay ? 1 : 0));
}

std::string StateOf(Level& level, const std::vector<Workplace>& places, EntityStorehouse& store)
{
    std::ostringstream out;
    for (const auto& pers : level.GetPersManager()->GetCharacters()) {
        if (!pers->IsActive())
            continue;
        int32_t i = 0, j = 0;
        pers->GetIJ(&i, &j);
        auto* walker = dynamic_cast<PersRun*>(pers.get());
        out << "character " << int(pers->GetType()) << "/" << int(pers->GetTargetCode()) << " at " << i << "," << j
            << " playing " << Playing(*pers) << " dream " << pers->GetFrameIndexDream() << " goods "
            << int(pers->GetGoodsCode()) << " waiting " << int(pers->GetWaiting()) << " busy " << pers->IsBusy()
            << " route " << (walker ? walker->GetPath().size() : 0) << "\n";
    }
    for (const Workplace& w : places) {
        out << "queue of " << int(w.place->GetType()) << ":";
        for (uint8_t k = 0; k < w.place->GetCount(); ++k)
            out << " " << int(w.place->GetTask(k));
        out << " paid " << w.paid << " made " << w.made << " longest wait " << w.longest;
        if (w.building)
            out << " runs left " << w.building->GetRunsLeft() << " ramp " << w.building->GetWorkRamp();
        else
            for (uint32_t bed = 0; bed < 2; ++bed)
                out << " bed " << int(w.garden->GetBed(bed)->GetType()) << "x" << int(w.garden->GetBed(bed)->GetUnits());
        out << "\n";
    }
    out << "storehouse:";
    for (const auto& [goods, count] : store.GetCells().CountGoods())
        out << " " << int(goods) << "x" << count;
    out << (store.GetCells().IsFull() ? " full" : "") << "\n";
    return out.str();
}

} // namespace

TEST(HelpersSoak, TwentyMinutesOfLevelSeventeenWithOrdersKeptQueued)
{
    // No frame is drawn but the failure's picture: twenty minutes cost little.
    GameDriver game({.frameTime = kFrame, .drawEvery = 0});
    Level* level = StartLevel(game, 17);
    ASSERT_NE(level, nullptr);
    auto* store = Find<EntityStorehouse>(*level);
    ASSERT_NE(store, nullptr);
    game.PressKey(kMoneyKey, "m");

    std::vector<Workplace> places;
    for (ClickableObject* object : level->GetClickables()) {
        Workplace w;
        w.building = dynamic_cast<EntityBuilding*>(object);
        w.garden = dynamic_cast<EntityGarden*>(object);
        w.place = w.building ? static_cast<Entity*>(w.building) : w.garden;
        if (!w.place || w.place->GetType() == EntityBuilding::kStorehouse || (w.building && !w.building->GetKind()))
            continue;
        if (w.place->GetType() == kFriesKitchen)
            w.helper = BuyWithHelper(game, *w.building);
        else
            w.helper = w.place->GetPers() && w.place->GetPers()->IsActive() ? w.place->GetPers() : nullptr;
        if (w.helper)
            places.push_back(w);
    }
    ASSERT_GE(places.size(), 3u);
    std::vector<EntityWaterWell*> wells;
    for (ClickableObject* object : level->GetClickables())
        if (auto* well = dynamic_cast<EntityWaterWell*>(object))
            wells.push_back(well);
    bool fairy = false;
    for (const Workplace& w : places)
        fairy = fairy || w.helper->GetType() == Pers::kFairy;
    ASSERT_TRUE(fairy);

    // Made is looked at every frame: the clicks on panels and the storehouse window run frames of their own,
    // long enough for a bed to be harvested, emptied and planted again between two turns of the loop below.
    game.OnEachFrame([&] {
        for (Workplace& w : places)
            CountMade(w);
    });
    float fullFor = 0.0f, sinceOrders = 0.0f;
    std::string failure;
    for (float t = 0.0f; t < kSoak && failure.empty(); t += kFrame) {
        ASSERT_TRUE(game.Step());
        game.AnswerRewards();
        for (Workplace& w : places) {
            if (Unmade(w) > 0)
                failure = "an order paid at " + std::to_string(w.place->GetType()) + " left its queue unmade";
            w.waiting = WorkWaits(w, *store) ? w.waiting + kFrame : 0.0f;
            w.longest = std::max(w.longest, w.waiting);
            if (w.waiting > kLongestWait)
                failure = "the helper of " + std::to_string(w.place->GetType()) + " stood more than a minute with work waiting";
        }
        // Every few seconds: an order wherever none is queued, a pail at every well, money when it runs low.
        sinceOrders += kFrame;
        if (sinceOrders >= 3.0f) {
            sinceOrders = 0.0f;
            if (level->GetTaskInfo()->GetMoney() < 3000)
                game.PressKey(kMoneyKey, "m");
            for (EntityWaterWell* well : wells)
                if (well->GetCount() == 0)
                    Press(game, *well, kOrdersPage, "WAT_TASK1");
            for (Workplace& w : places) {
                // A building is not ordered while its last product still waits in the storehouse: with three
                // cells the shelves would hold nothing else.
                if (w.place->GetCount() > 0 || (w.building && Stored(*store, GetBuildingProduct(w.building->GetType())) > 0))
                    continue;
                const std::string button = w.building ? "BUILDING_TASK1" : kCropButtons[w.orders % 2];
                const uint32_t before = w.place->GetCount();
                if (PressBeside(game, *w.place, *w.helper, kOrdersPage, button, w.garden ? kAboveBeds : 0.0f) &&
                    w.place->GetCount() > before) {
                    ++w.paid;
                    ++w.orders;
                }
            }
        }
        // A storehouse full for a while: the player moves the most plentiful goods out to the shop.
        fullFor = store->GetCells().IsFull() ? fullFor + kFrame : 0.0f;
        if (fullFor > 10.0f) {
            fullFor = 0.0f;
            std::map<uint8_t, int32_t> goods = store->GetCells().CountGoods();
            uint8_t most = 0;
            for (const auto& [code, count] : goods)
                if (code != kOil && (most == 0 || count > goods[most]))
                    most = code;
            if (most != 0)
                FreeACell(game, *store, most, true);
        }
    }
    // The last orders get their minute.
    for (int frame = 0; frame < int(60.0f / kFrame) && failure.empty(); ++frame)
        ASSERT_TRUE(game.Step());

    std::printf("level clock %.0f s, window %d\n", level->GetTaskInfo()->GetTime(), game.CurrentWindow());
    EXPECT_GE(level->GetTaskInfo()->GetTime(), kSoak);
    for (const Workplace& w : places) {
        std::printf("helper %u of %u: longest wait with work waiting %.1f s; paid %u, made %u, queued %u\n",
                    unsigned(w.helper->GetType()), unsigned(w.place->GetType()), w.longest, w.paid, w.made,
                    w.place->GetCount());

    }
    if (!failure.empty()) {
        game.Screenshot("soak_failure");
        FAIL() << failure << "\n" << StateOf(*level, places, *store);
    }
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
