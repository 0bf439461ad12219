/*
 * Runs the best-first route search declared in the header. SetCell fills the passability grid and
 * SetStartGoal sets the two end cells, and Search comes after both. Search pops the lowest key
 * from the heap, and TryNeighbour pushes each passable neighbour as a new node whose parent is the
 * popped one. A node is never updated in place: reaching a cell more cheaply pushes a fresh node.
 * BuildRoute then follows the parent indices back from the goal node.
 */
#include "Game/GridPathFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/FieldGrid.h"

GridPathFinder::GridPathFinder()
{
    std::fill(std::begin(mPassable), std::end(mPassable), uint8_t(0));
    // Infinity lets the first entry of any cell pass the key test in TryNeighbour.
    std::fill(std::begin(mBestKey), std::end(mBestKey), std::numeric_limits<float>::infinity());
}

void GridPathFinder::SetCell(uint32_t i, uint32_t j, uint8_t value)
{
    if (i >= kColumns || j >= kRows)
        return;
    mPassable[Index(i, j)] = value;
}

uint8_t GridPathFinder::IsPassable(uint32_t i, uint32_t j) const
{
    if (i >= kColumns || j >= kRows)
        return 0;
    return mPassable[Index(i, j)];
}

void GridPathFinder::SetStartGoal(uint32_t startI, uint32_t startJ, uint32_t goalI, uint32_t goalJ)
{
    if (startI >= kColumns || startJ >= kRows || goalI >= kColumns || goalJ >= kRows)
        return;
    mStart = FieldGrid::Cell(int32_t(startI), int32_t(startJ));
    mGoal = FieldGrid::Cell(int32_t(goalI), int32_t(goalJ));
}

void GridPathFinder::Clear()
{
    mNodes.clear();
    mOpen.clear();
    mBackPath.clear();
    std::fill(std::begin(mBestKey), std::end(mBestKey), std::numeric_limits<float>::infinity());
}

// The straight-line distance in single precision, from the exact integer square sum.
float GridPathFinder::Estimate(uint32_t i, uint32_t j) const
{
    int32_t di = int32_t(i) - mGoal.i;
    int32_t dj = int32_t(j) - mGoal.j;
    // The integer sum is exact and at most 15*15 + 25*25 = 850, so every machine takes the square
    // root of the same value; a goal 3 columns and 4 rows away gives 25 and an estimate of 5.
    return std::sqrt(float(di * di + dj * dj));
}

void GridPathFinder::Insert(int32_t parent, uint32_t i, uint32_t j, float g, float key)
{
    // The node's index is its place in mNodes, and Later uses it to break key ties, so earlier
    // nodes pop first.
    uint32_t index = uint32_t(mNodes.size());
    mNodes.push_back(Node{parent, i, j, g});
    mOpen.push_back(Entry{key, index});
    std::push_heap(mOpen.begin(), mOpen.end(), Later());
    float& best = mBestKey[Index(i, j)];
    best = std::min(best, key);
}

void GridPathFinder::TryNeighbour(uint32_t current, uint32_t x, uint32_t y)
{
    // At column or row 0, the caller's ci - 1 or cj - 1 wraps to a huge unsigned value, which this
    // bound check rejects.
    if (x >= kColumns || y >= kRows || !mPassable[Index(x, y)])
        return;
    float g = mNodes[current].g + 1.0f;
    float f = g + Estimate(x, y);
    // An entry of this cell, open or closed, with a key no greater already serves.
    if (mBestKey[Index(x, y)] <= f)
        return;
    Insert(int32_t(current), x, y, g, f);
}

bool GridPathFinder::Search()
{
    Clear();
    mResultPath.clear();
    const uint32_t si = uint32_t(mStart.i), sj = uint32_t(mStart.j);
    if (!IsPassable(si, sj) || !IsPassable(uint32_t(mGoal.i), uint32_t(mGoal.j)))
        return false;
    if (mStart.i == mGoal.i && mStart.j == mGoal.j) {
        mResultPath.push_back(mStart);
        return true;
    }
    Insert(-1, si, sj, 0.0f, Estimate(si, sj));

    while (!mOpen.empty()) {
        std::pop_heap(mOpen.begin(), mOpen.end(), Later());
        const uint32_t current = mOpen.back().node;
        mOpen.pop_back();
        const uint32_t ci = mNodes[current].i, cj = mNodes[current].j;
        if (int32_t(ci) == mGoal.i && int32_t(cj) == mGoal.j) {
            BuildRoute(current);
            return true;
        }
        // The neighbours get their node indices in this order, so on equal keys they win ties up,
        // right, down, left.
        TryNeighbour(current, ci, cj - 1);
        TryNeighbour(current, ci + 1, cj);
        TryNeighbour(current, ci, cj + 1);
        TryNeighbour(current, ci - 1, cj);
    }
    return false;
}

void GridPathFinder::BuildRoute(uint32_t goalNode)
{
    mBackPath.clear();
    int32_t node = int32_t(goalNode);
    // The start node is left out here and pushed first below, giving the start followed by the
    // reversed back path.
    while (node >= 0) {
        const Node& n = mNodes[size_t(node)];
        if (int32_t(n.i) == mStart.i && int32_t(n.j) == mStart.j)
            break;
        mBackPath.push_back(FieldGrid::Cell(int32_t(n.i), int32_t(n.j)));
        node = n.parent;
    }
    mResultPath.clear();
    mResultPath.reserve(mBackPath.size() + 1);
    mResultPath.push_back(mStart);
    mResultPath.insert(mResultPath.end(), mBackPath.rbegin(), mBackPath.rend());
}
