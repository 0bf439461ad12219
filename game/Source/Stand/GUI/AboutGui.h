#pragma once
// Stand-in for the about box (window 4): shows its layout; any of its buttons closes it.

#include "GUI/StandWindowOwner.h"

class AboutGui : public StandWindowOwner {
public:
    AboutGui() : StandWindowOwner("AboutGui.lua", "AboutGui") {}
};
