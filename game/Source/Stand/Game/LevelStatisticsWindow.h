#pragma once
// Stand-in for the end-of-level statistics (window 2): shows its layout; any of its buttons closes it.

#include "GUI/StandWindowOwner.h"

class LevelStatisticsWindow : public StandWindowOwner {
public:
    LevelStatisticsWindow() : StandWindowOwner("LevelStatistics.lua", "LevelStatisticsWindow") {}
};
