#include <gtest/gtest.h>

#include "Entity/ColumnLayout.h"

// The tiles of a rope column at each stage, as buying and upgrading write them.

namespace {

// A run of code 1 in column i from row top to row bottom - 1, its tiles as for sale.
FieldGrid Column(int32_t i, int32_t top, int32_t bottom)
{
    FieldGrid field;
    for (int32_t j = top; j < bottom; ++j)
        field.SetObjectCode(i, j, FieldGrid::kObjectRope);
    field.SetTile(i, top, ColumnLayout::kForSaleTop);
    return field;
}

std::vector<uint16_t> Tiles(const FieldGrid& field, int32_t i, int32_t from, int32_t to)
{
    std::vector<uint16_t> tiles;
    for (int32_t j = from; j <= to; ++j)
        tiles.push_back(field.GetTile(i, j));
    return tiles;
}

// The upgrade a bought column takes in play, cell by cell: each tile one code lower (a rope's middle
// pieces first become 104), the foot rewritten by the new stage.
void UpgradeInPlay(FieldGrid& field, int32_t i, int32_t top)
{
    int32_t r = top;
    for (; r < FieldGrid::kRows && field.GetObjectCode(i, r) == FieldGrid::kObjectRope; ++r) {
        uint16_t t = uint8_t(field.GetTile(i, r));
        if (field.GetRopeKind(i, r) == 1 && (t == 40 || t == 56 || t == 120))
            t = 104;
        field.SetTile(i, r, uint16_t(t - 1));
    }
    switch (field.GetRopeKind(i, top)) {
    case 2:
        field.SetTile(i, r, 163);
        field.SetTile(i, r - 1, 147);
        break;
    case 3:
        field.SetTile(i, r, 162);
        break;
    case 4:
        field.SetTile(i, r, 161);
        break;
    }
}

} // namespace

TEST(ColumnLayout, BuyingLaysTheRopeFromTopToFoot)
{
    // Code-1 cells in rows 5..12: the foot is row 13.
    FieldGrid field = Column(3, 5, 13);
    EXPECT_EQ(ColumnLayout::FindBottom(field, 3, 5), 13);
    EXPECT_EQ(ColumnLayout::FindTop(field, 3, 11), 5);
    EXPECT_EQ(ColumnLayout::KindOf(field, 3, 5), ColumnLayout::kForSale);
    ColumnLayout::Lay(field, 3, 5, ColumnLayout::kRope);
    EXPECT_EQ(Tiles(field, 3, 4, 14), (std::vector<uint16_t>{0, 72, 88, 40, 40, 40, 40, 56, 66, 82, 0}));
    EXPECT_EQ(ColumnLayout::KindOf(field, 3, 5), ColumnLayout::kRope);
    // Every cell of the run is now part of a bought column; the foot is not.
    for (int32_t j = 5; j < 13; ++j)
        EXPECT_TRUE(field.IsPassable(3, j)) << j;
    EXPECT_FALSE(field.IsPassable(3, 13));
}

TEST(ColumnLayout, EachUpgradeInPlayGivesTheNextStagesLayout)
{
    for (int32_t cells : {4, 5, 9}) {
        FieldGrid field = Column(7, 10, 10 + cells);
        ColumnLayout::Lay(field, 7, 10, ColumnLayout::kRope);
        for (uint8_t kind = 2; kind <= ColumnLayout::kTeleport; ++kind) {
            UpgradeInPlay(field, 7, 10);
            FieldGrid laid = Column(7, 10, 10 + cells);
            ColumnLayout::Lay(laid, 7, 10, kind);
            EXPECT_EQ(Tiles(field, 7, 10, 10 + cells), Tiles(laid, 7, 10, 10 + cells)) << cells << " cells, kind " << int(kind);
            EXPECT_EQ(ColumnLayout::KindOf(field, 7, 10), kind);
            EXPECT_EQ(field.GetRopeKind(7, 10), kind);
        }
    }
    FieldGrid stairs = Column(0, 2, 8);
    ColumnLayout::Lay(stairs, 0, 2, 2);
    EXPECT_EQ(Tiles(stairs, 0, 2, 8), (std::vector<uint16_t>{71, 87, 103, 103, 103, 147, 163}));
}

TEST(ColumnLayout, ShortColumnsAndColumnsAtTheEdgeOfTheField)
{
    // The last rows win where a short run leaves no room: what buying writes last stays.
    FieldGrid three = Column(2, 20, 23);
    ColumnLayout::Lay(three, 2, 20, ColumnLayout::kRope);
    EXPECT_EQ(Tiles(three, 2, 20, 23), (std::vector<uint16_t>{72, 56, 66, 82}));
    FieldGrid two = Column(2, 20, 22);
    ColumnLayout::Lay(two, 2, 20, ColumnLayout::kRope);
    EXPECT_EQ(Tiles(two, 2, 20, 22), (std::vector<uint16_t>{56, 66, 82}));

    // A run down to the last row has no foot inside the field: laid, it keeps its cells' tiles and its
    // layout matches no stage.
    FieldGrid edge = Column(15, 20, 26);
    EXPECT_EQ(ColumnLayout::FindBottom(edge, 15, 20), FieldGrid::kRows);
    ColumnLayout::Lay(edge, 15, 20, 3);
    EXPECT_EQ(Tiles(edge, 15, 20, 25), (std::vector<uint16_t>{70, 86, 102, 102, 102, 146}));
    EXPECT_EQ(ColumnLayout::KindOf(edge, 15, 20), ColumnLayout::kForSale);

    // Kinds outside 1..4 lay nothing; rows outside the column have no tile.
    FieldGrid field = Column(4, 3, 9);
    ColumnLayout::Lay(field, 4, 3, 5);
    EXPECT_EQ(field.GetTile(4, 3), ColumnLayout::kForSaleTop);
    EXPECT_EQ(ColumnLayout::TileAt(1, 3, 9, 2), 0);
    EXPECT_EQ(ColumnLayout::TileAt(1, 3, 9, 10), 0);
    EXPECT_EQ(ColumnLayout::TileAt(0, 3, 9, 5), 0);
    // A foot on another tile, or a middle piece of another stage, is no stage at all.
    ColumnLayout::Lay(field, 4, 3, 4);
    EXPECT_EQ(ColumnLayout::KindOf(field, 4, 3), 4);
    field.SetTile(4, 9, 82);
    EXPECT_EQ(ColumnLayout::KindOf(field, 4, 3), ColumnLayout::kForSale);
}
