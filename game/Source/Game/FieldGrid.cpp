/*
 * Writes the two cell grids and the mode, and turns tile and object codes into walking rules: walk
 * type by season band, rope kind, highlight tile, standing and passability. Every accepted write
 * bumps the version that route caches compare.
 */
#include "Game/FieldGrid.h"

void FieldGrid::SetTile(int32_t i, int32_t j, uint16_t tile)
{
    // A cell outside the field is ignored without bumping the version, so caches do not rebuild
    // for it.
    if (!IsInside(i, j))
        return;
    mTiles[Index(i, j)] = tile;
    ++mVersion;
}

void FieldGrid::SetObjectCode(int32_t i, int32_t j, uint16_t code)
{
    if (!IsInside(i, j))
        return;
    mObjects[Index(i, j)] = code;
    ++mVersion;
}

void FieldGrid::SetMode(uint8_t kind)
{
    // Kind 5 becomes 0, and the version is bumped even when the mode stays the same.
    mMode = kind <= 3 ? kind : 0;
    ++mVersion;
}

uint32_t FieldGrid::GetWalkType(int32_t i, int32_t j, uint16_t& tile) const
{
    tile = GetTile(i, j);
    return WalkTypeOf(tile, mMode);
}

bool FieldGrid::IsStandable(int32_t i, int32_t j) const
{
    uint16_t code = GetObjectCode(i, j);
    return code != kObjectShop && code != kObjectStorehouse;
}

bool FieldGrid::IsBuildingCell(int32_t i, int32_t j) const
{
    const uint16_t code = GetObjectCode(i, j);
    return !IsStandable(i, j) || (code >= kFirstBuildingObject && code <= kLastBuildingObject);
}

bool FieldGrid::IsPassable(int32_t i, int32_t j) const
{
    // A walkable tile passes whatever object lies on it, and only a tile with no walk type depends
    // on its object. A rope object passes only where its tile belongs to a bought column.
    if (GetWalkType(i, j) != kWalkNone)
        return true;
    uint16_t code = GetObjectCode(i, j);
    if (code == 0)
        return false;
    if (code == kObjectRope)
        return GetRopeKind(i, j) != 0;
    return true;
}

uint16_t FieldGrid::SeasonBandStart(uint8_t mode)
{
    switch (mode) {
    case 0:
        return 180;
    case 2:
        return 212;
    default:
        return 196;
    }
}

uint32_t FieldGrid::WalkTypeOf(uint16_t tile, uint8_t mode)
{
    uint16_t band = SeasonBandStart(mode);
    // Example: mode 2 gives the band 212..216, so tile 214 is floor there but nothing in mode 0,
    // whose band is 180..184. Tiles 2..6 are floor in every season.
    if ((tile >= band && tile <= band + 4) || (tile >= 2 && tile <= 6))
        return kWalkFloor;
    if ((tile >= 34 && tile <= 38) || (tile >= 65 && tile <= 67) || (tile >= 69 && tile <= 72) || (tile >= 145 && tile <= 147))
        return kWalkLadder;
    if (tile == 97 || tile == 98)
        return kWalkBed;
    return kWalkNone;
}

uint8_t FieldGrid::RopeKindOf(uint16_t tile)
{
    switch (tile) {
    case 40: case 56: case 72: case 88: case 104: case 120:
        return 1;
    case 71: case 87: case 103: case 119: case 147:
        return 2;
    case 70: case 86: case 102: case 118: case 146:
        return 3;
    case 69: case 85: case 101: case 145: case 161:
        return 4;
    default:
        return 0;
    }
}

uint16_t FieldGrid::HighlightOf(uint16_t tile)
{
    switch (tile) {
    case 72: return 136;
    case 88: return 152;
    case 71: return 135;
    case 87: return 151;
    case 147: return 167;
    case 70: return 134;
    case 86: return 150;
    case 146: return 166;
    case 145: return 193;
    case 161: return 209;
    case 69: return 133;
    case 85: return 149;
    default: return tile;
    }
}
