// The level map, then a level in play, on the real clock and Mesa's software renderer (offscreen, the dummy
// sound driver), through the headless game driver: the map runs for a while with the pointer over level 1's
// button; level 1 started from the level map runs for a while with the pointer
// resting on a customer's portrait (so that its hint shows too), and the frames a second and the draw calls
// of a frame are printed; then the same on level 66, the busiest with buildings. Printed figures, not a timed
// test.

#include <cstdio>

#include "BenchLevel.h"
#include "Game/Game.h"
#include "Game/LevelTaskInfo.h"
#include "GameApplication.h"
#include "Main.h"
#include "Map.h"
#include "Render/RenderSystem.h"

namespace {

using Bench::Clock;
using Bench::Since;

// Frames a second and draw calls a frame over `frames` frames.
void Measure(GameDriver& game, const char* what, int frames)
{
    Corvane::RenderSystem* render = Corvane::RenderSystem::GetSingletonPtr();
    const uint64_t calls = render ? render->GetDrawCallCount() : 0;
    const Clock::time_point lap = Clock::now();
    game.Step(frames);
    const double seconds = Since(lap);
    const uint64_t drawn = render ? render->GetDrawCallCount() - calls : 0;
    std::printf("%-44s %6.1f frames a second, %5.1f draw calls a frame (%d frames in %.3f s)\n", what,
                double(frames) / seconds, double(drawn) / double(frames), frames, seconds);
}

} // namespace

int main()
{
    GameDriver game(Bench::Timing());
    if (!game.StartToMap("Bench")) {
        std::fprintf(stderr, "The level map did not come.\n");
        return 1;
    }
    // The level map itself: its water, mill, wheel, animals, cups and buttons, the pointer over a button.
    const Corvane::Rect button = Map::GetLevelPlate(1);
    game.MoveMouse((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    game.StepFor(0.5f);
    Measure(game, "The level map, the pointer over level 1:", 300);
    if (!game.StartLevelFromMap(1)) {
        std::fprintf(stderr, "Level 1 did not start.\n");
        return 1;
    }
    game.MoveMouse(500, 300);
    game.StepFor(1.0f);
    Measure(game, "Level 1, the pointer over the field:", 300);
    game.MoveMouse(86, 52);
    game.StepFor(3.0f);
    Measure(game, "Level 1, a customer's hint showing:", 300);
    // The busiest shipped level: six production buildings with their signboards and work displays.
    if (Game* screen = Game::GetSingletonPtr()) {
        screen->StartLevel(66);
        game.MoveMouse(500, 300);
        game.StepFor(1.0f);
        Measure(game, "Level 66 (six buildings), pointer on the field:", 300);
    }
    const int exitCode = game.Quit();
    std::printf("Exit code: %d\n", exitCode);
    return exitCode;
}
