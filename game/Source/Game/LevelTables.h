#pragma once
// The per-level tables shared by every profile: the money bonuses of each level and the best time shown
// for a level until a player beats it. Index = level number - 1.

#include <cstdint>
#include <string>

#include "Util/SafeVector.h"

// The bonuses paid for finishing a level: always a, then c within the gold time or b within the silver time.
struct LevelStar {
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t c = 0;
};

// One best time and the name of the player who set it (empty for the built-in times).
struct TimeScoreItem {
    uint32_t minutes = 0;
    uint32_t seconds = 0;
    std::u16string name;
};

constexpr uint16_t kLevelCount = 67;

extern Corvane::SafeVector<LevelStar> gLevelStars;
extern Corvane::SafeVector<TimeScoreItem> gTimeScores;

// Fills both tables with the built-in values, replacing whatever they held.
void InitLevelTables();
// Appends {a, b, b + d}: the table gives the gold bonus as its excess over the silver one.
void AddLevelStar(uint32_t a, uint32_t b, uint32_t d);
void InitDefaultTimeScores();
// The bonuses of a 1-based level number; null outside 1..67.
const LevelStar* GetLevelStar(uint16_t levelNumber);
