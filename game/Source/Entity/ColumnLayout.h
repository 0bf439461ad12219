#pragma once
// The tiles of a rope column at each of its stages: a column is a vertical run of object code 1, from its
// top cell on the upper floor to its last cell on the lower floor, with a foot drawn in the cell below.
// Buying lays the rope, each upgrade the next stage (wooden stairs, stone stairs, teleport); a saved
// level lays the stage it recorded; the level tool lays for-sale columns as bought to check routes.

#include <cstdint>

#include "Game/FieldGrid.h"

class ColumnLayout {
public:
    // Kind 0 is a column for sale (only its top tile is fixed); 1 rope, 2 and 3 stairs, 4 teleport.
    static constexpr uint8_t kForSale = 0;
    static constexpr uint8_t kRope = 1;
    static constexpr uint8_t kTeleport = 4;
    // The top tile of a column for sale: an opening in the upper floor.
    static constexpr uint16_t kForSaleTop = 66;
    // Top, second, middle, second-to-last, last and foot rows all differ only from four cells on.
    static constexpr int32_t kMinCells = 4;

    // The tile of `row` in the column whose code-1 cells run from `top` to `bottom` - 1 (bottom is the
    // foot, the first row below the run), laid at `kind` 1..4. 0 for kind 0, another kind or a row
    // outside top..bottom.
    static uint16_t TileAt(uint8_t kind, int32_t top, int32_t bottom, int32_t row);

    // The first row below (i, top) whose object code is not 1; kRows when the run reaches the last row.
    static int32_t FindBottom(const FieldGrid& field, int32_t i, int32_t top);
    // The top of the column holding (i, j): up while the cell above still carries code 1.
    static int32_t FindTop(const FieldGrid& field, int32_t i, int32_t j);

    // Writes the tiles of kind 1..4 over the column whose top is (i, top), its foot included when it lies
    // inside the field. Any other kind writes nothing.
    static void Lay(FieldGrid& field, int32_t i, int32_t top, uint8_t kind);
    // The kind whose layout the column's tiles (foot included) show exactly, 0 when none does.
    static uint8_t KindOf(const FieldGrid& field, int32_t i, int32_t top);
};
