#pragma once
// One tip of a tutorial: the hint it shows, where, after how long, whether the player closes it with a
// click (type 0) or the level's rules do, and whether the game stands still while it shows.

#include <cstdint>
#include <string>

#include "Util/Vector2.h"

struct EducationEvent {
    // startTime of a tip that waits for the rules to arm it.
    static constexpr float kUnarmed = -1.0f;

    int32_t eventType = 0;
    Corvane::Vector2 hintPos;
    std::string hintName;
    float startTime = 0.0f; // counts down to 0, when the tip shows
    int32_t lock = 0;
};
