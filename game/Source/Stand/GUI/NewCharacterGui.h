#pragma once
// Stand-in for the new-character announcement (window 14): shows its layout; any of its buttons closes it.

#include "GUI/StandWindowOwner.h"

class NewCharacterGui : public StandWindowOwner {
public:
    NewCharacterGui() : StandWindowOwner("NewCharacterGui.gui", "NewCharacterGui") {}
};
