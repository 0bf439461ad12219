#pragma once
// Stand-in for backdrop 3 of the levels (the autumn orchard): one plain picture.

#include "Game/StandBackdrop.h"

class Bk03 : public StandBackdrop {
public:
    Bk03() : StandBackdrop(Corvane::Colour(0.78f, 0.52f, 0.28f, 1.0f)) {}
};
