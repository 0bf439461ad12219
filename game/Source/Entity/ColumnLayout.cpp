#include "Entity/ColumnLayout.h"

namespace {

// Per stage: top, second, middle rows, second-to-last, last, foot.
struct StageTiles {
    uint16_t top, second, middle, beforeLast, last, foot;
};
constexpr StageTiles kStages[] = {
    {72, 88, 40, 56, 66, 82},      // rope
    {71, 87, 103, 103, 147, 163},  // wooden stairs
    {70, 86, 102, 102, 146, 162},  // stone stairs
    {69, 85, 101, 101, 145, 161},  // teleport
};

} // namespace

uint16_t ColumnLayout::TileAt(uint8_t kind, int32_t top, int32_t bottom, int32_t row)
{
    if (kind < kRope || kind > kTeleport || row < top || row > bottom)
        return 0;
    const StageTiles& t = kStages[kind - kRope];
    // The bottom rows come last so that a short column keeps its foot, last and second-to-last tiles, as
    // buying writes them after the rows above.
    if (row == bottom)
        return t.foot;
    if (row == bottom - 1)
        return t.last;
    if (row == bottom - 2)
        return t.beforeLast;
    if (row == top)
        return t.top;
    if (row == top + 1)
        return t.second;
    return t.middle;
}

int32_t ColumnLayout::FindBottom(const FieldGrid& field, int32_t i, int32_t top)
{
    int32_t row = top;
    while (row < FieldGrid::kRows && field.GetObjectCode(i, row) == FieldGrid::kObjectRope)
        ++row;
    return row;
}

int32_t ColumnLayout::FindTop(const FieldGrid& field, int32_t i, int32_t j)
{
    while (j > 0 && field.GetObjectCode(i, j - 1) == FieldGrid::kObjectRope)
        --j;
    return j;
}

void ColumnLayout::Lay(FieldGrid& field, int32_t i, int32_t top, uint8_t kind)
{
    if (kind < kRope || kind > kTeleport)
        return;
    const int32_t bottom = FindBottom(field, i, top);
    for (int32_t row = top; row <= bottom && row < FieldGrid::kRows; ++row)
        field.SetTile(i, row, TileAt(kind, top, bottom, row));
}

uint8_t ColumnLayout::KindOf(const FieldGrid& field, int32_t i, int32_t top)
{
    const int32_t bottom = FindBottom(field, i, top);
    for (uint8_t kind = kRope; kind <= kTeleport; ++kind) {
        bool matches = true;
        for (int32_t row = top; row <= bottom && matches; ++row)
            matches = field.GetTile(i, row) == TileAt(kind, top, bottom, row);
        if (matches)
            return kind;
    }
    return kForSale;
}
