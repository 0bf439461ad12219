#pragma once
// Stand-in: the level's goals, as far as its number.

#include <cstdint>

#include "Util/Singleton.h"

class LevelTaskInfo : public Corvane::Singleton<LevelTaskInfo> {
public:
    int16_t GetLevelNumber() const { return mLevelNumber; }
    int16_t mLevelNumber = 1;
};
