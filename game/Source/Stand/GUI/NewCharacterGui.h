#pragma once
// Stand-in for the new-character announcement (window 14): shows its layout; any of its buttons closes it.

#include <cstdint>

#include "GUI/StandWindowOwner.h"

class NewCharacterGui : public StandWindowOwner {
public:
    NewCharacterGui() : StandWindowOwner("NewCharacterGui.gui", "NewCharacterGui") {}
    // Fills the window for the character of that index: the layout shows no character yet.
    void ShowCharacter(int32_t index) { mCharacter = index; }
    int32_t GetCharacter() const { return mCharacter; }

private:
    int32_t mCharacter = -1;
};
