#pragma once
// Stand-in for backdrop 2 of the levels (the summer field): one plain picture.

#include "Game/StandBackdrop.h"

class Bk02 : public StandBackdrop {
public:
    Bk02() : StandBackdrop(Corvane::Colour(0.80f, 0.72f, 0.38f, 1.0f)) {}
};
