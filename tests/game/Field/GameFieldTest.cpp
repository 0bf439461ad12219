#include <gtest/gtest.h>

#include <set>

#include "AsciiLevel.h"
#include "Game/GameField.h"
#include "Log/LogManager.h"
#include "TestSupport.h"

using Corvane::IJ;
using Path = std::vector<std::pair<int32_t, int32_t>>;

namespace {

IJ Cell(int32_t i, int32_t j)
{
    return FieldGrid::Cell(i, j);
}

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

TEST(GameField, CellsOutsideTheFieldAreEmptyAndStayEmpty)
{
    GameField field;
    for (auto [i, j] : {std::pair{-1, 0}, {16, 0}, {0, -1}, {0, 26}}) {
        const uint32_t version = field.GetVersion();
        field.SetTile(i, j, 5);
        field.SetObjectCode(i, j, 10);
        EXPECT_EQ(field.GetTile(i, j), 0);
        EXPECT_EQ(field.GetObjectCode(i, j), 0);
        EXPECT_EQ(field.GetVersion(), version);
        EXPECT_FALSE(field.IsPassable(i, j));
    }
    // The edges of the field are no neighbours of each other.
    field.SetTile(15, 0, 5);
    EXPECT_EQ(field.GetTile(0, 1), 0);
    EXPECT_EQ(field.GetTile(15, 0), 5);
}

TEST(GameField, WalkTypesAndRopeKindsFollowTheTileAndTheSeason)
{
    GameField field;
    uint16_t tile = 0;
    field.SetTile(0, 0, 182);
    EXPECT_EQ(field.GetWalkType(0, 0, tile), FieldGrid::kWalkFloor);
    EXPECT_EQ(tile, 182);
    field.SetMode(1);
    EXPECT_EQ(field.GetWalkType(0, 0), FieldGrid::kWalkNone);
    // Each season walks on its own band; the fourth shares the second's, and an unknown kind is the first.
    const std::pair<uint8_t, std::set<uint16_t>> bands[] = {
        {0, {180, 184}}, {1, {196, 200}}, {2, {212, 216}}, {3, {196, 200}}, {7, {180, 184}}};
    for (const auto& [mode, edges] : bands) {
        field.SetMode(mode);
        for (uint16_t t : {179, 180, 184, 185, 195, 196, 200, 201, 211, 212, 216, 217}) {
            field.SetTile(0, 0, t);
            const bool inBand = t >= *edges.begin() && t <= *edges.rbegin();
            EXPECT_EQ(field.GetWalkType(0, 0), inBand ? FieldGrid::kWalkFloor : FieldGrid::kWalkNone) << int(mode) << " " << t;
        }
    }
    // Tile 69 is both a ladder and the teleport.
    field.SetTile(1, 1, 69);
    EXPECT_EQ(field.GetWalkType(1, 1), FieldGrid::kWalkLadder);
    EXPECT_EQ(field.GetRopeKind(1, 1), 4);
    field.SetTile(1, 1, 98);
    EXPECT_EQ(field.GetWalkType(1, 1), FieldGrid::kWalkBed);
    field.SetTile(1, 1, 6);
    EXPECT_EQ(field.GetWalkType(1, 1), FieldGrid::kWalkFloor);
    EXPECT_EQ(field.GetRopeKind(1, 1), 0);
}

TEST(GameField, StandingAndPassability)
{
    GameField field;
    field.SetObjectCode(2, 2, 17);
    field.SetObjectCode(3, 2, 10);
    field.SetObjectCode(4, 2, 5);
    EXPECT_FALSE(field.IsStandable(2, 2));
    EXPECT_FALSE(field.IsStandable(3, 2));
    EXPECT_TRUE(field.IsStandable(4, 2));
    // Without a walkable tile: any object but an unbought rope cell lets routes through.
    EXPECT_TRUE(field.IsPassable(4, 2));
    EXPECT_FALSE(field.IsPassable(5, 2));
    field.SetObjectCode(5, 2, 1);
    EXPECT_FALSE(field.IsPassable(5, 2));
    field.SetTile(5, 2, 40);
    EXPECT_TRUE(field.IsPassable(5, 2));
    field.SetObjectCode(6, 2, 1);
    field.SetTile(6, 2, 66);
    EXPECT_TRUE(field.IsPassable(6, 2)); // a ladder tile walks whatever the object
}

TEST(GameField, ARopeColumnForSaleBlocksRoutesUntilItIsBought)
{
    // Two floors joined only by a column for sale at column 7 (rows 5..12; its foot at 13).
    AsciiLevel level;
    level.Legend('F', 2, 1);
    level.Map({"=======T========"}, 5);
    level.Map({".......|........", ".......|........", ".......|........", ".......|........", ".......|........",
                  ".......|........", "=======F========"}, 6);
    GameField field;
    Take(field, level.Grid());
    std::vector<IJ> route, walk;
    field.FindPath(route, Cell(0, 5), Cell(15, 12));
    field.FindWalkPath(walk, Cell(0, 5), Cell(15, 12));
    EXPECT_TRUE(route.empty());
    EXPECT_TRUE(walk.empty());

    // Bought: the rope's tiles (72, 88, 40..., 56, 66, foot 82) are enough for both finders to notice.
    const uint16_t tiles[] = {72, 88, 40, 40, 40, 40, 56, 66, 82};
    for (int32_t r = 0; r < 9; ++r)
        field.SetTile(7, 5 + r, tiles[r]);
    field.FindPath(route, Cell(0, 5), Cell(15, 12));
    field.FindWalkPath(walk, Cell(0, 5), Cell(15, 12));
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(ToPath(route), ToPath(walk));
    EXPECT_EQ(route.size(), 8u + 8u + 7u);
    EXPECT_NE(std::find(ToPath(route).begin(), ToPath(route).end(), std::make_pair(7, 9)), ToPath(route).end());

    // The rope's own request still rebuilds the first finder.
    field.SetPathRebuild(1);
    field.FindPath(route, Cell(7, 5), Cell(7, 12));
    EXPECT_EQ(route.size(), 8u);

    // An end outside the field gives no route, not the previous one.
    field.FindPath(route, Cell(0, 5), Cell(16, 5));
    EXPECT_TRUE(route.empty());
    field.FindWalkPath(walk, Cell(-1, 5), Cell(3, 5));
    EXPECT_TRUE(walk.empty());
    field.FindPath(route, Cell(3, 5), Cell(3, 5));
    EXPECT_EQ(ToPath(route), (Path{{3, 5}}));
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
    column = 5;
    EXPECT_TRUE(field.FindFreeCellInRow(column, 4, nullptr)); // 5, 6, 4 taken or shop; 7 shop; 3 free
    EXPECT_EQ(column, 3u);
    column = 6;
    EXPECT_TRUE(field.FindFreeCellInRow(column, 4, nullptr)); // 6, 7 shop; 5 taken; 8 taken; 4 taken; 9 free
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

TEST(GameField, BackFieldMarksAndHighlights)
{
    Corvane::LogManager log(Corvane::LogManager::LOG_FILE);
    GameField field;
    field.AddBackField(1, 3, 25, 9);
    field.AddBackField(1, 4, 24, 9);
    field.AddBackField(0, 4, 24, 0); // code 0: nothing
    field.AddBackField(3, 4, 24, 9); // no such layer
    ASSERT_EQ(field.GetBackField(1).size(), 3u);
    EXPECT_EQ(field.GetBackField(1)[0].position, Corvane::Vector2(192.0f, 40.0f + 24.0f * 25));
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
    field.GetSelectedLadder(i, j);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(5, 6));
    field.Init();
    field.GetHoverLadder(i, j);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(-1, -1));
    field.GetSelectedLadder(i, j);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(-1, -1));
}
