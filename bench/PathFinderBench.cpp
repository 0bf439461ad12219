// Times the field's route finder on the whole 16 x 26 field and prints microseconds per search: an open
// field from corner to corner, a serpentine maze that makes the route walk every row, and a goal walled
// off so that the search must close every reachable cell before it gives up.

#include <chrono>
#include <cstdio>
#include <functional>

#include "Game/GridPathFinder.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr uint32_t kColumns = GridPathFinder::kColumns;
constexpr uint32_t kRows = GridPathFinder::kRows;

void Fill(GridPathFinder& finder, const std::function<bool(uint32_t, uint32_t)>& passable)
{
    for (uint32_t i = 0; i < kColumns; ++i)
        for (uint32_t j = 0; j < kRows; ++j)
            finder.SetCell(i, j, passable(i, j) ? 1 : 0);
}

void Measure(const char* name, GridPathFinder& finder, uint32_t si, uint32_t sj, uint32_t gi, uint32_t gj)
{
    finder.SetStartGoal(si, sj, gi, gj);
    const bool found = finder.Search();
    const size_t length = finder.GetResultPath().size();
    int runs = 0;
    const Clock::time_point start = Clock::now();
    double seconds = 0.0;
    // At least half a second of searches, for a steady figure.
    do {
        for (int k = 0; k < 100; ++k)
            finder.Search();
        runs += 100;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    } while (seconds < 0.5);
    std::printf("%-24s %s, %3zu cells: %8.2f microseconds per search\n", name, found ? "route" : "none ", length,
        seconds * 1e6 / runs);
}

} // namespace

int main()
{
    GridPathFinder finder;

    Fill(finder, [](uint32_t, uint32_t) { return true; });
    Measure("open corner to corner", finder, 0, 0, kColumns - 1, kRows - 1);

    // Every odd row is a wall with one gap, alternately at the right and the left end.
    Fill(finder, [](uint32_t i, uint32_t j) {
        if (j % 2 == 0)
            return true;
        return (j / 2) % 2 == 0 ? i == kColumns - 1 : i == 0;
    });
    Measure("serpentine maze", finder, 0, 0, kColumns - 1, kRows - 2);

    // A closed wall across row 20: everything above it is searched in vain.
    Fill(finder, [](uint32_t, uint32_t j) { return j != 20; });
    Measure("unreachable goal", finder, 0, 0, kColumns - 1, kRows - 1);
    return 0;
}
