#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Game/FieldGrid.h"
#include "TileCatalogue.h"

// The catalogue the pictures and the level tool's legend come from must say what the field does with
// each tile, and must give a picture to every tile the field, the rope columns and the beds can show.
TEST(TileCatalogue, AgreesWithTheFieldOnEveryTile)
{
    const std::vector<CatalogueTile> tiles = ReadTileCatalogue();
    ASSERT_GT(tiles.size(), 50u);
    std::set<uint16_t> codes;
    std::set<std::string> names;
    for (const CatalogueTile& tile : tiles) {
        EXPECT_TRUE(codes.insert(tile.code).second) << "tile " << tile.code << " is listed twice";
        EXPECT_TRUE(names.insert(tile.name).second) << "the name " << tile.name << " is used twice";
        // Frames of a sheet of 16 x 14.
        EXPECT_GE(tile.code, 1);
        EXPECT_LE(tile.code, 16 * 14) << tile.name;
        EXPECT_EQ(FieldGrid::RopeKindOf(tile.code), tile.rope) << tile.name;
        for (uint8_t mode = 0; mode < 4; ++mode) {
            const bool applies = std::count(tile.on.begin(), tile.on.end(), mode) > 0;
            EXPECT_EQ(FieldGrid::WalkTypeOf(tile.code, mode), applies ? tile.walk : 0u) << tile.name << " on kind " << int(mode);
        }
    }

    // Feet of the rope columns, the beds' fronts, the watered mark and the cell mark's frames.
    std::set<uint16_t> shown = {82, 162, 163, 113, 114, 100, 98};
    for (uint16_t t = 1; t < 1024; ++t) {
        bool interpreted = FieldGrid::RopeKindOf(t) != 0 || FieldGrid::HighlightOf(t) != t;
        for (uint8_t mode = 0; mode < 4; ++mode)
            interpreted = interpreted || FieldGrid::WalkTypeOf(t, mode) != 0;
        if (interpreted) {
            shown.insert(t);
            shown.insert(FieldGrid::HighlightOf(t));
        }
    }
    for (uint16_t t : shown)
        EXPECT_TRUE(codes.count(t)) << "the catalogue has no picture for tile " << t;
}
