#pragma once
// Stand-in for the achievements window (window 6): shows its layout; any of its buttons closes it.

#include "GUI/StandWindowOwner.h"

class AchievementSystemGui : public StandWindowOwner {
public:
    AchievementSystemGui() : StandWindowOwner("AchievementGui.lua", "AchievementGui") {}
};
