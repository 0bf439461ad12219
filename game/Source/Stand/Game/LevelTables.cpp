/*
 * Fills the shared best-time table with one nameless default per level; index 7 gets 6 minutes 49
 * seconds.
 */
#include "Game/LevelTables.h"

Corvane::SafeVector<TimeScoreItem> gTimeScores;

void InitDefaultTimeScores()
{
    gTimeScores.clear();
    for (uint32_t i = 0; i < kLevelCount; ++i)
        gTimeScores.push_back(TimeScoreItem{4 + i % 5, (7 * i) % 60, u""});
}
