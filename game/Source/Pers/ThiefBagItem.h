#pragma once
// One loot bag on the field: thrown up, falling, landed and bursting open, or resting until it goes.

#include <cstdint>

#include "Util/Vector2.h"

struct ThiefBagItem {
    // A landed bag's speed: it no longer moves.
    static constexpr float kLanded = -999999.0f;

    uint8_t mHovered = 0;
    float mSpeedY = 0.0f;   // pixels per second, positive downwards
    Corvane::Vector2 mPos;  // where the sprite's top-left is drawn
    float mFrame = 0.0f;    // place in the bursting sequence, 0 until landed
    float mTimer = 0.0f;    // seconds spent resting on the sequence's last entry

    bool IsLanded() const { return mSpeedY == kLanded; }
    // Still rising from the throw: it cannot be hovered yet.
    bool IsRising() const { return !IsLanded() && !(mSpeedY > 0.0f); }
};
