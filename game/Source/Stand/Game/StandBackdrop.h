#pragma once
// Stand-in helper (no class of the game; it goes with the last stand-in backdrop): a backdrop drawn as one
// plain picture over the playing area above the panel, in a colour of its own.

#include "Blank.h"
#include "Util/Colour.h"

namespace Corvane {
class Sprite;
}

class StandBackdrop : public Blank {
public:
    explicit StandBackdrop(const Corvane::Colour& colour) : mColour(colour) {}
    ~StandBackdrop() override;

    void Load() override;
    void Init() override {}
    bool Update(float) override { return true; }
    void Draw() override;

private:
    Corvane::Colour mColour;
    Corvane::Sprite* mPicture = nullptr; // the sprite manager's until the destructor
};
