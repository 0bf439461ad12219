#pragma once
// Stand-in: the level map's scenery state and its start hint flag.

#include <cstdint>

#include "Blank.h"

class Map : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(float) override { return true; }
    void Draw() override {}

    void ResetItems() { ++mResets; }
    void RestoreLevelItems() { ++mRestores; }
    uint8_t GetStartHintSeen() const { return mStartHintSeen; }
    void SetStartHintSeen(uint8_t seen) { mStartHintSeen = seen; }

    int mResets = 0;
    int mRestores = 0;
    uint8_t mStartHintSeen = 0;
};
