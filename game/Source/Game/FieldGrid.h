#pragma once
// The level field's two grids (tiles and objects) and what their codes mean for walking: walk types, rope
// kinds, standing and route passability. Pure data and rules, shared by the field in play, the placement
// of a level's objects and the level tool.

#include <array>
#include <cstddef>
#include <cstdint>

#include "Util/IJ.h"

class FieldGrid {
public:
    static constexpr int32_t kColumns = 16;
    static constexpr int32_t kRows = 26;
    static constexpr int32_t kCells = kColumns * kRows;

    // Walk types.
    static constexpr uint32_t kWalkNone = 0;
    static constexpr uint32_t kWalkFloor = 1;
    static constexpr uint32_t kWalkLadder = 2;
    static constexpr uint32_t kWalkBed = 3;

    // Object codes the rules read.
    static constexpr uint16_t kObjectRope = 1;
    static constexpr uint16_t kObjectStorehouse = 10;
    static constexpr uint16_t kObjectWell = 14;
    static constexpr uint16_t kObjectShop = 17;
    // A production building's four cells carry codes of this range.
    static constexpr uint16_t kFirstBuildingObject = 25;
    static constexpr uint16_t kLastBuildingObject = 68;

    static bool IsInside(int32_t i, int32_t j) { return i >= 0 && i < kColumns && j >= 0 && j < kRows; }
    static Corvane::IJ Cell(int32_t i, int32_t j)
    {
        Corvane::IJ cell;
        cell.i = i;
        cell.j = j;
        return cell;
    }

    // Outside the field: 0, and setting does nothing.
    uint16_t GetTile(int32_t i, int32_t j) const { return IsInside(i, j) ? mTiles[Index(i, j)] : 0; }
    void SetTile(int32_t i, int32_t j, uint16_t tile);
    uint16_t GetObjectCode(int32_t i, int32_t j) const { return IsInside(i, j) ? mObjects[Index(i, j)] : 0; }
    void SetObjectCode(int32_t i, int32_t j, uint16_t code);

    // The backdrop kind 0..3 picks the season band of floor tiles; any other kind counts as 0.
    void SetMode(uint8_t kind);
    uint8_t GetMode() const { return mMode; }

    uint32_t GetWalkType(int32_t i, int32_t j) const { return WalkTypeOf(GetTile(i, j), mMode); }
    uint32_t GetWalkType(int32_t i, int32_t j, uint16_t& tile) const;
    uint8_t GetRopeKind(int32_t i, int32_t j) const { return RopeKindOf(GetTile(i, j)); }
    // Nobody stands on the shop's or the storehouse's cells.
    bool IsStandable(int32_t i, int32_t j) const;
    // The shop, the storehouse or a production building stands on the cell: a customer waiting there would
    // stand in front of it.
    bool IsBuildingCell(int32_t i, int32_t j) const;
    // A building or the well stands on the cell: a character resting there stands in front of it.
    bool IsObjectCell(int32_t i, int32_t j) const { return IsBuildingCell(i, j) || GetObjectCode(i, j) == kObjectWell; }
    // What the route finders see: walkable tiles, bought rope columns and any object but the unbought rope.
    bool IsPassable(int32_t i, int32_t j) const;

    // Bumped by every change of a tile, an object code or the mode, so route finders know to rebuild.
    uint32_t GetVersion() const { return mVersion; }

    static uint32_t WalkTypeOf(uint16_t tile, uint8_t mode);
    // 1 rope, 2 and 3 stairs, 4 teleport; 0 for a tile that is no part of a bought column.
    static uint8_t RopeKindOf(uint16_t tile);
    // The tile drawn in place of a rope column's tile while the column is pointed at or selected.
    static uint16_t HighlightOf(uint16_t tile);
    // The first tile of the floor band of a backdrop kind; the band is five codes long.
    static uint16_t SeasonBandStart(uint8_t mode);

private:
    static size_t Index(int32_t i, int32_t j) { return size_t(i) * kRows + size_t(j); }

    std::array<uint16_t, kCells> mTiles{};
    std::array<uint16_t, kCells> mObjects{};
    uint32_t mVersion = 0;
    uint8_t mMode = 0;
};
