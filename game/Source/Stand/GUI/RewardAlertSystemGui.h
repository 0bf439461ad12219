#pragma once
// Stand-in for the reward alert (window 7): no achievement is ever won yet, so no reward waits and the
// window never shows; the level-in-progress file's reward block is empty.

#include <cstdio>

#include "Blank.h"

class RewardAlertSystemGui : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(float) override { return true; }
    void Draw() override {}
    // Shows the window when rewards wait and no window is shown: none ever waits here.
    void CheckRewards() {}
    void Save(FILE*) {}
    void Load(FILE*) {}
};
