#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "AsciiLevel.h"
#include "Game/GameField.h"
#include "Log/LogManager.h"
#include "TestSupport.h"

using Corvane::IJ;
using Path = std::vector<std::pair<int32_t, int32_t>>;

namespace {

void Take(GameField& field, const FieldGrid& grid)
{
    field.SetMode(grid.GetMode());
    for (int32_t i = 0; i < FieldGrid::kColumns; ++i)
        for (int32_t j = 0; j < FieldGrid::kRows; ++j) {
            field.SetTile(i, j, grid.GetTile(i, j));
            field.SetObjectCode(i, j, grid.GetObjectCode(i, j));
        }
}

Path ToPath(const std::vector<IJ>& cells)
{
    Path path;
    for (const IJ& c : cells)
        path.emplace_back(c.i, c.j);
    return path;
}

} // namespace

TEST(GameField, CellRules)
{
    GameField field;
    // Outside the field: empty, and setting changes nothing (not even the grids' version).
    for (auto [i, j] : {std::pair{-1, 0}, {16, 0}, {0, -1}, {0, 26}}) {
        const uint32_t version = field.GetVersion();
        field.SetTile(i, j, 5);
        field.SetObjectCode(i, j, 10);
        EXPECT_EQ(field.GetTile(i, j) + field.GetObjectCode(i, j), 0);
        EXPECT_EQ(field.GetVersion(), version);
    }

    // Tile 182 is a floor in the first season only; an unknown backdrop kind is the first.
    uint16_t tile = 0;
    field.SetTile(0, 0, 182);
    EXPECT_EQ(field.GetWalkType(0, 0, tile), FieldGrid::kWalkFloor);
    EXPECT_EQ(tile, 182);
    field.SetMode(1);
    EXPECT_EQ(field.GetWalkType(0, 0), FieldGrid::kWalkNone);
    field.SetMode(7);
    EXPECT_EQ(field.GetMode(), 0);
    // Tile 69 is both a ladder and the teleport.
    field.SetTile(1, 1, 69);
    EXPECT_EQ(field.GetWalkType(1, 1), FieldGrid::kWalkLadder);
    EXPECT_EQ(field.GetRopeKind(1, 1), 4);

    // Nobody stands on the shop or the storehouse. Without a walkable tile, routes pass any object but a
    // rope cell whose column is not bought.
    field.SetObjectCode(2, 2, 17);
    field.SetObjectCode(3, 2, 10);
    field.SetObjectCode(4, 2, 5);
    field.SetObjectCode(5, 2, 1);
    EXPECT_FALSE(field.IsStandable(2, 2) || field.IsStandable(3, 2));
    EXPECT_TRUE(field.IsStandable(4, 2) && field.IsPassable(4, 2));
    EXPECT_FALSE(field.IsPassable(5, 2) || field.IsPassable(6, 2));
    field.SetTile(5, 2, 40);
    EXPECT_TRUE(field.IsPassable(5, 2));
}

TEST(GameField, ARopeColumnForSaleBlocksRoutesUntilItIsBought)
{
    // Two floors joined only by a column for sale at column 7 (rows 5..12; its foot at 13).
    AsciiLevel level;
    level.Legend('F', 2, 1);
    level.Map({"=======T========", ".......|........", ".......|........", ".......|........", ".......|........",
                  ".......|........", ".......|........", "=======F========"}, 5);
    GameField field;
    Take(field, level.Grid());
    std::vector<IJ> route, walk;
    field.FindPath(route, FieldGrid::Cell(0, 5), FieldGrid::Cell(15, 12));
    field.FindWalkPath(walk, FieldGrid::Cell(0, 5), FieldGrid::Cell(15, 12));
    EXPECT_TRUE(route.empty());
    EXPECT_TRUE(walk.empty());

    // Bought: the column's new tiles are enough for both finders to notice.
    const uint16_t tiles[] = {72, 88, 40, 40, 40, 40, 56, 66, 82};
    for (int32_t r = 0; r < 9; ++r)
        field.SetTile(7, 5 + r, tiles[r]);
    field.FindPath(route, FieldGrid::Cell(0, 5), FieldGrid::Cell(15, 12));
    field.FindWalkPath(walk, FieldGrid::Cell(0, 5), FieldGrid::Cell(15, 12));
    EXPECT_EQ(route.size(), 8u + 8u + 7u);
    EXPECT_EQ(ToPath(route), ToPath(walk));
    const Path path = ToPath(route);
    EXPECT_NE(std::find(path.begin(), path.end(), std::make_pair(7, 9)), path.end());

    // An end outside the field gives no route, not one to the previous pair.
    field.FindPath(route, FieldGrid::Cell(0, 5), FieldGrid::Cell(16, 5));
    EXPECT_TRUE(route.empty());
    field.FindWalkPath(walk, FieldGrid::Cell(-1, 5), FieldGrid::Cell(3, 5));
    EXPECT_TRUE(walk.empty());
}

TEST(GameField, FreeCellsInARowAlternateRightAndLeft)
{
    GameField field;
    field.SetObjectCode(6, 4, 17);
    field.SetObjectCode(7, 4, 17);
    std::set<std::pair<int32_t, int32_t>> taken = {{5, 4}, {8, 4}, {4, 4}};
    const Pers* self = reinterpret_cast<const Pers*>(&field);
    field.SetStandQuery([&](int32_t i, int32_t j, const Pers* who) { return who != self && taken.count({i, j}); });

    uint32_t column = 5;
    EXPECT_TRUE(field.FindFreeCellInRow(column, 4, self)); // self may keep its own cell
    EXPECT_EQ(column, 5u);
    EXPECT_TRUE(field.FindFreeCellInRow(column, 4, nullptr)); // 5, 6, 4 taken or the shop's; 7 shop; 3
    EXPECT_EQ(column, 3u);
    column = 6;
    EXPECT_TRUE(field.FindFreeCellInRow(column, 4, nullptr)); // 6, 7, 5, 8, 4 not; then 9
    EXPECT_EQ(column, 9u);

    // The last column counts too.
    for (int32_t i = 0; i < 15; ++i)
        taken.insert({i, 7});
    column = 3;
    EXPECT_TRUE(field.FindFreeCellInRow(column, 7, nullptr));
    EXPECT_EQ(column, 15u);
    taken.insert({15, 7});
    EXPECT_FALSE(field.FindFreeCellInRow(column, 7, nullptr));
}

TEST(GameField, BackFieldWateredMarksAndHighlights)
{
    Corvane::LogManager log(Corvane::LogManager::LOG_FILE | Corvane::LogManager::LOG_TRACE);
    GameField field;
    field.AddBackField(1, 3, 25, 9); // the last row is drawn once more below it
    field.AddBackField(1, 4, 24, 9);
    field.AddBackField(0, 4, 24, 0); // code 0: nothing
    field.AddBackField(3, 4, 24, 9); // no such layer
    ASSERT_EQ(field.GetBackField(1).size(), 3u);
    EXPECT_EQ(field.GetBackField(1)[1].position, Corvane::Vector2(192.0f, 40.0f + 24.0f * 26));
    EXPECT_TRUE(field.GetBackField(0).empty());

    // A watered mark fades out over two seconds of play.
    field.AddWaterGround(2, 3);
    for (int step = 0; step < 7; ++step)
        field.Update(0.25f);
    ASSERT_EQ(field.GetWaterMarks().size(), 1u);
    EXPECT_FLOAT_EQ(field.GetWaterMarks()[0].alpha, 0.125f);
    field.Update(0.25f);
    EXPECT_TRUE(field.GetWaterMarks().empty());
    EXPECT_NE(TestSupport::ReadFile("log.log").find(" i=mDrawWaterGroundList.erase(i); "), std::string::npos);

    int32_t i = 0, j = 0;
    field.SetHoverLadder(3, 4);
    field.SetSelectedLadder(5, 6);
    field.Init();
    field.GetHoverLadder(i, j);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(-1, -1));
    field.GetSelectedLadder(i, j);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(-1, -1));
}
