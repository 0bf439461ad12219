#pragma once
// Stand-in for backdrop 4 of the levels (the winter yard): one plain picture.

#include "Game/StandBackdrop.h"

class Bk04 : public StandBackdrop {
public:
    Bk04() : StandBackdrop(Corvane::Colour(0.80f, 0.86f, 0.92f, 1.0f)) {}
};
