/*
 * Builds the two global per-level tables from one compiled-in row table. Each row yields a
 * LevelStar in gLevelStars and a default best time in gTimeScores at the same index, so after
 * InitLevelTables both hold kLevelCount entries in level order. InitLevelTables clears both
 * vectors before filling them, so calling it again replaces the tables. AddLevelStar and
 * InitDefaultTimeScores only append. GetLevelStar maps a 1-based level number onto that shared
 * index.
 */
#include "Game/LevelTables.h"

Corvane::SafeVector<LevelStar> gLevelStars;
Corvane::SafeVector<TimeScoreItem> gTimeScores;

namespace {

// kLevels is sized by kLevelCount: extra rows fail to compile, and missing rows would be
// zero-filled, so the row count must match the constant.
struct LevelRow {
    uint32_t a, b, d;
    uint32_t minutes, seconds;
};

// Finish bonus, silver bonus, gold excess over silver, default best time.
constexpr LevelRow kLevels[kLevelCount] = {
    {15, 25, 30, 0, 49},          {15, 25, 30, 1, 50},          {35, 65, 30, 2, 0},
    {45, 80, 30, 2, 40},          {65, 85, 60, 3, 3},           {70, 110, 30, 3, 20},
    {75, 140, 40, 3, 55},         {80, 180, 60, 5, 0},          {95, 220, 160, 4, 50},
    {110, 260, 180, 4, 50},       {150, 300, 100, 5, 5},        {165, 380, 170, 5, 2},
    {215, 440, 190, 6, 32},       {270, 520, 200, 5, 1},        {310, 640, 200, 5, 46},
    {450, 700, 370, 4, 47},       {570, 810, 200, 5, 19},       {720, 940, 300, 4, 25},
    {800, 1200, 500, 4, 34},      {700, 1700, 600, 5, 32},      {900, 2000, 800, 5, 10},
    {1100, 2400, 900, 5, 17},     {1200, 3000, 1200, 5, 41},    {640, 1400, 1700, 4, 43},
    {960, 2100, 450, 5, 12},      {850, 1700, 520, 4, 47},      {1100, 2500, 570, 5, 33},
    {2200, 5200, 650, 5, 28},     {1000, 2500, 710, 5, 45},     {1600, 3800, 770, 4, 50},
    {1300, 3000, 830, 5, 30},     {1900, 4500, 700, 4, 35},     {1600, 3600, 1200, 3, 44},
    {2300, 5400, 1900, 5, 37},    {1900, 4400, 2500, 5, 41},    {2800, 6500, 3200, 5, 46},
    {1200, 2600, 4600, 4, 41},    {1900, 4400, 1200, 6, 13},    {2600, 6100, 2200, 5, 53},
    {7600, 15000, 3400, 5, 25},   {3300, 8000, 4500, 6, 6},     {5000, 11000, 1200, 5, 11},
    {1900, 4500, 4000, 5, 3},     {2300, 5200, 6800, 5, 41},    {2500, 6000, 14600, 4, 55},
    {2900, 6700, 7500, 5, 30},    {3500, 8300, 8500, 6, 15},    {4000, 9400, 2300, 5, 18},
    {4400, 10000, 6500, 6, 32},   {7000, 12000, 11000, 6, 5},   {8800, 20000, 8900, 6, 31},
    {11000, 26000, 15000, 6, 12}, {12000, 30000, 5000, 6, 45},  {15000, 33000, 8500, 6, 58},
    {25000, 58000, 12000, 5, 53}, {12000, 28000, 16000, 7, 40}, {18000, 42000, 10000, 6, 41},
    {15000, 34000, 11000, 7, 45}, {21000, 51000, 15000, 5, 51}, {18000, 40000, 12000, 7, 30},
    {26000, 62000, 18000, 6, 5},  {9000, 21000, 6000, 6, 54},   {14000, 31000, 9000, 7, 2},
    {18000, 42000, 12000, 7, 15}, {23000, 52000, 15000, 8, 4},  {27000, 63000, 18000, 8, 44},
    {30000, 71000, 21000, 8, 36},
};

} // namespace

void AddLevelStar(uint32_t a, uint32_t b, uint32_t d)
{
    // The first row {15, 25, 30} becomes {15, 25, 55}, since c = 25 + 30. The sum is unsigned
    // 32-bit, and every row in kLevels stays far below wrapping.
    gLevelStars.push_back(LevelStar{a, b, b + d});
}

void InitDefaultTimeScores()
{
    // Names stay empty. A row's position is its level, so this loop must walk kLevels in the same
    // order as the gLevelStars loop.
    for (const LevelRow& row : kLevels)
        gTimeScores.push_back(TimeScoreItem{row.minutes, row.seconds, {}});
}

void InitLevelTables()
{
    // A second game in the same process (the tests start several) must not append a second copy.
    gLevelStars.clear();
    gTimeScores.clear();
    for (const LevelRow& row : kLevels)
        AddLevelStar(row.a, row.b, row.d);
    InitDefaultTimeScores();
}

const LevelStar* GetLevelStar(uint16_t levelNumber)
{
    // Level 0 and anything past the loaded size give null. The check uses gLevelStars.size()
    // rather than kLevelCount, so it also yields null before InitLevelTables has run. Level 1 maps
    // to index 0 and level 67 to index 66.
    if (levelNumber < 1 || levelNumber > gLevelStars.size())
        return nullptr;
    return &gLevelStars[levelNumber - 1];
}
