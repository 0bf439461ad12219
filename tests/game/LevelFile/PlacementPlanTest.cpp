#include <gtest/gtest.h>

#include <tuple>

#include "AsciiLevel.h"
#include "Game/PlacementPlan.h"
#include "TestSupport.h"

using Kind = PlacementPlan::Kind;

namespace {

using Cell = std::pair<int32_t, int32_t>;
// kind, type, cell, level, for sale, service side, worker active
using Row = std::tuple<Kind, int, Cell, int, bool, int, bool>;

std::vector<Row> Rows(const PlacementPlan& plan)
{
    std::vector<Row> rows;
    for (const auto& p : plan.GetPlacements())
        rows.emplace_back(p.kind, p.type, Cell{p.cell.i, p.cell.j}, p.level, p.forSale, p.serviceSide, p.workerActive);
    return rows;
}

// One of everything: a garden and a building with their worker markers and service cells, the storehouse,
// shop, well and signposts (each twice: the second counts for nothing), the queue, and three rope columns,
// one for sale, one for sale on a wrong tile, one bought.
AsciiLevel Farm()
{
    AsciiLevel level;
    level.Legend('x', 0, 80).Legend('y', 0, 81).Legend('z', 0, 82).Legend('X', 34, 1).Legend('R', 72, 1);
    level.Map({
        //         0123456789012345
        /*  3 */ "...sw........w..",
        /*  4 */ "=..gg.....BBBB.=",
        /*  5 */ "....s.....s.....",
        /*  6 */ "................",
        /*  7 */ "..s.............",
        /*  8 */ ".HH==SS=W=<=>=HH",
        /*  9 */ "..........<.>...",
        /* 10 */ "................",
        /* 11 */ "......=.........",
        /* 12 */ "=1=5x.y.z.......",
        /* 13 */ "=====....4......",
        /* 14 */ "................",
        /* 15 */ "..T..X..R.......",
        /* 16 */ "..|..|..|.......",
        /* 17 */ "..|..|..|.......",
        /* 18 */ "================",
    }, 3);
    return level;
}

} // namespace

TEST(PlacementPlan, PlacesEveryObjectOfAFarm)
{
    const AsciiLevel level = Farm();
    const PlacementPlan plan(level.Grid());
    AsciiLevel::KeepAsFuzzSeed("farm.lev", level.Bytes());

    // In scan order; gardens and buildings at their right-hand cell, the shop at its left one. Service
    // sides: the garden has service cells at both ends and its own decides; the building's is at its far
    // end; the storehouse's beside its right cell.
    EXPECT_EQ(Rows(plan), (std::vector<Row>{
                              {Kind::Garden, 5, {4, 4}, 0, false, 0, true},
                              {Kind::Building, 26, {13, 4}, 0, false, 1, true},
                              {Kind::Storehouse, 10, {1, 8}, 0, false, 0, false},
                              {Kind::Shop, 17, {5, 8}, 0, false, PlacementPlan::kSideUnset, false},
                              {Kind::Well, 14, {8, 8}, 0, false, PlacementPlan::kSideUnset, false},
                              {Kind::Signpost, 2, {10, 8}, 0, false, PlacementPlan::kSideUnset, false},
                              {Kind::Signpost, 3, {12, 8}, 0, false, PlacementPlan::kSideUnset, false},
                          }));

    // Queue places in queue order, each on its marker, else the walkable cell below, else above; a marker
    // with neither gives none.
    std::vector<Cell> places;
    for (const auto& q : plan.GetQueuePlaces())
        places.emplace_back(q.cell.i, q.cell.j);
    EXPECT_EQ(places, (std::vector<Cell>{{1, 12}, {4, 13}, {6, 11}, {9, 13}, {3, 12}}));

    // A table at the top of each column for sale; the wrong tile is reported, the table made all the same.
    ASSERT_EQ(plan.GetRopeTables().size(), 2u);
    EXPECT_EQ(Cell(plan.GetRopeTables()[1].i, plan.GetRopeTables()[1].j), Cell(5, 15));
    ASSERT_EQ(plan.GetProblems().size(), 1u);
    EXPECT_EQ(plan.GetProblems()[0].message, "Веревка - не тот тайл");
    EXPECT_TRUE(plan.IsPlayable());

    // Used worker markers and every queue marker read 0 afterwards; service cells stay.
    FieldGrid grid = level.Grid();
    plan.ClearMarkers(grid);
    for (auto [i, j] : {Cell{4, 3}, {13, 3}, {1, 12}, {3, 12}, {4, 12}, {6, 12}, {8, 12}, {9, 13}})
        EXPECT_EQ(grid.GetObjectCode(i, j), 0) << i << "," << j;
    EXPECT_EQ(plan.GetClearedCells().size(), 8u);
    EXPECT_EQ(grid.GetObjectCode(3, 3), 78);
}

TEST(PlacementPlan, GardensAndBuildingsFollowTheirCellsCodes)
{
    AsciiLevel level;
    level.Legend('7', 2, 7).Legend('a', 2, 25).Legend('c', 2, 33).Legend('d', 2, 36).Legend('e', 2, 40)
        .Legend('f', 2, 44).Legend('h', 2, 45).Legend('k', 2, 62);
    level.Map({
        "777.G.G.........", // code 7 over three cells: two gardens; lone 'G' cells none
        "......w.........", // a marker over a building's other cells counts for nothing
        "aacdeeef.....hhh", // one building per four cells, typed by the fourth, whatever the others say
        "k...............", // the count runs on over rows: this fourth cell decides, bought, type 62
    }, 2);
    const PlacementPlan plan(level.Grid());
    const int unset = PlacementPlan::kSideUnset;
    EXPECT_EQ(Rows(plan), (std::vector<Row>{
                              {Kind::Garden, 5, {1, 2}, 2, false, unset, false},
                              {Kind::Garden, 5, {2, 2}, 2, false, unset, false},
                              {Kind::Building, 34, {3, 4}, 2, false, unset, false},
                              {Kind::Building, 42, {7, 4}, 2, false, unset, false},
                              {Kind::Building, 62, {0, 5}, 0, false, unset, false},
                          }));
}

TEST(PlacementPlan, MissingPiecesRefuseTheLevelWithTheirChecks)
{
    TestSupport::AssertRecorder asserts;
    AsciiLevel level;
    level.Map({"=<=1=2=3=4=5====", "================"}, 10);
    const PlacementPlan plan(level.Grid());
    EXPECT_FALSE(plan.ReportProblems());
    ASSERT_EQ(asserts.Count(), 3u);
    EXPECT_TRUE(asserts.Saw("На уровне не хватает указателей с покупателями"));
    EXPECT_TRUE(asserts.Saw("На уровне не хватает склада"));
    EXPECT_TRUE(asserts.Saw("На уровне не хватает магазина"));
    EXPECT_TRUE(asserts.Saw("Game.exe"));

    // Four queue places are too few.
    AsciiLevel farm = Farm();
    farm.Map({"=====....."}, 13);
    const PlacementPlan shortQueue(farm.Grid());
    EXPECT_EQ(shortQueue.GetQueuePlaces().size(), 4u);
    ASSERT_FALSE(shortQueue.IsPlayable());
    EXPECT_EQ(shortQueue.GetProblems().back().message, "Очередь для покупателей не полная");
}
