#pragma once
// Stand-in helper (no class of the game; it goes with the last stand-in that draws one): a plain box,
// with a dark edge and a one-line label in the body font or without either, a legible picture of something
// whose art is not made yet.

#include <string>

#include "Util/Colour.h"
#include "Util/Rect.h"

namespace Corvane {
class Font;
class Sprite;
} // namespace Corvane

class StandBox {
public:
    StandBox() = default;
    ~StandBox();

    StandBox(const StandBox&) = delete;
    StandBox& operator=(const StandBox&) = delete;

    // Makes the box's sprites (on the thread that loads); a box without edge is one plain colour.
    void Load(const Corvane::Colour& colour, bool edged = true);
    // The box over the area, lighter when bright, with the label in its middle.
    void Draw(const Corvane::Rect& area, const std::string& label = "", bool bright = false) const;

private:
    Corvane::Colour mColour;
    Corvane::Sprite* mFill = nullptr; // the sprite manager's until the destructor
    Corvane::Sprite* mEdge = nullptr;
    Corvane::Font* mFont = nullptr;   // the font manager's
};
