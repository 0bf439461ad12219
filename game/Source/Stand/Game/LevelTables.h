#pragma once
// Stand-in: the best time of each level, shared by every profile.

#include <cstdint>
#include <string>

#include "Util/SafeVector.h"

struct TimeScoreItem {
    uint32_t minutes = 0;
    uint32_t seconds = 0;
    std::u16string name;
};

constexpr uint16_t kLevelCount = 67;

extern Corvane::SafeVector<TimeScoreItem> gTimeScores;

void InitDefaultTimeScores();
