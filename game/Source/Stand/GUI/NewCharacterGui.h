#pragma once
// Stand-in: the window that shows a newly unlocked character, window 14.

#include <cstdint>

#include "Blank.h"

class NewCharacterGui : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(float) override { return true; }
    void Draw() override {}
    void ShowCharacter(int32_t index) { mShown = index; }
    int32_t mShown = -1;
};
