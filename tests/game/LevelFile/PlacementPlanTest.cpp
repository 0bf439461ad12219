#include <gtest/gtest.h>

#include "AsciiLevel.h"
#include "Game/PlacementPlan.h"
#include "TestSupport.h"

using Kind = PlacementPlan::Kind;

namespace {

std::pair<int32_t, int32_t> At(const Corvane::IJ& cell)
{
    return {cell.i, cell.j};
}

// A farm with one of everything: rows 3..5 a garden and a building with their markers and service cells,
// row 8 the storehouse, shop, well and signposts, rows 11..13 the customers' queue, rows 15..19 two rope
// columns for sale (one on a wrong tile) and a bought one.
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
        /* 18 */ "..|..|..|.......",
        /* 19 */ "================",
    }, 3);
    return level;
}

} // namespace

TEST(PlacementPlan, PlacesEveryObjectOfAFarm)
{
    const AsciiLevel level = Farm();
    const PlacementPlan plan(level.Grid());
    AsciiLevel::KeepAsFuzzSeed("farm.lev", level.Bytes());

    const auto& p = plan.GetPlacements();
    ASSERT_EQ(p.size(), 7u);
    // Scan order: row by row, left to right.
    EXPECT_EQ(p[0].kind, Kind::Garden);
    EXPECT_EQ(At(p[0].cell), std::make_pair(4, 4)); // its right-hand cell
    EXPECT_EQ(p[0].type, 5);
    EXPECT_EQ(p[0].level, 0);
    EXPECT_FALSE(p[0].forSale);
    EXPECT_TRUE(p[0].hasWorker);
    EXPECT_TRUE(p[0].workerActive);
    EXPECT_EQ(p[0].serviceSide, 0); // service cells at both ends: its own end decides

    EXPECT_EQ(p[1].kind, Kind::Building);
    EXPECT_EQ(At(p[1].cell), std::make_pair(13, 4));
    EXPECT_EQ(p[1].type, 26);
    EXPECT_TRUE(p[1].workerActive);
    EXPECT_EQ(p[1].serviceSide, 1); // only at its far end

    EXPECT_EQ(p[2].kind, Kind::Storehouse);
    EXPECT_EQ(At(p[2].cell), std::make_pair(1, 8)); // the first pair; the second storehouse is ignored
    EXPECT_EQ(p[2].serviceSide, 0);                 // beside its right cell: the second value
    EXPECT_FALSE(p[2].hasWorker);

    EXPECT_EQ(p[3].kind, Kind::Shop);
    EXPECT_EQ(At(p[3].cell), std::make_pair(5, 8)); // at its left cell
    EXPECT_EQ(p[4].kind, Kind::Well);
    EXPECT_EQ(At(p[4].cell), std::make_pair(8, 8));
    EXPECT_EQ(p[5].kind, Kind::Signpost);
    EXPECT_EQ(p[5].type, 2);
    EXPECT_EQ(At(p[5].cell), std::make_pair(10, 8)); // the second signposts of each kind count for nothing
    EXPECT_EQ(p[6].type, 3);
    EXPECT_EQ(At(p[6].cell), std::make_pair(12, 8));

    // Queue places in queue order, each on its marker or the walkable cell below, else above it; a
    // marker with neither gives none.
    std::vector<std::pair<int32_t, int32_t>> places;
    for (const auto& q : plan.GetQueuePlaces())
        places.push_back(At(q.cell));
    EXPECT_EQ(places, (std::vector<std::pair<int32_t, int32_t>>{{1, 12}, {4, 13}, {6, 11}, {9, 13}, {3, 12}}));

    // Rope columns for sale: one table each at the top; the wrong tile is reported but the table made.
    ASSERT_EQ(plan.GetRopeTables().size(), 2u);
    EXPECT_EQ(At(plan.GetRopeTables()[0]), std::make_pair(2, 15));
    EXPECT_EQ(At(plan.GetRopeTables()[1]), std::make_pair(5, 15));
    ASSERT_EQ(plan.GetProblems().size(), 1u);
    EXPECT_EQ(plan.GetProblems()[0].message, "Веревка - не тот тайл");
    EXPECT_TRUE(plan.IsPlayable());

    // Worker markers and every queue marker are cleared; nothing else is.
    FieldGrid grid = level.Grid();
    plan.ClearMarkers(grid);
    for (auto [i, j] : {std::pair{4, 3}, {13, 3}, {1, 12}, {3, 12}, {4, 12}, {6, 12}, {8, 12}, {9, 13}})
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
        "777.G.G.........", // a garden of 7 over three cells is two gardens; lone 'G' cells none
        "......w.........",
        "aacdeeef.....hhh",
        "k...............", // the fourth cell of a run begun on the row above decides: bought, though three were for sale
    }, 2);
    const PlacementPlan plan(level.Grid());
    const auto& p = plan.GetPlacements();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(At(p[0].cell), std::make_pair(1, 2));
    EXPECT_EQ(At(p[1].cell), std::make_pair(2, 2));
    EXPECT_EQ(p[1].level, 2);
    EXPECT_FALSE(p[1].workerActive);
    EXPECT_EQ(p[1].serviceSide, PlacementPlan::kSideUnset);

    // One building per four building cells, typed and levelled by the fourth.
    EXPECT_EQ(At(p[2].cell), std::make_pair(3, 4));
    EXPECT_EQ(p[2].type, 34);
    EXPECT_EQ(p[2].level, 2);
    EXPECT_EQ(At(p[3].cell), std::make_pair(7, 4));
    EXPECT_EQ(p[3].type, 42);
    EXPECT_EQ(p[3].level, 2);
    EXPECT_FALSE(p[3].workerActive); // the marker stands over the building's other cells
    EXPECT_EQ(At(p[4].cell), std::make_pair(0, 5));
    EXPECT_EQ(p[4].type, 62);
    EXPECT_FALSE(p[4].forSale);
    EXPECT_EQ(p[4].level, 0);
}

TEST(PlacementPlan, MissingPiecesRefuseTheLevelWithTheirChecks)
{
    TestSupport::AssertRecorder asserts;
    AsciiLevel level;
    level.Map({"=<=1=2=3=4=5====", "================"}, 10);
    const PlacementPlan plan(level.Grid());
    EXPECT_FALSE(plan.IsPlayable());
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
