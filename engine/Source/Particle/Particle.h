#pragma once
// One particle of an emitter's pool: where it is, how it moves and where it stands in its size, colour
// and frame animation. Pools are allocated once and recycled, so a particle is set up afresh at emission.

#include "Util/Colour.h"
#include "Util/Vector2.h"

namespace Corvane {

struct Particle {
    Vector2 position;
    float life = 0.0f; // seconds left
    Vector2 velocity;
    Vector2 acceleration;
    Vector2 size;
    float sizeRate = 0.0f; // size-list entries per second
    float sizePos = 0.0f;
    Colour colour;
    float colourRate = 0.0f;
    float colourPos = 0.0f;
    float rotation = 0.0f; // radians
    float spinRate = 0.0f;
    float frame = 0.0f;
    float frameRate = 0.0f; // frames per second
};

} // namespace Corvane
