#pragma once
// Stand-in for the storehouse window (window 0): shows its layout; any of its buttons closes it.

#include "GUI/StandWindowOwner.h"

class StoreHouseGUI : public StandWindowOwner {
public:
    StoreHouseGUI() : StandWindowOwner("StoreShop.gui", "StoreShop") {}
};
