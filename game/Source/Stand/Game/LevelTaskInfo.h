#pragma once
// Stand-in: the goals of the level in play, as far as its number.

#include <cstdint>

#include "Util/Singleton.h"

class LevelTaskInfo : public Corvane::Singleton<LevelTaskInfo> {
public:
    // Counted from 1.
    int16_t GetLevelNumber() const { return mLevelNumber; }
    void SetLevelNumber(int16_t number) { mLevelNumber = number; }

private:
    int16_t mLevelNumber = 1;
};
