#pragma once
// A piece of animated decor on a backdrop or the level map: an animal or a bird that plays its frames now
// and then, after a random pause and with a random mirror, or plays them without end when its sprite loops.
// Either way it runs at 7 frames a second, whatever the sprite's own speed.

#include <cstdint>

namespace Corvane {
class AnimatedSprite;
}

class AnimatedObject {
public:
    static constexpr float kFramesPerSecond = 7.0f;
    // The base pause of a one-shot object whose pause reads as 0.
    static constexpr uint32_t kDefaultPause = 10;

    // x, y: the middle of the drawn frame. pause: seconds, truncated; one that is negative, not a number or
    // past what 32 bits hold is logged and read as 0. The object gives its sprite back to the sprite manager
    // when it goes.
    AnimatedObject(float x, float y, Corvane::AnimatedSprite* sprite, float pause, float scale, bool enabled,
                   float alpha);
    ~AnimatedObject();

    AnimatedObject(const AnimatedObject&) = delete;
    AnimatedObject& operator=(const AnimatedObject&) = delete;

    // A disabled object is switched on and starts a play with its next update; a looping one plays on.
    void Start();
    // An enabled object is switched off and reset.
    void Stop();
    // An enabled one-shot object starts a play at once, mirrored or not by chance.
    void Play();
    // False when the object did not animate (disabled, frameless, a looping object not shown).
    bool Update(float dt);
    void Draw();

    bool IsLooping() const { return mLooping; }
    bool IsEnabled() const { return mEnabled != 0; }
    bool IsPlaying() const { return mPlaying != 0; }
    // 1 draws the frame as it is, 0 mirrored left to right.
    uint8_t GetMirror() const { return mMirror; }
    uint16_t GetFrame() const { return mFrame; }
    uint32_t GetPause() const { return mPause; }
    float GetWait() const { return mWait; }
    float GetTimer() const { return mTimer; }
    Corvane::AnimatedSprite* GetSprite() const { return mSprite; }

private:
    // The frame the play has reached: whole frames at 7 a second, kept to 8 bits, modulo count.
    uint16_t FrameAt(uint32_t count) const;
    // The next wait: the pause and a random part of it again.
    void DrawWait();
    void Reset();

    float mX;
    float mY;
    Corvane::AnimatedSprite* mSprite;
    uint32_t mPause = 0;
    float mScale;
    float mAlpha;
    float mTimer = 0.0f;
    uint16_t mFrame = 0;
    float mWait = 0.0f;
    uint8_t mPlaying = 0;
    uint8_t mEnabled = 0;
    uint8_t mMirror = 1;
    bool mLooping = false;
};
