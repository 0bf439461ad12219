// The processor time the game's frames cost on Mesa's software renderer, through the headless game driver:
// the main menu and the busiest level (66), and (paced) the same standing still: a dialog over the main
// menu, and the level paused under its game menu, where frames that show nothing new are left out.
//   Unpaced (frames one after the other, SDL's offscreen display): processor time a frame over all
//   threads, with the render system's shortcuts off (every drawable drawn as it asks) and on.
//   Paced (as the program runs, at the display's 60 Hz, under a virtual X server started for it with
//   xvfb-run): processor time a second of the whole process, where a core is 1.0 s a second.
// Printed figures, not a timed test. "--paced" runs the paced part alone (under a display already there).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "Game/GamePanel.h"
#include "GameApplication.h"
#include "GameDriver.h"
#include "Platform/GraphicsDevice.h"
#include "Render/RenderSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

constexpr uint16_t kBusiestLevel = 66;

// The game on the real clock at the main menu, or in the level.
bool StartAt(GameDriver& game, bool level)
{
    return level ? game.StartFirstLevel(kBusiestLevel) : game.StartToMainMenu("Bench");
}

struct Cost {
    double cpuPerFrame = 0.0; // seconds
    double framesPerSecond = 0.0;
    double cpuPerSecond = 0.0; // seconds of processor time a second of wall time
    int leftOut = 0;           // frames that showed nothing new
};

uint64_t FramesLeftOut(GameDriver& game)
{
    return game.App()->GetRenderSystem()->GetFramesLeftOut();
}

Cost Measure(GameDriver& game, int frames)
{
    game.Step(30); // settled after whatever came before
    const uint64_t leftOut = FramesLeftOut(game);
    const double cpu = CpuSeconds();
    const Clock::time_point start = Clock::now();
    game.Step(frames);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double used = CpuSeconds() - cpu;
    return Cost{used / frames, frames / wall, used / wall, int(FramesLeftOut(game) - leftOut)};
}

int Unpaced()
{
    std::printf("Unpaced, offscreen: processor time a frame over all threads (frames a second)\n");
    for (bool level : {false, true}) {
        GameDriver::Options options;
        options.frameTime = 0.0f;
        // Started paced: unpaced, the frames come so fast that the driver's waits, counted in frames, end
        // before a level has loaded.
        options.paced = true;
        GameDriver game(options);
        if (!StartAt(game, level)) {
            std::fprintf(stderr, "The game did not reach the %s.\n", level ? "level" : "main menu");
            return 1;
        }
        game.App()->SetFramePacing(false);
        Corvane::RenderSystem* render = game.App()->GetRenderSystem();
        render->SetDrawShortcuts(false);
        const Cost asked = Measure(game, 300);
        render->SetDrawShortcuts(true);
        const Cost quicker = Measure(game, 300);
        std::printf("  %-10s every drawable as it asks: %6.2f ms (%5.1f)   with the shortcuts: %6.2f ms (%5.1f)\n",
                    level ? "level 66" : "main menu", 1000.0 * asked.cpuPerFrame, asked.framesPerSecond,
                    1000.0 * quicker.cpuPerFrame, quicker.framesPerSecond);
        game.Quit();
    }
    return 0;
}

void PrintPaced(GameDriver& game, const char* scene)
{
    const bool waits = game.App()->GetRenderSystem()->GetDevice()->PresentWaitsForRefresh();
    const Cost paced = Measure(game, 300);
    std::printf("  %-16s %.2f s a second (%.1f frames a second, %d of 300 left out; presents %s)\n", scene,
                paced.cpuPerSecond, paced.framesPerSecond, paced.leftOut,
                waits ? "wait for the display" : "do not wait: the frame step waits");
}

// Opens a window by its button and lets it slide in and settle.
bool StandStill(GameDriver& game, const char* button, int window)
{
    if (!game.ClickElement(button) || !game.WaitForWindow(window))
        return false;
    game.StepFor(1.5f);
    return true;
}

int Paced()
{
    constexpr int kOptions = 5;
    std::printf("Paced at the display's refresh (60 Hz) under a virtual X server: processor time a second\n");
    for (bool level : {false, true}) {
        GameDriver::Options options;
        options.frameTime = 0.0f;
        options.paced = true;
        options.videoDriver = "x11";
        GameDriver game(options);
        if (!StartAt(game, level)) {
            std::fprintf(stderr, "The game did not reach the %s.\n", level ? "level" : "main menu");
            return 1;
        }
        PrintPaced(game, level ? "level 66" : "main menu");
        const bool still = level ? StandStill(game, GamePanel::kMenuButton, GamePanel::kGameMenuWindow)
                                 : StandStill(game, "MAINMENU_OPTIONS", kOptions);
        if (!still) {
            std::fprintf(stderr, "The %s did not open.\n", level ? "game menu" : "options dialog");
            return 1;
        }
        PrintPaced(game, level ? "level 66 paused" : "dialog over menu");
        game.Quit();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--paced") == 0)
        return Paced();
    if (const int failed = Unpaced())
        return failed;
    std::fflush(stdout);
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0 || std::system("command -v xvfb-run > /dev/null") != 0) {
        std::printf("Paced: no xvfb-run to run under\n");
        return 0;
    }
    const std::string command = std::string("env -u SDL_VIDEODRIVER xvfb-run -a -s \"-screen 0 1024x768x24\" \"") +
                                self + "\" --paced";
    return std::system(command.c_str()) == 0 ? 0 : 1;
}
