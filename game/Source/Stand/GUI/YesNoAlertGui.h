#pragma once
// Stand-in for the yes/no question of the game menu (window 11): shows its layout; any of its buttons closes it.

#include "GUI/StandWindowOwner.h"

class YesNoAlertGui : public StandWindowOwner {
public:
    YesNoAlertGui() : StandWindowOwner("YesNoAlertGui.gui", "YesNoAlertGui") {}
};
