// The level backdrops on the shipped content, on the real clock and Mesa's software renderer (offscreen,
// through the headless game driver): frames a second of each scene alone on the level screen, and behind
// the busiest level (the last, every building, crop, customer and thief of the year), beside that level
// with no backdrop at all. Printed figures, not a timed test.

#include <chrono>
#include <cstdio>

#include "Game/Game.h"
#include "Game/Level.h"
#include "Game/LevelBackdrop.h"
#include "GameDriver.h"
#include "Main.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint16_t kBusiestLevel = 67;
constexpr int kFrames = 150;
const char* const kParts[] = {"GameField", "EntityManager", "PersManager", "EntityTaskManager", "ThiefBagList"};

double FramesPerSecond(GameDriver& game)
{
    game.Step(10); // settle
    const Clock::time_point start = Clock::now();
    game.Step(kFrames);
    return double(kFrames) / std::chrono::duration<double>(Clock::now() - start).count();
}

void ShowLevelParts(Level& level, bool shown)
{
    for (const char* part : kParts)
        if (Blank* child = level.GetByName(part))
            child->SetEnabled(shown);
}

} // namespace

int main()
{
    GameDriver::Options options;
    options.frameTime = 0.0f;
    GameDriver game(options);
    if (!game.StartToMainMenu()) {
        std::fprintf(stderr, "The main menu did not come.\n");
        return 1;
    }
    Game::GetSingletonPtr()->StartLevel(kBusiestLevel);
    if (!game.WaitForScreen(GameDriver::kGame) || !Level::GetSingletonPtr()) {
        std::fprintf(stderr, "Level %d did not start.\n", kBusiestLevel);
        return 1;
    }
    game.GetMain()->ShowWindow(16); // the level's briefing
    Level& level = *Level::GetSingletonPtr();

    level.GetByName("Background")->SetEnabled(false);
    const double bare = FramesPerSecond(game);
    std::printf("Level %d without a backdrop: %6.1f frames a second\n", kBusiestLevel, bare);
    std::printf("%-8s %14s %22s\n", "scene", "alone", "behind the level");
    const char* const names[4] = {"Bk01", "Bk02", "Bk03", "Bk04"};
    for (uint8_t kind = 0; kind < 4; ++kind) {
        Blank* old = level.GetByName("Background");
        LevelBackdrop* backdrop = LevelBackdrop::Create(kind);
        backdrop->Load();
        level.Replace("Background", backdrop);
        delete old;
        ShowLevelParts(level, false);
        const double alone = FramesPerSecond(game);
        ShowLevelParts(level, true);
        const double behind = FramesPerSecond(game);
        std::printf("%-8s %8.1f fps %16.1f fps\n", names[kind], alone, behind);
    }
    std::printf("(%d frames each, on the software renderer)\n", kFrames);
    const bool clean = game.Asserts().Count() == 0;
    const int exitCode = game.Quit();
    return clean ? exitCode : 1;
}
