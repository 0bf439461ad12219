// The level file reader under libFuzzer. It must take any bytes without reading outside them or crashing;
// a file it accepts must write back to bytes it accepts again, the same when written once more; and the
// placement of the level's objects must cope with whatever grids such a file holds.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Game/FieldGrid.h"
#include "Game/LevelFile.h"
#include "Game/PlacementPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LevelFile file;
    if (!file.Parse(data, size, "fuzz.lev"))
        return 0;
    const std::vector<uint8_t> first = file.Write();
    LevelFile again;
    if (!again.Parse(first.data(), first.size(), "again.lev") || again.Write() != first)
        std::abort();

    FieldGrid grid;
    grid.SetMode(file.GetBackdropKind());
    for (int32_t i = 0; i < FieldGrid::kColumns; ++i)
        for (int32_t j = 0; j < FieldGrid::kRows; ++j) {
            grid.SetTile(i, j, file.GetTile(uint32_t(i), uint32_t(j)));
            grid.SetObjectCode(i, j, file.GetObjectCode(uint32_t(i), uint32_t(j)));
        }
    // The problems are only listed: raising them would write a report file for every input.
    const PlacementPlan plan(grid);
    plan.IsPlayable();
    plan.ClearMarkers(grid);
    return 0;
}
