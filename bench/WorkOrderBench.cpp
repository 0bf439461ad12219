// Level 1 played headless for 10 minutes of game time (a fixed frame of 1/20 s, Mesa's software renderer,
// the dummy sound driver) with the test crew for characters: a carrot is ordered whenever the garden's
// queue has room and a pail whenever the well has none, so the gardener plants, fetches water, waters,
// harvests and carries all along. Prints the wall-clock milliseconds each simulated minute took.

#include <chrono>
#include <cstdio>

#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterWell.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "TestCrew.h"

int main()
{
    using Clock = std::chrono::steady_clock;
    TestCrew crew(0.5f);
    GameDriver::Options options;
    options.frameTime = 0.05f;
    GameDriver game(options);
    if (!game.StartFirstLevel()) {
        std::fprintf(stderr, "Level 1 did not start.\n");
        return 1;
    }
    Level* level = Level::GetSingletonPtr();
    EntityManager& entities = *level->GetEntityManager();
    auto* garden = dynamic_cast<EntityGarden*>(entities.GetByType(EntityGarden::kType));
    auto* well = dynamic_cast<EntityWaterWell*>(entities.GetByType(EntityWaterWell::kType));
    auto* store = dynamic_cast<EntityStorehouse*>(entities.GetByType(EntityStorehouse::kType));
    if (!garden || !well || !store) {
        std::fprintf(stderr, "Level 1 lacks its garden, well or storehouse.\n");
        return 1;
    }
    constexpr int kFramesAMinute = 20 * 60;
    double total = 0.0;
    for (int minute = 1; minute <= 10; ++minute) {
        const Clock::time_point start = Clock::now();
        for (int frame = 0; frame < kFramesAMinute; ++frame) {
            if (frame % 20 == 0) {
                level->GetTaskInfo()->SetMoney(10000);
                if (garden->GetCount() < garden->GetCapacity())
                    garden->PressButton("GARDEN_TASK1");
                if (well->GetCount() == 0)
                    well->PressButton("WAT_TASK1");
                // The stored carrots make room again, as the shop would sell them.
                if (store->GetCells().IsFull())
                    while (store->GetCells().RemoveItem('T')) {
                    }
            }
            game.Step(1);
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        total += ms;
        std::printf("minute %2d: %8.1f ms, %u carrot(s) in store\n", minute, ms,
                    unsigned(store->GetCells().CountGoods()['T']));
    }
    std::printf("%.1f ms per simulated minute on average\n", total / 10.0);
    return 0;
}
