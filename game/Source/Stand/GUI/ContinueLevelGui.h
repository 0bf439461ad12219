#pragma once
// Stand-in for the offer to continue a saved level (window 13): shows its layout; any of its buttons closes it.

#include "GUI/StandWindowOwner.h"

class ContinueLevelGui : public StandWindowOwner {
public:
    ContinueLevelGui() : StandWindowOwner("ContinueLevelGui.gui", "ContinueLevelGui") {}
};
