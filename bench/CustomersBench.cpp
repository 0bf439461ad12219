// Sixty customers walking back and forth over the first level, on the real clock and Mesa's software renderer
// (offscreen, the dummy sound driver) through the headless game driver: the microseconds a frame of the
// character manager's update (animation sampling, walking, the drawing order's sorting) and of its drawing,
// and the frames a second of the whole game screen. Printed figures, not a timed test.

#include <chrono>
#include <cstdio>

#include "Entity/Cell.h"
#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "Game/GameField.h"
#include "Game/Level.h"
#include "GameDriver.h"
#include "Pers/PersManager.h"
#include "Pers/PersRun.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWalkers = 60;
constexpr int kFrames = 300;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sends every walker that has arrived to the far end of the floor row it stands on.
void KeepWalking(const std::vector<PersRun*>& walkers)
{
    for (PersRun* walker : walkers) {
        if (!walker->GetPath().empty())
            continue;
        int32_t i = 0, j = 0;
        walker->GetIJ(&i, &j);
        Cell far;
        far.Set(i < 8 ? 14u : 1u, uint32_t(j), nullptr);
        walker->SendTo(&far, 0);
    }
}

} // namespace

int main()
{
    GameDriver::Options options;
    options.frameTime = 0.0f;
    GameDriver game(options);
    if (!game.StartFirstLevel()) {
        std::fprintf(stderr, "Level 1 did not start.\n");
        return 1;
    }
    Level* level = Level::GetSingletonPtr();
    PersManager& manager = *level->GetPersManager();
    // The customers' row of the first level: where its first signpost stands.
    const Entity* entrance = level->GetEntityManager()->GetByType(PersManager::kEntranceType);
    int32_t row = 20, column = 0;
    if (entrance)
        entrance->GetIJ(column, row);
    std::vector<PersRun*> walkers;
    for (int k = 0; k < kWalkers; ++k) {
        auto* walker = dynamic_cast<PersRun*>(manager.CreatePers(uint8_t(139 + k % 14)));
        walker->Load();
        walker->Init();
        walker->SetActive(true);
        walker->SetIJ(1 + k % 14, row);
        walkers.push_back(walker);
    }
    KeepWalking(walkers);

    double update = 0.0, draw = 0.0;
    const float dt = 1.0f / 60.0f;
    for (int f = 0; f < kFrames; ++f) {
        KeepWalking(walkers);
        Clock::time_point start = Clock::now();
        manager.Update(dt);
        update += Since(start);
        manager.ResetDrawPass();
        manager.NextDrawPass();
        start = Clock::now();
        manager.Draw();
        draw += Since(start);
    }
    int walking = 0;
    for (PersRun* walker : walkers)
        walking += walker->GetPath().empty() ? 0 : 1;
    std::printf("%d walkers (%d on their way): the manager's update %8.1f us a frame, its drawing %8.1f us a frame\n",
                kWalkers, walking, update * 1e6 / kFrames, draw * 1e6 / kFrames);

    const Clock::time_point lap = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        KeepWalking(walkers);
        game.Step();
    }
    std::printf("%d walkers: the game screen at %6.1f frames a second\n", kWalkers, double(kFrames) / Since(lap));
    return game.Quit();
}
