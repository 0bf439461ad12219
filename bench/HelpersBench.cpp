// Twelve helpers at work on level 65, headless through the game driver (a fixed frame of 1/20 s, Mesa's
// software renderer, the dummy sound driver). No shipped level has twelve workplaces (65 has five buildings
// and three gardens), so every building and garden is bought, its helper hired, and four more fairies of
// the level's kinds, made by the character manager, fly back and forth between the storehouse and their
// kitchens. Orders keep coming: each order's inputs are put into the storehouse as it is placed, a crop is
// ordered whenever a garden has room, a pail whenever a well has none, and the stored products are taken
// out as the shop would sell them. Prints the character manager's update and drawing in microseconds a
// frame, and the wall-clock milliseconds (and frames a second) each simulated minute took, three times: with
// every frame drawn, one in ten, and none (the driver's fast headless step, for long scripted plays; its
// target is under half a second a simulated minute).
// Arguments: the level (65 by default) and the simulated minutes measured (3 by default; 10 for the long run
// on the busiest level, 66).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterWell.h"
#include "Entity/StoreCellManager.h"
#include "Game/Game.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Entity/Cell.h"
#include "Pers/Pers.h"
#include "Pers/PersFairy.h"
#include "Pers/PersManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kHelpers = 12;
constexpr int kFramesAMinute = 20 * 60;
constexpr int kDefaultMinutes = 3;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Workplaces {
    std::vector<EntityBuilding*> buildings;
    std::vector<EntityGarden*> gardens;
    std::vector<EntityWaterWell*> wells;
};

Workplaces Find(EntityManager& entities)
{
    Workplaces found;
    for (uint8_t type = 0; type < 100; ++type)
        for (auto [it, end] = entities.GetRange(type); it != end; ++it) {
            if (auto* building = dynamic_cast<EntityBuilding*>(it->second); building && GetBuildingProduct(type) != 0)
                found.buildings.push_back(building);
            else if (auto* garden = dynamic_cast<EntityGarden*>(it->second))
                found.gardens.push_back(garden);
            else if (auto* well = dynamic_cast<EntityWaterWell*>(it->second))
                found.wells.push_back(well);
        }
    return found;
}

bool AtWork(const Entity* place)
{
    return place->GetPers() && place->GetPers()->IsActive();
}

// Buys every workplace, then hires helpers until twelve work: the number working.
int Hire(GameDriver& game, LevelTaskInfo& task, const Workplaces& places)
{
    task.SetMoney(1000000);
    for (EntityBuilding* building : places.buildings)
        if (building->IsForSale())
            building->PressButton("TABBUILDING_BUY");
    for (EntityGarden* garden : places.gardens)
        if (garden->IsForSale())
            garden->PressButton("TABGARDEN_BUY");
    game.WaitUntil([&] {
        for (EntityBuilding* building : places.buildings)
            if (building->IsUnderConstruction())
                return false;
        for (EntityGarden* garden : places.gardens)
            if (garden->IsUnderConstruction())
                return false;
        return true;
    }, 400);
    std::vector<Entity*> all(places.buildings.begin(), places.buildings.end());
    all.insert(all.end(), places.gardens.begin(), places.gardens.end());
    int working = 0;
    for (Entity* place : all)
        working += AtWork(place) ? 1 : 0;
    for (Entity* place : all) {
        if (working >= kHelpers)
            break;
        if (!AtWork(place)) {
            task.SetMoney(1000000);
            place->PressButton("CHAR_BUY");
            working += AtWork(place) ? 1 : 0;
        }
    }
    return working;
}

// Orders work wherever a helper is at work and the queue has room; makes room in the storehouse.
void KeepOrdering(LevelTaskInfo& task, const Workplaces& places, EntityStorehouse& store)
{
    task.SetMoney(1000000);
    StoreCellManager& cells = store.GetCells();
    for (EntityBuilding* building : places.buildings) {
        const uint8_t type = building->GetType();
        const uint8_t first = uint8_t(GetBuildingInput(type, 0)), second = uint8_t(GetBuildingInput(type, 1));
        if (!AtWork(building) || building->GetCount() >= building->GetCapacity() || cells.IsFull())
            continue;
        if (cells.AddItem(first) && (second == first || cells.AddItem(second)))
            building->PressButton("BUILDING_TASK1");
    }
    for (EntityGarden* garden : places.gardens)
        if (AtWork(garden) && garden->GetCount() < garden->GetCapacity())
            garden->PressButton("GARDEN_TASK1");
    for (EntityWaterWell* well : places.wells)
        if (well->GetCount() == 0)
            well->PressButton("WAT_TASK1");
    // Sold, as it were: the products first, then anything, until a few cells are free.
    for (EntityBuilding* building : places.buildings)
        while (cells.RemoveItem(GetBuildingProduct(building->GetType()))) {
        }
    for (uint8_t code = 'T'; cells.IsFull() && code <= 'z'; ++code)
        while (cells.IsFull() && cells.RemoveItem(code)) {
        }
}

// Fairies beyond the level's workplaces, each flying between the storehouse's door and her kitchen's.
struct Flyer {
    PersFairy* fairy;
    Cell ends[2];
    int leg;
};

std::vector<Flyer> AddFlyers(PersManager& manager, EntityStorehouse& store, const Workplaces& places, int count)
{
    std::vector<Flyer> flyers;
    std::vector<EntityBuilding*> kitchens;
    for (EntityBuilding* building : places.buildings)
        if (PersFairy::ListOf(building->GetType()))
            kitchens.push_back(building);
    for (int k = 0; k < count && !kitchens.empty(); ++k) {
        EntityBuilding* kitchen = kitchens[size_t(k) % kitchens.size()];
        auto* fairy = dynamic_cast<PersFairy*>(manager.CreatePers(kitchen->GetType()));
        if (!fairy)
            break;
        Flyer flyer{fairy, {}, 0};
        store.SendPers(&flyer.ends[0], 0);
        kitchen->SendPers(&flyer.ends[1], 0);
        // Plain cells: she only flies there, the objects' errands stay their own helpers'.
        flyer.ends[0].target = nullptr;
        flyer.ends[1].target = nullptr;
        fairy->Load();
        fairy->Init();
        fairy->SetActive(true);
        fairy->SetIJ(int32_t(flyer.ends[0].i), int32_t(flyer.ends[0].j));
        flyers.push_back(flyer);
    }
    return flyers;
}

void KeepFlying(std::vector<Flyer>& flyers)
{
    for (Flyer& flyer : flyers)
        if (!flyer.fairy->IsFlying()) {
            flyer.leg = 1 - flyer.leg;
            flyer.fairy->SendTo(&flyer.ends[flyer.leg], 0);
        }
}

// One game: the level set up, a minute to get going, then the minutes measured with one frame in drawEvery
// drawn (0: none). The average wall time of a simulated minute in milliseconds, or a negative on failure.
double Measure(uint16_t number, int minutes, int drawEvery, bool detail)
{
    GameDriver::Options options;
    options.frameTime = 0.05f;
    options.drawEvery = drawEvery;
    GameDriver game(options);
    if (!game.StartFirstLevel() || !Game::GetSingletonPtr()) {
        std::fprintf(stderr, "The first level did not start.\n");
        return -1.0;
    }
    Game::GetSingletonPtr()->StartLevel(number);
    game.StepFor(0.5f);
    Level* level = Level::GetSingletonPtr();
    auto* store = level ? dynamic_cast<EntityStorehouse*>(level->GetEntityManager()->GetByType(EntityStorehouse::kType))
                        : nullptr;
    if (!store) {
        std::fprintf(stderr, "Level %u did not start or has no storehouse.\n", unsigned(number));
        return -1.0;
    }
    LevelTaskInfo& task = *level->GetTaskInfo();
    const Workplaces places = Find(*level->GetEntityManager());
    const int working = Hire(game, task, places);
    PersManager& manager = *level->GetPersManager();
    std::vector<Flyer> flyers = AddFlyers(manager, *store, places, kHelpers - working);
    if (detail)
        std::printf("level %u: %zu buildings, %zu gardens, %zu wells; %d helpers at work, %zu more fairies flying\n",
                    unsigned(number), places.buildings.size(), places.gardens.size(), places.wells.size(), working,
                    flyers.size());

    // A minute for the helpers to reach their places and the first orders to get going.
    for (int frame = 0; frame < kFramesAMinute; ++frame) {
        if (frame % 20 == 0)
            KeepOrdering(task, places, *store);
        KeepFlying(flyers);
        game.Step(1);
    }

    if (detail) {
        double update = 0.0, draw = 0.0;
        constexpr int kSamples = 300;
        for (int f = 0; f < kSamples; ++f) {
            KeepFlying(flyers);
            Clock::time_point start = Clock::now();
            manager.Update(0.05f);
            update += Since(start);
            start = Clock::now();
            manager.ResetDrawPass();
            for (int pass = 0; pass <= PersManager::kPassFlyers; ++pass) {
                manager.Draw();
                manager.NextDrawPass();
            }
            draw += Since(start);
        }
        std::printf("the character manager: update %8.1f us a frame, drawing %8.1f us a frame\n",
                    update * 1e6 / kSamples, draw * 1e6 / kSamples);
    }

    const char* drawn = drawEvery == 1 ? "every frame drawn" : drawEvery == 0 ? "no frame drawn" : "1 frame in 10 drawn";
    double total = 0.0;
    int busy = 0, samples = 0;
    for (int minute = 1; minute <= minutes; ++minute) {
        const Clock::time_point start = Clock::now();
        for (int frame = 0; frame < kFramesAMinute; ++frame) {
            if (frame % 20 == 0) {
                KeepOrdering(task, places, *store);
                for (EntityBuilding* building : places.buildings)
                    busy += AtWork(building) && building->GetPers()->IsBusy() ? 1 : 0;
                ++samples;
            }
            KeepFlying(flyers);
            game.Step(1);
        }
        const double ms = Since(start) * 1e3;
        total += ms;
        std::printf("%s, minute %d: %8.1f ms (%7.1f frames a second)\n", drawn, minute, ms, kFramesAMinute / (ms / 1e3));
    }
    std::printf("%s: %.1f ms per simulated minute on average; a building's helper busy on errands %.0f%% of the time\n",
                drawn, total / minutes, samples ? 100.0 * busy / (samples * double(places.buildings.size())) : 0.0);
    return game.Quit() == 0 ? total / minutes : -1.0;
}

} // namespace

int main(int argc, char** argv)
{
    const uint16_t number = argc > 1 ? uint16_t(std::atoi(argv[1])) : 65;
    const int minutes = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : kDefaultMinutes;
    double none = 0.0;
    for (const int drawEvery : {0, 10, 1}) {
        const double ms = Measure(number, minutes, drawEvery, drawEvery == 0);
        if (ms < 0.0)
            return 1;
        none = drawEvery == 0 ? ms : none;
    }
    std::printf("no frame drawn: %.3f s per simulated minute (target under 0.5 s)\n", none / 1e3);
    return 0;
}
