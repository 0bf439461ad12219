#pragma once
// Stand-in for backdrop 1 of the levels (the spring meadow): one plain picture.

#include "Game/StandBackdrop.h"

class Bk01 : public StandBackdrop {
public:
    Bk01() : StandBackdrop(Corvane::Colour(0.55f, 0.78f, 0.45f, 1.0f)) {}
};
