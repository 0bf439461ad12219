// The game's start on the shipped content, on the real clock and Mesa's software renderer (offscreen, the
// dummy sound driver), through the headless game driver: how long from the start to the main menu, split
// into the engine's start, the splash (clicked through), the load's own work and the progress screen's
// frames, and the start without the bar's easing; then how many frames a second the main menu runs (its
// whole scene: the girl, the mill, the thief, the leaves, the butterflies and the shelf); then the peak
// resident memory. Printed figures, not a timed test.

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

#include "GameDriver.h"
#include "GUI/ProgressScreen.h"
#include "Main.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of every thread of the process (the renderer's among them), in seconds.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main()
{
    GameDriver::Options options;
    options.frameTime = 0.0f;
    GameDriver game(options);

    const Clock::time_point begin = Clock::now();
    if (!game.Start()) {
        std::fprintf(stderr, "The game did not start.\n");
        return 1;
    }
    const double engineStart = Since(begin);
    // The frame after the splash's last picture runs the load.
    if (!game.SkipSplash() || !game.WaitForScreen(GameDriver::kMainMenu)) {
        std::fprintf(stderr, "The main menu did not come.\n");
        return 1;
    }
    const double total = Since(begin);
    const Main::LoadTimes load = game.GetMain()->GetLoadTimes();

    // The first player's name, then the menu alone for a while.
    game.Step();
    if (game.CurrentWindow() == GameDriver::kNameEntry) {
        game.StepFor(0.5f);
        game.TypeText("Bench");
        game.ClickElement("TYPENAME_OK_FIRST");
        game.WaitForWindow(GameDriver::kNoWindow);
    }
    game.StepFor(1.0f);
    constexpr int kFrames = 300;
    const double cpuBefore = CpuSeconds();
    const Clock::time_point lap = Clock::now();
    game.Step(kFrames);
    const double menuSeconds = Since(lap);
    const double menuCpu = CpuSeconds() - cpuBefore;
    const int exitCode = game.Quit();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("Start to the main menu:       %6.3f s\n", total);
    std::printf("  engine start and Init:      %6.3f s\n", engineStart);
    std::printf("  splash frames and clicks:   %6.3f s\n", total - engineStart - load.total);
    std::printf("  loading thread:             %6.3f s\n", load.total);
    std::printf("    load work:                %6.3f s\n", load.total - load.screenFrames);
    std::printf("    progress screen frames:   %6.3f s\n", load.screenFrames);
    // Six of the seven steps draw: each eases its bar over 0.2 s, a wait that is the screen's, not the load's.
    std::printf("  without the bar's easing:   %6.3f s (6 x %.1f s of easing)\n",
                total - 6.0 * double(ProgressScreen::kStepSeconds), double(ProgressScreen::kStepSeconds));
    std::printf("Main menu on the software renderer: %.1f frames a second (%d frames in %.3f s)\n",
                double(kFrames) / menuSeconds, kFrames, menuSeconds);
    // Busy machines stretch the wall clock; the processor time a frame costs, over all threads, does not.
    std::printf("  processor time a frame, all threads: %.2f ms\n", 1000.0 * menuCpu / double(kFrames));
    std::printf("Peak resident memory: %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
    std::printf("Exit code: %d\n", exitCode);
    return exitCode;
}
