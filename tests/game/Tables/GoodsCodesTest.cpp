/*
 * Checks, for every byte from 0 to 255, the goods-code lookups against the typed maps.
 * GoodsCodeToIndex must give the listed dense index or the all-bits-set value. The building
 * lookups must give each listed building's group, inputs and product, and group 4 with zeros for
 * every other code. A second test reaches each GoodsArray slot through ForCode, then indexes it
 * with kNoGoodsIndex to raise the "Wrong goods index" check while slot 27 keeps its count.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Game/GoodsArray.h"
#include "Game/GoodsCodes.h"
#include "TestSupport.h"

namespace {

// The dense goods index of every goods code, typed from the code list; every other code has none.
const std::map<int, uint32_t> kIndices = {
    {84, 0},   {85, 1},   {86, 2},   {87, 3},   {88, 4},   {89, 5},   {92, 6},   {95, 7},
    {98, 8},   {101, 9},  {104, 10}, {107, 11}, {110, 12}, {113, 13}, {114, 14}, {115, 15},
    {118, 16}, {119, 17}, {122, 18}, {125, 27}, {126, 19}, {127, 20}, {128, 21},
};

// Fields in the order the loop reads them: group, the input for slot 0, the input for any other
// slot, and the product.
struct Building {
    uint8_t group, first, second, product;
};

// The garden, the production buildings with their inputs and product, and type 136.
const std::map<int, Building> kBuildings = {
    {5, {0, 0, 0, 0}},
    {26, {1, 'X', 'X', 'b'}},  {30, {1, 'T', 'T', 'Y'}},  {34, {1, 'U', 'U', '\\'}}, {38, {2, 'r', '_', 's'}},
    {42, {2, 'n', 'v', 'z'}},  {46, {1, 'n', 'n', 'h'}},  {50, {1, 'W', 'W', '_'}},  {54, {2, 's', 'h', 'w'}},
    {58, {2, 'b', 'q', 'n'}},  {62, {1, 'V', 'V', 'e'}},  {66, {2, 'e', '_', 'k'}},
    {136, {3, 0, 0, 0}},
};

} // namespace

TEST(GoodsCodes, EveryByteMapsAsTheCodeListsSay)
{
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        auto index = kIndices.find(code);
        EXPECT_EQ(GoodsCodeToIndex(uint8_t(code)), index == kIndices.end() ? 0xFFFFFFFFu : index->second);

        auto building = kBuildings.find(code);
        // A code missing from kBuildings is expected to report group 4 and zero for product and
        // both inputs.
        const Building expected = building == kBuildings.end() ? Building{4, 0, 0, 0} : building->second;
        EXPECT_EQ(GetBuildingGroup(uint8_t(code)), expected.group);
        EXPECT_EQ(GetBuildingProduct(uint8_t(code)), expected.product);
        EXPECT_EQ(GetBuildingInput(uint8_t(code), 0), expected.first);
        EXPECT_EQ(GetBuildingInput(uint8_t(code), 1), expected.second);
        // Slot 255 must give the same as slot 1, so any slot past 0 is expected to read the second
        // input.
        EXPECT_EQ(GetBuildingInput(uint8_t(code), 255), expected.second);
    }
    EXPECT_EQ(GoodsCodeToIndex('A'), kNoGoodsIndex);
    EXPECT_EQ(GoodsCodeToIndex(93), kNoGoodsIndex);
    // Code 125 sits out of order at 27 while 126 to 128 take 19 to 21, which leaves indices 22 to
    // 26 with no code.
    EXPECT_EQ(GoodsCodeToIndex(125), 27u);
    EXPECT_EQ(GetBuildingInput(46, 5), uint32_t('n'));
}

TEST(GoodsCodes, ArraysByGoodsIndexCoverEveryCodeAndRefuseTheRest)
{
    // The recorder catches the check raised by the bad index below, so it is counted rather than
    // failing the run.
    TestSupport::AssertRecorder asserts;
    GoodsArray<int> counts;
    for (int code = 0; code < 256; ++code) {
        // ForCode gives null for a code with no index, so only listed codes bump a slot.
        if (int* slot = counts.ForCode(uint8_t(code)))
            ++*slot;
    }
    // Each index a code names is reached once; the gap 22 to 26 is never reached.
    for (uint32_t i = 0; i < kGoodsIndexCount; ++i)
        EXPECT_EQ(counts[i], i >= 22 && i <= 26 ? 0 : 1) << "index " << i;
    EXPECT_EQ(counts.ForCode('A'), nullptr);
    EXPECT_FALSE(asserts.Count());

    // Writing through kNoGoodsIndex raises the check, and the following line shows slot 27 still
    // holds its count of 1.
    counts[kNoGoodsIndex] = 5;
    EXPECT_TRUE(asserts.Saw("Wrong goods index 4294967295"));
    EXPECT_EQ(counts[27], 1);
}
