#pragma once
// Stand-in helper (no class of the game; it goes with the last stand-in backdrop): a backdrop drawn as one
// plain picture over the playing area above the panel, in a colour of its own.

#include "Blank.h"
#include "StandBox.h"
#include "Util/Colour.h"

class StandBackdrop : public Blank {
public:
    explicit StandBackdrop(const Corvane::Colour& colour) : mColour(colour) {}

    void Load() override { mPicture.Load(mColour, false); }
    void Init() override {}
    bool Update(float) override { return true; }
    // The playing area above the panel.
    void Draw() override { mPicture.Draw(Corvane::Rect(0, 0, 1024, 678)); }

private:
    Corvane::Colour mColour;
    StandBox mPicture;
};
