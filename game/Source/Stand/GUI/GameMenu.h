#pragma once
// Stand-in for the in-level game menu (window 3): shows its layout; any of its buttons closes it.

#include "GUI/StandWindowOwner.h"

class GameMenu : public StandWindowOwner {
public:
    GameMenu() : StandWindowOwner("GameMenu.gui", "GameMenu") {}
};
