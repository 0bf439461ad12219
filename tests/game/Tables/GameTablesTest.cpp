/*
 * Checks the global tables that InitGameTables fills and FreeGameTables empties: byte frame
 * scripts, float last-step tables that pair with those scripts, and three Vector2 offset tables.
 * Scripts() and AllLastSteps() pair each table's address with its expected length and entries, and
 * Counts() reads every table's used count in that same order, 32 + 6 + 3 = 41 in all. The fixture
 * fills the tables before each test and frees them after, so every test starts from freshly built
 * tables, and the last test refills and frees them itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/GameTables.h"
#include "TestSupport.h"

using Corvane::Array;
using Corvane::Vector2;
using Bytes = std::vector<int>;

namespace {

// Copies the first GetUsed() entries through the checked operator[], so a read never goes past the
// used count.
template <typename T>
std::vector<T> Values(Array<T>& table)
{
    std::vector<T> values;
    for (uint32_t i = 0; i < table.GetUsed(); ++i)
        values.push_back(table[i]);
    return values;
}

// Widening to int makes gtest print numbers instead of characters and lets results compare with
// Bytes literals.
Bytes Ints(Array<uint8_t>& table)
{
    Bytes values;
    for (uint8_t v : Values(table))
        values.push_back(v);
    return values;
}

// An empty first or last checks nothing at that end, and Bytes(34, 0) expects the first 34 entries
// to be zero.
struct Script {
    const char* name;
    Array<uint8_t>* table;
    uint32_t length;
    int top;       // the highest frame it shows
    Bytes first;   // its first entries
    Bytes last;    // its last entries
};

// Every byte table with its length and its telling entries, typed from the frame lists.
const std::vector<Script>& Scripts()
{
    // The three well-water scripts expect the same 18 entries, so one list serves all of them.
    const Bytes water = {1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    static const std::vector<Script> scripts = {
        {"SpareFrames", &SpareFrames, 13, 10, {1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 5, 6}, {}},
        {"CropFrames_T0", &CropFrames_T0, 12, 7, {1, 2, 3, 4, 5, 6, 5, 7, 5, 6, 5, 7}, {}},
        {"CropFrames_T2", &CropFrames_T2, 9, 6, {1, 2, 3, 4, 3, 5, 3, 6, 3}, {}},
        {"CropFrames_T1", &CropFrames_T1, 9, 6, {1, 2, 3, 4, 5, 6, 5, 3, 5}, {}},
        {"CropFrames_U1", &CropFrames_U1, 64, 27, {1, 2, 4, 3, 4, 5, 4, 3}, {25, 26, 27, 24, 25, 26, 27, 24}},
        {"CropFrames_U2", &CropFrames_U2, 71, 39, {1, 2, 4, 3, 4, 5, 4, 3}, {37, 38, 39, 36, 37, 38, 39, 36}},
        {"CropFrames_U3", &CropFrames_U3, 75, 52, {1, 2, 4, 3, 4, 5, 4, 3}, {50, 49, 52, 49, 50, 49, 52, 49}},
        {"CropFrames_UAfter", &CropFrames_UAfter, 10, 13, {13, 13, 13, 13, 13, 13, 12, 11, 10, 1}, {}},
        {"CropFrames_UStill", &CropFrames_UStill, 4, 49, {49, 36, 24, 13}, {}},
        {"CropFrames_V0", &CropFrames_V0, 72, 16, {16, 14, 13, 14, 15, 14, 13, 14}, {11, 9, 10, 9, 11, 12, 11, 9}},
        {"CropFrames_V1", &CropFrames_V1, 64, 16, {12, 13, 14, 13, 12, 13, 14, 13}, {9, 8, 10, 11, 10, 8, 9, 8}},
        {"CropFrames_V2", &CropFrames_V2, 63, 16, {13, 14, 15, 14, 13, 14, 15, 14}, {11, 9, 10, 9, 11, 12, 11, 9}},
        {"CropFrames_VTop", &CropFrames_VTop, 11, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        {"CropFrames_W", &CropFrames_W, 56, 12, {1, 2, 3, 4, 5, 4, 6, 3}, {10, 9, 10, 11, 12, 11, 10, 9}},
        {"CropFrames_W0", &CropFrames_W0, 56, 9, Bytes(34, 0), {8, 7, 8, 9, 8, 7, 8, 9}},
        {"CropFrames_W1", &CropFrames_W1, 47, 9, Bytes(38, 0), {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"CropFrames_W2", &CropFrames_W2, 53, 9, Bytes(44, 0), {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"CropFrames_WAfter", &CropFrames_WAfter, 6, 11, {9, 11, 6, 3, 2, 1}, {}},
        {"CropFrames_WStill", &CropFrames_WStill, 4, 16, {14, 15, 16, 9}, {}},
        {"CropFrames_X0", &CropFrames_X0, 68, 28, {1, 2, 3, 4, 5, 6, 25, 26}, {24, 20, 21, 22, 21, 20, 24, 20}},
        {"CropFrames_X1", &CropFrames_X1, 71, 33, {1, 2, 3, 4, 5, 6, 7, 8}, {32, 31, 30, 31, 32, 33, 32, 31}},
        {"CropFrames_X2", &CropFrames_X2, 53, 31, {1, 2, 3, 4, 5, 6, 7, 8}, {30, 27, 28, 29, 28, 27, 30, 27}},
        {"CropFrames_X0Cut", &CropFrames_X0Cut, 15, 7, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6, 5, 4, 2, 1}, {}},
        {"CropFrames_X1Cut", &CropFrames_X1Cut, 9, 31, {31, 7, 7, 7, 6, 5, 4, 2, 1}, {}},
        {"CropFrames_X2Cut", &CropFrames_X2Cut, 9, 27, {27, 7, 7, 7, 6, 5, 4, 2, 1}, {}},
        {"WellPailFrames0", &WellPailFrames0, 18, 17,
         {1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, {}},
        {"WellPailFrames1", &WellPailFrames1, 18, 15,
         {1, 1, 2, 3, 4, 5, 6, 7, 8, 1, 9, 10, 11, 12, 13, 14, 15, 8}, {}},
        {"WellPailFrames2", &WellPailFrames2, 18, 12, {1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}},
        {"WellWaterFrames0", &WellWaterFrames0, 18, 14, water, {}},
        {"WellWaterFrames1", &WellWaterFrames1, 18, 14, water, {}},
        {"WellWaterFrames2", &WellWaterFrames2, 18, 14, water, {}},
        {"ThiefBagFrames", &ThiefBagFrames, 13, 10, {1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 5, 6}, {}},
    };
    return scripts;
}

// Values holds the exact expected floats; scripts lists the frame tables in the same order, and
// each value must equal that script's length minus one.
struct LastSteps {
    const char* name;
    Array<float>* table;
    std::vector<float> values;
    std::vector<Array<uint8_t>*> scripts;
};

const std::vector<LastSteps>& AllLastSteps()
{
    static const std::vector<LastSteps> lists = {
        {"CropLastStep_T", &CropLastStep_T, {11, 8, 8}, {&CropFrames_T0, &CropFrames_T1, &CropFrames_T2}},
        {"CropLastStep_U", &CropLastStep_U, {63, 70, 74, 9},
         {&CropFrames_U1, &CropFrames_U2, &CropFrames_U3, &CropFrames_UAfter}},
        {"CropLastStep_V", &CropLastStep_V, {71, 63, 62, 10},
         {&CropFrames_V0, &CropFrames_V1, &CropFrames_V2, &CropFrames_VTop}},
        {"CropLastStep_W", &CropLastStep_W, {55, 55, 46, 52, 5},
         {&CropFrames_W, &CropFrames_W0, &CropFrames_W1, &CropFrames_W2, &CropFrames_WAfter}},
        {"CropLastStep_X", &CropLastStep_X, {67, 70, 52, 14, 8, 8},
         {&CropFrames_X0, &CropFrames_X1, &CropFrames_X2, &CropFrames_X0Cut, &CropFrames_X1Cut, &CropFrames_X2Cut}},
        {"WellLastStep", &WellLastStep, {17, 17, 17, 17, 17, 17},
         {&WellPailFrames0, &WellPailFrames1, &WellPailFrames2, &WellWaterFrames0, &WellWaterFrames1,
          &WellWaterFrames2}},
    };
    return lists;
}

using Offsets = std::vector<Vector2>;
// Seven zero offsets open each 'W' offset table before its moving entries.
const Offsets kStill(7, Vector2(0, 0));

// Returns a followed by b, leaving both inputs unchanged.
Offsets Join(const Offsets& a, const Offsets& b)
{
    Offsets all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

// The 41 tables' element counts, in their declared order.
std::vector<uint32_t> Counts()
{
    std::vector<uint32_t> counts;
    for (const Script& s : Scripts())
        counts.push_back(s.table->GetUsed());
    for (const LastSteps& l : AllLastSteps())
        counts.push_back(l.table->GetUsed());
    for (Array<Vector2>* offsets : {&CropOffsets_W0, &CropOffsets_W1, &CropOffsets_W2})
        counts.push_back(offsets->GetUsed());
    return counts;
}

class GameTablesTest : public ::testing::Test {
protected:
    void SetUp() override { InitGameTables(); }
    void TearDown() override { FreeGameTables(); }
    TestSupport::AssertRecorder asserts;
};

} // namespace

TEST_F(GameTablesTest, FrameScriptsHaveTheirLengthsRangesAndTellingEntries)
{
    // Guards the 41 that Counts() and the last test rely on: 32 scripts, 6 last-step tables and 3
    // offset tables.
    ASSERT_EQ(Scripts().size() + AllLastSteps().size() + 3, 41u);
    for (const Script& s : Scripts()) {
        SCOPED_TRACE(s.name);
        const Bytes values = Ints(*s.table);
        ASSERT_EQ(values.size(), s.length);
        // The first and last ranges are compared as prefix and suffix, and an empty one compares
        // two empty ranges and passes.
        EXPECT_EQ(Bytes(values.begin(), values.begin() + long(s.first.size())), s.first);
        EXPECT_EQ(Bytes(values.end() - long(s.last.size()), values.end()), s.last);
        // Every frame shown lies within the script's frames, and the last of them is shown.
        Bytes shown;
        // Zeros are dropped first so the leading zeros of W0, W1 and W2 do not fail the check that
        // every shown frame is at least 1.
        std::copy_if(values.begin(), values.end(), std::back_inserter(shown), [](int v) { return v != 0; });
        EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), s.top);
        EXPECT_GE(*std::min_element(shown.begin(), shown.end()), 1);
    }
    // The long scripts grow from frame 1 over all their frames, a frame or two per step until their loop.
    for (Array<uint8_t>* table : {&CropFrames_U1, &CropFrames_U2, &CropFrames_U3, &CropFrames_V0, &CropFrames_V1,
                                  &CropFrames_V2, &CropFrames_W, &CropFrames_X1, &CropFrames_X2}) {
        const Bytes values = Ints(*table);
        EXPECT_EQ(*std::min_element(values.begin(), values.end()), 1);
        // Starting at 8 and stopping 8 before the end skips each script's opening and closing
        // entries; every step in between may change by at most 2.
        for (size_t i = 8; i + 8 < values.size(); ++i)
            EXPECT_LE(std::abs(values[i + 1] - values[i]), 2) << "step " << i;
    }

    const Bytes u1 = Ints(CropFrames_U1), u2 = Ints(CropFrames_U2), u3 = Ints(CropFrames_U3);
    auto shared = [](const Bytes& a, const Bytes& b) {
        // std::mismatch stops at the first differing pair, so the distance from begin is the
        // length of the common prefix: U1 and U2 agree on 42 entries, U2 and U3 on 53.
        return size_t(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    };
    EXPECT_EQ(shared(u1, u2), 42u);
    EXPECT_EQ(shared(u1, u3), 42u);
    EXPECT_EQ(shared(u2, u3), 53u);
    EXPECT_EQ(Ints(CropFrames_X0Cut), Bytes({7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6, 5, 4, 2, 1}));
}

TEST_F(GameTablesTest, LastStepsAreExactAndReadTheLastEntries)
{
    for (const LastSteps& l : AllLastSteps()) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(Values(*l.table), l.values);
        for (size_t i = 0; i < l.scripts.size(); ++i)
            EXPECT_EQ(Values(*l.table)[i], float(l.scripts[i]->GetUsed() - 1));
    }
    // A counter clamped at its last step reads the script's last entry, inside the table.
    EXPECT_EQ(CropFrames_T0[uint32_t(CropLastStep_T[0])], 7);
    EXPECT_EQ(CropFrames_W1[10], 0); // piece 1 of a 'W' plant is not drawn yet
    // Every script is read at its paired last step; the zero assert count below shows none of
    // these reads went past its table.
    for (const LastSteps& l : AllLastSteps())
        for (size_t i = 0; i < l.scripts.size(); ++i)
            (*l.scripts[i])[uint32_t((*l.table)[uint32_t(i)])];
    EXPECT_EQ(asserts.Count(), 0u);
    // One step past the end is the checked index's fatal report, not a read outside the table.
    EXPECT_EQ(CropFrames_T0[12], 0);
    EXPECT_TRUE(asserts.Saw("index>size index=12mUsed=12"));
}

TEST_F(GameTablesTest, PiecesOfAWPlantShowFromTheirFramesOnAtTheirOffsets)
{
    // Each 'W' offset table holds 12 entries: the seven still ones and five moves.
    EXPECT_EQ(Values(CropOffsets_W0),
              Join(kStill, {Vector2(-7, -26), Vector2(-7, -26), Vector2(-5, -21), Vector2(-3, -11), Vector2(-5, -12)}));
    EXPECT_EQ(Values(CropOffsets_W1),
              Join(kStill, {Vector2(0, 0), Vector2(14, 1), Vector2(14, 6), Vector2(15, 9), Vector2(14, 12)}));
    EXPECT_EQ(Values(CropOffsets_W2),
              Join(kStill, {Vector2(0, 0), Vector2(-20, 8), Vector2(-22, 11), Vector2(-20, 12), Vector2(-21, 16)}));
}

TEST_F(GameTablesTest, FillingAgainKeepsOneCopyAndFreeingEmptiesEveryTableSilently)
{
    const std::vector<uint32_t> once = Counts();
    InitGameTables();
    EXPECT_EQ(Counts(), once);

    // Any earlier file is removed so that its absence afterwards shows the free wrote none.
    std::filesystem::remove("Array.log");
    FreeGameTables();
    // Every one of the 41 counts drops to zero, and the script tables also report zero capacity,
    // so their storage was released, not just emptied.
    EXPECT_EQ(Counts(), std::vector<uint32_t>(41, 0));
    for (const Script& s : Scripts())
        EXPECT_EQ(s.table->GetCapacity(), 0u) << s.name;
    EXPECT_FALSE(std::filesystem::exists("Array.log"));
}
