#pragma once
// One bird of a backdrop: the key-frame path it flies along, where the path has taken it, and the wing-beat
// frame it shows, counted at a speed of its own.

#include <cstdint>
#include <string>

#include "Util/Moveable.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
}

class BirdPath {
public:
    explicit BirdPath(float frameSpeed) : mFrameSpeed(frameSpeed) {}

    // The path of that name in the birds file; the bird waits at its first point until it moves.
    void Load(const std::string& file, const std::string& table);
    // The wing beat goes on (back to frame 0 once the counter reaches the frame count) and the bird flies on.
    void Update(float dt, uint16_t frameCount);
    // The bird sprite, centred on the bird, at the frame the counter has reached.
    void Draw(Corvane::AnimatedSprite& bird, float scale) const;

    float GetFrameCounter() const { return mFrameCounter; }
    float GetFrameSpeed() const { return mFrameSpeed; }
    const Corvane::Vector2& GetPosition() const { return mPosition; }

private:
    Corvane::Moveable mPath;
    Corvane::Vector2 mPosition;
    float mFrameSpeed;
    float mFrameCounter = 0.0f;
};
