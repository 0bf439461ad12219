#pragma once
// Finds a walking route between two cells of the level field: a best-first search over passable cells
// with four-way steps, a straight-line distance as the estimate, and ties broken by estimate, then by the
// order the cells were reached (up, right, down, left). Routes must come out the same on every machine,
// since characters, saves and replays follow them step by step.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Util/IJ.h"

class GridPathFinder {
public:
    static constexpr uint32_t kColumns = 16;
    static constexpr uint32_t kRows = 26;

    GridPathFinder();

    // Ignored outside the grid.
    void SetCell(uint32_t i, uint32_t j, uint8_t value);
    // 0 (blocked) for any cell outside the grid.
    uint8_t IsPassable(uint32_t i, uint32_t j) const;
    // Takes the four values only when both cells lie inside the grid; otherwise keeps the pair it had.
    void SetStartGoal(uint32_t startI, uint32_t startJ, uint32_t goalI, uint32_t goalJ);
    const Corvane::IJ& GetStart() const { return mStart; }
    const Corvane::IJ& GetGoal() const { return mGoal; }

    // True when a route exists; it is then in the result path, start first and goal last.
    bool Search();
    const std::vector<Corvane::IJ>& GetResultPath() const { return mResultPath; }

    // Forgets the nodes of the last search.
    void Clear();

private:
    struct Node {
        int32_t parent; // index of the node this one was reached from; -1 for the start
        uint32_t i;
        uint32_t j;
        float g;        // steps from the start
    };
    // One entry of the open list. Entries with equal keys keep the order they were made in, which is the
    // order of their nodes.
    struct Entry {
        float key;
        uint32_t node;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const
        {
            return a.key > b.key || (a.key == b.key && a.node > b.node);
        }
    };

    float Estimate(uint32_t i, uint32_t j) const;
    void TryNeighbour(uint32_t current, uint32_t x, uint32_t y);
    void Insert(int32_t parent, uint32_t i, uint32_t j, float g, float key);
    void BuildRoute(uint32_t goalNode);
    static size_t Index(uint32_t i, uint32_t j) { return size_t(i) * kRows + j; }

    uint8_t mPassable[kColumns * kRows];
    Corvane::IJ mStart;
    Corvane::IJ mGoal;
    std::vector<Node> mNodes;
    // A binary heap of open entries: an entry leaves it when it is expanded, which is when the search
    // closes it, so its top is always the first open entry in key order.
    std::vector<Entry> mOpen;
    // Per cell the lowest key any entry of it ever had: a cell is reached again only more cheaply.
    float mBestKey[kColumns * kRows];
    std::vector<Corvane::IJ> mBackPath;
    std::vector<Corvane::IJ> mResultPath;
};
