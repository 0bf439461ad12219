/*
 * Checks the TableCost built-in records against the typed price rows: their ascending ids, maximum
 * level, steps, extra and flag. It covers how a CostRecord walks and clamps its steps and what
 * Clear keeps. It shows that Find and LoadFromTable copy a record while LogItem hands out the
 * stored one, which FillRecords resets in place. It also checks the singleton checks, the 67 level
 * bonus and best-time rows from InitLevelTables, and the three goods prices for every byte code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/TableCost.h"
#include "RenderTestSupport.h"

namespace {

// One upgrade level's price and shop price, and the defaulted == lets whole step vectors be
// compared.
struct Step {
    uint32_t price, shopPrice;
    bool operator==(const Step&) const = default;
};
// In every row the step count is maxLevel plus one, counting level 0.
struct Row {
    uint8_t id;
    uint16_t maxLevel;
    std::vector<Step> steps;
    uint16_t extra;
    uint8_t flag;
};

// The built-in records, typed from the price list: steps as price / shop price for levels 0, 1, 2, ...
const std::vector<Row> kRows = {
    {1, 3, {{120, 80}, {300, 260}, {450, 655}, {700, 3500}}, 2, 0},
    {5, 4, {{120, 0}, {230, 125}, {300, 315}, {500, 790}, {850, 5100}}, 0, 1},
    {10, 3, {{400, 0}, {800, 130}, {2000, 16000}, {0, 19800}}, 0, 1},
    {14, 2, {{200, 0}, {500, 180}, {0, 1000}}, 0, 1},
    {17, 4, {{500, 0}, {1000, 160}, {2000, 4500}, {4000, 12000}, {0, 41500}}, 0, 1},
    {26, 2, {{910, 6150}, {1500, 10700}, {2500, 15600}}, 27, 0},
    {30, 2, {{190, 100}, {310, 180}, {520, 450}}, 3, 0},
    {34, 2, {{240, 150}, {400, 215}, {670, 545}}, 5, 0},
    {38, 2, {{4100, 27300}, {6900, 69400}, {11000, 121000}}, 42, 0},
    {42, 2, {{6500, 12900}, {10000, 32000}, {18000, 83000}}, 34, 0},
    {46, 2, {{4900, 8900}, {8200, 22600}, {14000, 57600}}, 30, 0},
    {50, 2, {{530, 950}, {900, 1660}, {1400, 2400}}, 15, 0},
    {54, 2, {{10000, 47800}, {18000, 100000}, {30000, 146000}}, 51, 0},
    {58, 2, {{2700, 7400}, {4600, 18800}, {7700, 39600}}, 28, 0},
    {62, 2, {{330, 370}, {550, 1380}, {980, 2000}}, 10, 0},
    {66, 2, {{1500, 1150}, {2500, 2900}, {4200, 4200}}, 16, 0},
    {130, 2, {{350, 0}, {850, 390}, {1800, 11300}}, 0, 1},
    {131, 2, {{350, 60}, {850, 1400}, {1800, 23900}}, 0, 0},
    {132, 2, {{70, 0}, {120, 60}, {250, 570}}, 0, 1},
    {133, 2, {{150, 0}, {300, 270}, {700, 3800}}, 3, 1},
    {134, 2, {{300, 0}, {750, 7800}, {1400, 14600}}, 16, 1},
    {138, 2, {{0, 0}, {0, 60}, {0, 6300}}, 0, 1},
};

// Copies the steps out by calling GetStep from 0 upward until it returns null, which marks the
// end.
std::vector<Step> StepsOf(const CostRecord& record)
{
    std::vector<Step> steps;
    for (uint16_t i = 0; const CostStep* step = record.GetStep(i); ++i)
        steps.push_back({step->price, step->shopPrice});
    return steps;
}

// Members are built in declaration order, so the assert recorder and log capture already exist
// when the table is built.
class TableCostTest : public ::testing::Test {
protected:
    TestSupport::AssertRecorder asserts;
    LogCapture log;
    TableCost table;
};

} // namespace

TEST_F(TableCostTest, HoldsEveryBuiltInRecordInAscendingIdOrder)
{
    std::vector<uint8_t> ids;
    // ForEach must visit the records in ascending id order, not in the order of kRows.
    table.ForEach([&](uint8_t id, const CostRecord&) { ids.push_back(id); });
    EXPECT_EQ(ids, (std::vector<uint8_t>{1, 5, 10, 14, 17, 26, 30, 34, 38, 42, 46, 50, 54, 58, 62, 66, 130, 131, 132,
                                         133, 134, 138}));
    EXPECT_EQ(table.GetCount(), kRows.size());

    for (const Row& row : kRows) {
        SCOPED_TRACE("id " + std::to_string(row.id));
        CostRecord record;
        // Find copies the stored record into the local one, and every built-in record starts at
        // level 0.
        ASSERT_TRUE(table.Find(row.id, &record));
        EXPECT_EQ(record.GetMaxLevel(), row.maxLevel);
        EXPECT_EQ(record.GetLevel(), 0);
        EXPECT_EQ(StepsOf(record), row.steps);
        EXPECT_EQ(record.GetExtra(), row.extra);
        EXPECT_EQ(record.GetFlag(), row.flag);
    }
    EXPECT_FALSE(asserts.Count());
}

TEST_F(TableCostTest, StepValuesClampToTheLastStepAndStepsEndInNull)
{
    CostRecord shop;
    shop.LoadFromTable(17);
    EXPECT_EQ(shop.GetStepValue(0), 500);
    EXPECT_EQ(shop.GetStepValue(3), 4000);
    // Step 4 of record 17 has price 0, and indices 9 and 65535 clamp to that last step, so they
    // give 0 too.
    EXPECT_EQ(shop.GetStepValue(4), 0);
    EXPECT_EQ(shop.GetStepValue(9), 0);
    EXPECT_EQ(shop.GetStepValue(65535), 0);

    CostRecord well;
    well.LoadFromTable(14);
    ASSERT_NE(well.GetStep(2), nullptr);
    EXPECT_EQ(well.GetStep(2)->shopPrice, 1000u);
    EXPECT_EQ(well.GetStep(3), nullptr);

    // Only the low 16 bits of a price are read.
    CostRecord custom;
    // An empty record is expected to give 0 for step 0.
    EXPECT_EQ(custom.GetStepValue(0), 0); // no steps: nothing to pay, nothing read
    custom.AddStep(70, 0);
    custom.AddStep(0x12345, 9);
    EXPECT_EQ(custom.GetStep(0)->price, 70u);
    EXPECT_EQ(custom.GetStep(0)->shopPrice, 0u);
    // 0x12345 is read through its low 16 bits as 0x2345.
    EXPECT_EQ(custom.GetStepValue(1), 0x2345);

    // Clear then drops the steps, the extra and the flag, but keeps max level 5 and level 2 as
    // they were set here.
    custom.SetLevels(5, 2);
    custom.SetExtra(7);
    custom.SetFlag(1);
    custom.Clear();
    EXPECT_EQ(custom.GetStep(0), nullptr);
    EXPECT_EQ(custom.GetExtra(), 0);
    EXPECT_EQ(custom.GetFlag(), 0);
    EXPECT_EQ(custom.GetMaxLevel(), 5);
    EXPECT_EQ(custom.GetLevel(), 2);
}

TEST_F(TableCostTest, UnknownIdsAreRefusedAndLeaveTheRecordAlone)
{
    CostRecord record;
    record.SetLevels(3, 1);
    // An unknown id is refused by Find and LogItem alike, and LogItem writes no PTR line for it.
    EXPECT_FALSE(table.Find(2, &record));
    EXPECT_EQ(table.LogItem(2), nullptr);
    EXPECT_FALSE(log.Has("PTR 0"));
    // Id 255 has no record, so loading logs "Don't find cost" and leaves levels 3 and 1 and the
    // empty step list as they were.
    record.LoadFromTable(255);
    EXPECT_TRUE(log.Has("Don't find cost"));
    EXPECT_EQ(record.GetMaxLevel(), 3);
    EXPECT_EQ(record.GetLevel(), 1);
    EXPECT_EQ(record.GetStep(0), nullptr);
}

TEST_F(TableCostTest, CopiesAreIndependentWhileTheShopChangesTheStoredRecord)
{
    CostRecord copy;
    copy.LoadFromTable(5);
    // LogItem returns a pointer to the record inside the table and logs "PTR 4" for id 5.
    CostRecord* stored = table.LogItem(5);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(log.Has("PTR 4"));
    stored->SetLevel(3);
    stored->GetStep(1)->shopPrice = 1;
    // The copy made earlier by LoadFromTable sees neither change made through the pointer.
    EXPECT_EQ(copy.GetLevel(), 0);
    EXPECT_EQ(copy.GetStep(1)->shopPrice, 125u);

    CostRecord again;
    table.Find(5, &again);
    // Find copies from the stored record, so it now reports the level set through the pointer.
    EXPECT_EQ(again.GetLevel(), 3);

    // A profile switch refills the table: the shop's pointer still reaches the record, now built-in again.
    table.FillRecords();
    // FillRecords rewrites the records in the same storage, so the old pointer stays valid and
    // shows level 0, the built-in shop price and all five steps again.
    EXPECT_EQ(table.LogItem(5), stored);
    EXPECT_EQ(stored->GetLevel(), 0);
    EXPECT_EQ(stored->GetStep(1)->shopPrice, 125u);
    EXPECT_EQ(StepsOf(*stored).size(), 5u);
    EXPECT_EQ(table.GetCount(), 22u);
}

TEST(TableCostInstance, TheAccessorAndTheSingletonCheckTheirInstance)
{
    TestSupport::AssertRecorder asserts;
    // With no TableCost alive, the accessor returns null and raises a check naming the singleton
    // and "Game.exe".
    EXPECT_EQ(_GetTableCost(), nullptr);
    EXPECT_TRUE(asserts.Saw("TableCost::mSingleton==NULL"));
    EXPECT_TRUE(asserts.Saw("Game.exe"));
    // Without a table a record cannot be filled: the check, the log line, and the record untouched.
    CostRecord record;
    // With no table to load from, the record keeps no steps.
    record.LoadFromTable(5);
    EXPECT_EQ(record.GetStep(0), nullptr);
    asserts.Clear();
    {
        // A live table is what the accessor returns, without any check.
        TableCost table;
        EXPECT_EQ(_GetTableCost(), &table);
        EXPECT_FALSE(asserts.Count());
    }
    // Once the table is destroyed the singleton pointer is null again.
    EXPECT_EQ(TableCost::GetSingletonPtr(), nullptr);
}

namespace {

// a, b and c are compared with the LevelStar fields of the same names, and minutes and seconds
// with the default best time.
struct LevelRow {
    uint16_t level;
    uint32_t a, b, d, c;
    uint32_t minutes, seconds;
};

// Finish, silver, the gold excess d, the gold bonus c = b + d, and the default best time.
const LevelRow kLevelRows[] = {
    {1, 15, 25, 30, 55, 0, 49},          {2, 15, 25, 30, 55, 1, 50},          {3, 35, 65, 30, 95, 2, 0},
    {4, 45, 80, 30, 110, 2, 40},         {5, 65, 85, 60, 145, 3, 3},          {6, 70, 110, 30, 140, 3, 20},
    {7, 75, 140, 40, 180, 3, 55},        {8, 80, 180, 60, 240, 5, 0},         {9, 95, 220, 160, 380, 4, 50},
    {10, 110, 260, 180, 440, 4, 50},     {11, 150, 300, 100, 400, 5, 5},      {12, 165, 380, 170, 550, 5, 2},
    {13, 215, 440, 190, 630, 6, 32},     {14, 270, 520, 200, 720, 5, 1},      {15, 310, 640, 200, 840, 5, 46},
    {16, 450, 700, 370, 1070, 4, 47},    {17, 570, 810, 200, 1010, 5, 19},    {18, 720, 940, 300, 1240, 4, 25},
    {19, 800, 1200, 500, 1700, 4, 34},   {20, 700, 1700, 600, 2300, 5, 32},   {21, 900, 2000, 800, 2800, 5, 10},
    {22, 1100, 2400, 900, 3300, 5, 17},  {23, 1200, 3000, 1200, 4200, 5, 41}, {24, 640, 1400, 1700, 3100, 4, 43},
    {25, 960, 2100, 450, 2550, 5, 12},   {26, 850, 1700, 520, 2220, 4, 47},   {27, 1100, 2500, 570, 3070, 5, 33},
    {28, 2200, 5200, 650, 5850, 5, 28},  {29, 1000, 2500, 710, 3210, 5, 45},  {30, 1600, 3800, 770, 4570, 4, 50},
    {31, 1300, 3000, 830, 3830, 5, 30},  {32, 1900, 4500, 700, 5200, 4, 35},  {33, 1600, 3600, 1200, 4800, 3, 44},
    {34, 2300, 5400, 1900, 7300, 5, 37}, {35, 1900, 4400, 2500, 6900, 5, 41}, {36, 2800, 6500, 3200, 9700, 5, 46},
    {37, 1200, 2600, 4600, 7200, 4, 41}, {38, 1900, 4400, 1200, 5600, 6, 13}, {39, 2600, 6100, 2200, 8300, 5, 53},
    {40, 7600, 15000, 3400, 18400, 5, 25},   {41, 3300, 8000, 4500, 12500, 6, 6},
    {42, 5000, 11000, 1200, 12200, 5, 11},   {43, 1900, 4500, 4000, 8500, 5, 3},
    {44, 2300, 5200, 6800, 12000, 5, 41},    {45, 2500, 6000, 14600, 20600, 4, 55},
    {46, 2900, 6700, 7500, 14200, 5, 30},    {47, 3500, 8300, 8500, 16800, 6, 15},
    {48, 4000, 9400, 2300, 11700, 5, 18},    {49, 4400, 10000, 6500, 16500, 6, 32},
    {50, 7000, 12000, 11000, 23000, 6, 5},   {51, 8800, 20000, 8900, 28900, 6, 31},
    {52, 11000, 26000, 15000, 41000, 6, 12}, {53, 12000, 30000, 5000, 35000, 6, 45},
    {54, 15000, 33000, 8500, 41500, 6, 58},  {55, 25000, 58000, 12000, 70000, 5, 53},
    {56, 12000, 28000, 16000, 44000, 7, 40}, {57, 18000, 42000, 10000, 52000, 6, 41},
    {58, 15000, 34000, 11000, 45000, 7, 45}, {59, 21000, 51000, 15000, 66000, 5, 51},
    {60, 18000, 40000, 12000, 52000, 7, 30}, {61, 26000, 62000, 18000, 80000, 6, 5},
    {62, 9000, 21000, 6000, 27000, 6, 54},   {63, 14000, 31000, 9000, 40000, 7, 2},
    {64, 18000, 42000, 12000, 54000, 7, 15}, {65, 23000, 52000, 15000, 67000, 8, 4},
    {66, 27000, 63000, 18000, 81000, 8, 44}, {67, 30000, 71000, 21000, 92000, 8, 36},
};

} // namespace

TEST(LevelTables, EveryLevelHasItsBonusesAndDefaultBestTime)
{
    InitLevelTables();
    // Running it again keeps each table at 67 entries rather than adding a second set.
    InitLevelTables(); // a second game in one process keeps one copy
    ASSERT_EQ(gLevelStars.size(), 67u);
    ASSERT_EQ(gTimeScores.size(), 67u);
    for (const LevelRow& row : kLevelRows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        // Checks the typed row itself, because c is given in the list as well as being b plus d.
        ASSERT_EQ(row.c, row.b + row.d); // the row itself is typed right
        const LevelStar* star = GetLevelStar(row.level);
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->a, row.a);
        EXPECT_EQ(star->b, row.b);
        EXPECT_EQ(star->c, row.c);
        // Best times are stored from index 0, so level n sits at n - 1.
        const TimeScoreItem& best = gTimeScores[row.level - 1u];
        EXPECT_EQ(best.minutes, row.minutes);
        EXPECT_EQ(best.seconds, row.seconds);
        EXPECT_TRUE(best.name.empty());
    }
    // Levels are numbered from 1 to 67, and 0 or anything past 67 gives null.
    EXPECT_EQ(GetLevelStar(0), nullptr);
    EXPECT_EQ(GetLevelStar(68), nullptr);
    EXPECT_EQ(GetLevelStar(65535), nullptr);
}

namespace {

// sale, purchase and task are compared with GetGoodsPrice, GetGoodsPriceHigh and GetGoodsValue.
struct PriceRow {
    uint8_t code;
    uint32_t sale, purchase, task;
};

// Every code with a price, typed from the price list; all other codes have none.
const PriceRow kPriceRows[] = {
    {84, 60, 90, 5},        {85, 75, 110, 10},      {86, 100, 150, 20},     {87, 165, 240, 40},
    {88, 280, 420, 80},     {89, 210, 310, 70},     {90, 0, 0, 110},        {91, 0, 0, 150},
    {92, 270, 400, 90},     {93, 0, 0, 140},        {94, 0, 0, 180},        {95, 590, 880, 190},
    {96, 0, 0, 310},        {97, 0, 0, 410},        {98, 1020, 1500, 340},  {99, 0, 0, 540},
    {100, 0, 0, 1020},      {101, 370, 550, 120},   {102, 0, 0, 200},       {103, 0, 0, 260},
    {104, 5500, 8200, 1800}, {105, 0, 0, 2900},     {106, 0, 0, 3900},      {107, 1700, 2500, 570},
    {108, 0, 0, 920},       {109, 0, 0, 1200},      {110, 3100, 4600, 1100}, {111, 0, 0, 1600},
    {112, 0, 0, 2100},      {113, 355, 710, 0},     {114, 1000, 2000, 0},   {115, 4600, 6900, 1500},
    {116, 0, 0, 2400},      {117, 0, 0, 3200},      {118, 500, 1000, 0},    {119, 12000, 18000, 4000},
    {120, 0, 0, 6000},      {121, 0, 0, 8000},      {122, 7300, 11000, 2400}, {123, 0, 0, 3900},
    {124, 0, 0, 5100},      {126, 0, 0, 15},        {127, 0, 0, 26},        {128, 0, 0, 36},
};

} // namespace

TEST(GoodsPrices, EveryCodeGivesItsThreePricesAndOthersNothing)
{
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        // A code with no row is expected to give 0 for all three prices.
        PriceRow expected{uint8_t(code), 0, 0, 0};
        // A linear search over the rows, in which each code appears at most once.
        for (const PriceRow& row : kPriceRows)
            if (row.code == code)
                expected = row;
        EXPECT_EQ(GetGoodsPrice(uint8_t(code)), expected.sale);
        EXPECT_EQ(GetGoodsPriceHigh(uint8_t(code)), expected.purchase);
        EXPECT_EQ(GetGoodsValue(uint8_t(code)), expected.task);
    }
}
