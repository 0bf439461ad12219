// A level's load on the shipped content, through the headless game driver on the real clock and Mesa's
// software renderer: level 1 (started from the level map), then the levels named on the command line (by
// default level 20 and the level of the largest file), each split into the build on the main thread (file,
// parts, objects) and the parts' loading on the loading thread, part by part, apart from the loading
// screen's frames, with the processor time of each part. Printed figures, not a timed test.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Game/Game.h"
#include "Game/Level.h"
#include "Game/LevelFile.h"
#include "GameDriver.h"
#include "Map.h"

namespace {

// The level whose file is the largest (the most decorations, thieves and customers), 1 when none is found.
uint16_t LargestLevel(const std::string& media)
{
    uint16_t largest = 1;
    uintmax_t size = 0;
    for (uint16_t level = 1; level <= 67; ++level) {
        std::error_code error;
        const uintmax_t bytes = std::filesystem::file_size(media + "/" + LevelFile::FileName(level), error);
        if (!error && bytes > size) {
            size = bytes;
            largest = level;
        }
    }
    return largest;
}

void Print(uint16_t number, const Level& level)
{
    const Level::LoadTimes& times = level.GetLoadTimes();
    std::printf("Level %2u: build on the main thread %8.2f ms, parts on the loading thread %8.2f ms "
                "(loading screen frames besides: %8.2f ms)\n",
                unsigned(number), times.build * 1000.0, times.parts * 1000.0, times.screenFrames * 1000.0);
    for (const Level::LoadTimes::Part& part : times.byPart)
        std::printf("          %-26s %8.2f ms (processor time %8.2f ms)\n", part.name.c_str(), part.seconds * 1000.0,
                    part.processorSeconds * 1000.0);
}

} // namespace

int main(int argc, char** argv)
{
    GameDriver::Options options;
    options.frameTime = 0.0f;
    GameDriver game(options);
    if (!game.StartFirstLevel() || !Level::GetSingletonPtr()) {
        std::fprintf(stderr, "Level 1 did not start.\n");
        return 1;
    }
    Print(1, *Level::GetSingletonPtr());

    std::vector<uint16_t> levels;
    for (int i = 1; i < argc; ++i)
        levels.push_back(uint16_t(std::atoi(argv[i])));
    if (levels.empty())
        levels = {20, LargestLevel(std::string(CORVANE_RUN_DIR) + "/media")};
    for (uint16_t number : levels) {
        Game::GetSingletonPtr()->StartLevel(number);
        game.Step();
        if (Level* level = Level::GetSingletonPtr(); level && level->Count() > 0)
            Print(number, *level);
        else
            std::fprintf(stderr, "Level %u did not start.\n", unsigned(number));
    }
    return game.Quit();
}
