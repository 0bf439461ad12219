#pragma once
// Goods are known by one-byte letter codes (in the level files and the price tables) and buildings by
// their entity type ids. These maps turn a goods code into a dense index for arrays and pictures, and a
// building into its group, its product and its inputs: the game's production chain.

#include <cstdint>

// Dense goods indices run from 0 to 21, plus 27 for the money goal; 22 to 26 belong to no code. Arrays
// by goods index are this long.
constexpr uint32_t kGoodsIndexCount = 28;
// The index of a code that names no goods.
constexpr uint32_t kNoGoodsIndex = 0xFFFFFFFFu;

// The dense index of a goods code, or kNoGoodsIndex.
uint32_t GoodsCodeToIndex(uint8_t code);
// 0 the garden, 1 one-input buildings, 2 two-input buildings, 3 type 136, 4 everything else.
uint8_t GetBuildingGroup(uint8_t type);
// The goods code a production building makes; 0 for any other type.
uint8_t GetBuildingProduct(uint8_t type);
// The goods code a production building takes: which 0 the first input, above 0 the second (a one-input
// building answers the same for both); 0 for any other type.
uint32_t GetBuildingInput(uint8_t type, uint8_t which);
