#pragma once
// Stand-in for the question before a level starts afresh (window 12): shows its layout; any of its buttons closes it.

#include "GUI/StandWindowOwner.h"

class StartNewLevelGui : public StandWindowOwner {
public:
    StartNewLevelGui() : StandWindowOwner("StartNewLevelGui.gui", "StartNewLevelGui") {}
};
