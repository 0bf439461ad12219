/*
 * Checks GridPathFinder on its 16 by 26 grid with fixed cases: no route, a one-cell route, tie
 * order between equally short routes, and start/goal pairs outside the grid. It then runs 1000
 * seeded random grids whose results must match PlainSearch cell for cell. Route wraps SetStartGoal
 * and Search, and a failed search compares as an empty path. Fill and Open only write cells, so
 * each case runs on whatever grid the calls before it left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <tuple>

#include "Game/GridPathFinder.h"

using Corvane::IJ;
using Path = std::vector<std::pair<int32_t, int32_t>>;

namespace {

// Turns IJ cells into (i, j) pairs, which gtest can compare and print on failure.
Path ToPath(const std::vector<IJ>& cells)
{
    Path path;
    for (const IJ& c : cells)
        path.emplace_back(c.i, c.j);
    return path;
}

// Cells given as text: '#' blocked, anything else passable; row 0 first, missing rows and columns blocked.
void Fill(GridPathFinder& finder, const std::vector<std::string>& rows)
{
    // The text line gives j and the character gives i; cells past a short line or past the last
    // line are not written.
    for (uint32_t j = 0; j < rows.size(); ++j)
        for (uint32_t i = 0; i < rows[j].size(); ++i)
            finder.SetCell(i, j, rows[j][i] == '#' ? 0 : 1);
}

void Open(GridPathFinder& finder)
{
    for (uint32_t i = 0; i < 16; ++i)
        for (uint32_t j = 0; j < 26; ++j)
            finder.SetCell(i, j, 1);
}

Path Route(GridPathFinder& finder, uint32_t si, uint32_t sj, uint32_t gi, uint32_t gj)
{
    finder.SetStartGoal(si, sj, gi, gj);
    return finder.Search() ? ToPath(finder.GetResultPath()) : Path{};
}

// The search as the game has always run it, transcribed literally (a multimap walked from its start for
// every choice and every neighbour), to hold the faster finder to the very same routes.
bool PlainSearch(const uint8_t (&passable)[16][26], IJ start, IJ goal, Path& path)
{
    // Nodes are never removed: open keeps every entry ever pushed and closed marks the expanded
    // ones, so one cell may have several nodes.
    struct Node {
        Node* parent;
        uint32_t i, j;
        float g;
        bool closed;
    };
    std::vector<std::unique_ptr<Node>> nodes;
    std::multimap<float, Node*> open;
    // Straight-line distance to the goal, for example 1.414 from (5,5) to (6,4); it never exceeds
    // the four-way step count.
    auto h = [&](uint32_t x, uint32_t y) {
        int32_t dx = int32_t(x) - goal.i, dy = int32_t(y) - goal.j;
        return std::sqrt(float(dx * dx + dy * dy));
    };
    // Also rejects coordinates wrapped below zero, since ci - 1 at column 0 becomes a huge
    // unsigned value.
    auto pass = [&](uint32_t x, uint32_t y) { return x < 16 && y < 26 && passable[x][y] != 0; };
    path.clear();
    if (!pass(uint32_t(start.i), uint32_t(start.j)) || !pass(uint32_t(goal.i), uint32_t(goal.j)))
        return false;
    if (start.i == goal.i && start.j == goal.j) {
        path.emplace_back(start.i, start.j);
        return true;
    }
    nodes.push_back(std::make_unique<Node>(Node{nullptr, uint32_t(start.i), uint32_t(start.j), 0.0f, false}));
    open.emplace(0.0f + h(uint32_t(start.i), uint32_t(start.j)), nodes.back().get());
    for (;;) {
        Node* current = nullptr;
        // The first unclosed entry in key order has the lowest f, and among equal f the multimap
        // keeps insertion order, so the earliest pushed wins.
        for (auto& entry : open)
            if (!entry.second->closed) {
                current = entry.second;
                break;
            }
        if (!current)
            return false;
        current->closed = true;
        const uint32_t ci = current->i, cj = current->j;
        // Neighbours go up, right, down, left. From (5,5) to (6,4), (5,4) and (6,5) both get f 2.
        // (5,4) is expanded first and pushes (6,4) with f 2, so the equal route through (6,5) is
        // skipped.
        const uint32_t around[4][2] = {{ci, cj - 1}, {ci + 1, cj}, {ci, cj + 1}, {ci - 1, cj}};
        for (const auto& n : around) {
            if (!pass(n[0], n[1]))
                continue;
            float g = current->g + 1.0f;
            float f = g + h(n[0], n[1]);
            bool known = false;
            // Any entry for the cell with f no greater, closed or not, blocks the new one; this
            // doubles as the closed-set test.
            for (auto& entry : open)
                if (entry.second->i == n[0] && entry.second->j == n[1] && entry.first <= f)
                    known = true;
            if (known)
                continue;
            nodes.push_back(std::make_unique<Node>(Node{current, n[0], n[1], g, false}));
            open.emplace(f, nodes.back().get());
        }
        if (int32_t(ci) == goal.i && int32_t(cj) == goal.j) {
            Path back;
            // Walks parents back, stopping before the start node, which is added first below.
            // Start equal to goal returned earlier, so the goal node always has a parent.
            for (Node* node = current;;) {
                back.emplace_back(node->i, node->j);
                node = node->parent;
                if (int32_t(node->i) == start.i && int32_t(node->j) == start.j)
                    break;
            }
            path.emplace_back(start.i, start.j);
            path.insert(path.end(), back.rbegin(), back.rend());
            return true;
        }
    }
}

} // namespace

TEST(GridPathFinder, RoutesTiesAndTheirAbsence)
{
    GridPathFinder finder;
    EXPECT_EQ(Route(finder, 0, 0, 0, 0), Path{}); // nothing is passable in a new finder
    Fill(finder, {
        "..........######",
        "..#.......#.....",
        "..........#.....",
    });
    EXPECT_EQ(Route(finder, 4, 2, 4, 2), (Path{{4, 2}}));
    // Blocked start or goal, even when they are the same cell.
    EXPECT_EQ(Route(finder, 2, 1, 0, 0), Path{});
    EXPECT_EQ(Route(finder, 0, 0, 2, 1), Path{});
    EXPECT_EQ(Route(finder, 2, 1, 2, 1), Path{});
    // A wall without a gap: the search runs out of open cells.
    EXPECT_EQ(Route(finder, 0, 0, 12, 2), Path{});

    // Equal routes: up before right, up before left, right before down, down before left.
    Open(finder);
    EXPECT_EQ(Route(finder, 5, 5, 6, 4), (Path{{5, 5}, {5, 4}, {6, 4}}));
    EXPECT_EQ(Route(finder, 5, 5, 4, 4), (Path{{5, 5}, {5, 4}, {4, 4}}));
    EXPECT_EQ(Route(finder, 5, 5, 6, 6), (Path{{5, 5}, {6, 5}, {6, 6}}));
    EXPECT_EQ(Route(finder, 5, 5, 4, 6), (Path{{5, 5}, {5, 6}, {4, 6}}));

    // A pair with a cell outside the grid keeps the previous pair.
    finder.SetStartGoal(1, 2, 3, 4);
    // Each pair has one coordinate past the grid, the last being uint32_t(-1), so none should
    // replace the pair set just before.
    for (auto [si, sj, gi, gj] : {std::tuple{16u, 0u, 5u, 5u}, {0u, 26u, 5u, 5u}, {0u, 0u, 16u, 5u}, {0u, 0u, 5u, uint32_t(-1)}})
        finder.SetStartGoal(si, sj, gi, gj);
    EXPECT_EQ(std::make_tuple(finder.GetStart().i, finder.GetStart().j, finder.GetGoal().i, finder.GetGoal().j),
        std::make_tuple(1, 2, 3, 4));
    finder.SetCell(16, 0, 1);
    EXPECT_EQ(finder.IsPassable(16, 0), 0);
}

TEST(GridPathFinder, FindsTheSameRoutesAsTheLiteralSearch)
{
    std::mt19937 random(20240611);
    GridPathFinder finder;
    int found = 0;
    for (int grid = 0; grid < 1000; ++grid) {
        uint8_t passable[16][26];
        // The blocked share cycles from 10 to 54 percent every 45 grids.
        const int blocked = 10 + grid % 45; // percent
        for (uint32_t i = 0; i < 16; ++i)
            for (uint32_t j = 0; j < 26; ++j) {
                passable[i][j] = int(random() % 100) >= blocked ? 1 : 0;
                finder.SetCell(i, j, passable[i][j]);
            }
        IJ start, goal;
        // Start and goal are drawn freely, so either may be blocked or both may be the same cell.
        start.i = int32_t(random() % 16), start.j = int32_t(random() % 26);
        goal.i = int32_t(random() % 16), goal.j = int32_t(random() % 26);
        Path expected;
        const bool plain = PlainSearch(passable, start, goal, expected);
        finder.SetStartGoal(uint32_t(start.i), uint32_t(start.j), uint32_t(goal.i), uint32_t(goal.j));
        ASSERT_EQ(finder.Search(), plain) << "grid " << grid;
        ASSERT_EQ(ToPath(finder.GetResultPath()), expected) << "grid " << grid;
        found += plain ? 1 : 0;
    }
    // Enough of both outcomes to mean something.
    EXPECT_GT(found, 300);
    EXPECT_LT(found, 900);
}
