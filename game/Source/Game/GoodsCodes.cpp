/*
 * Maps goods codes to dense goods indexes with a switch. It also answers a building type's group,
 * inputs and product from a fixed table searched by type id. Types not in the table fall back to
 * fixed defaults.
 */
#include "Game/GoodsCodes.h"

namespace {

struct Building {
    uint8_t type;
    uint8_t group;
    uint8_t first;
    uint8_t second;
    uint8_t product;
};

// The production buildings (type ids 26 to 66 in steps of 4).
constexpr Building kBuildings[] = {
    {26, 1, 'X', 'X', 'b'},  {30, 1, 'T', 'T', 'Y'},  {34, 1, 'U', 'U', '\\'}, {38, 2, 'r', '_', 's'},
    {42, 2, 'n', 'v', 'z'},  {46, 1, 'n', 'n', 'h'},  {50, 1, 'W', 'W', '_'},  {54, 2, 's', 'h', 'w'},
    {58, 2, 'b', 'q', 'n'},  {62, 1, 'V', 'V', 'e'},  {66, 2, 'e', '_', 'k'},
};

// Linear search that returns the first match, or null for any type not in kBuildings.
const Building* FindBuilding(uint8_t type)
{
    for (const Building& building : kBuildings)
        if (building.type == type)
            return &building;
    return nullptr;
}

} // namespace

// Indexes 0 to 21 follow the listed codes in order, '}' jumps to 27, and 22 to 26 are never
// returned.
uint32_t GoodsCodeToIndex(uint8_t code)
{
    switch (code) {
    case 'T': return 0;
    case 'U': return 1;
    case 'V': return 2;
    case 'W': return 3;
    case 'X': return 4;
    case 'Y': return 5;
    case '\\': return 6;
    case '_': return 7;
    case 'b': return 8;
    case 'e': return 9;
    case 'h': return 10;
    case 'k': return 11;
    case 'n': return 12;
    case 'q': return 13;
    case 'r': return 14;
    case 's': return 15;
    case 'v': return 16;
    case 'w': return 17;
    case 'z': return 18;
    case '~': return 19;
    case 127: return 20;
    case 128: return 21;
    case '}': return 27; // the money goal
    default: return kNoGoodsIndex;
    }
}

// Types 5 and 136 are answered before the table is searched, and any other type not listed gets 4;
// for example, 38 gives 2 and 40 gives 4.
uint8_t GetBuildingGroup(uint8_t type)
{
    if (type == 5)
        return 0;
    if (type == 136)
        return 3;
    const Building* building = FindBuilding(type);
    return building ? building->group : 4;
}

uint8_t GetBuildingProduct(uint8_t type)
{
    const Building* building = FindBuilding(type);
    return building ? building->product : 0;
}

// A which of 0 selects the first input and any other value the second; an unknown type gives 0.
uint32_t GetBuildingInput(uint8_t type, uint8_t which)
{
    const Building* building = FindBuilding(type);
    if (!building)
        return 0;
    return which == 0 ? building->first : building->second;
}
