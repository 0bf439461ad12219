#pragma once
// Stand-in for the level's task briefing (window 1): shows its layout; any of its buttons closes it.

#include "GUI/StandWindowOwner.h"

class LevelTaskWindow : public StandWindowOwner {
public:
    LevelTaskWindow() : StandWindowOwner("TaskLevelGui.gui", "TaskWindowGui") {}
};
