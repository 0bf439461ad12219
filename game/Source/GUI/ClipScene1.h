#pragma once
// The first clip: Wrenna's old truck comes up the lane to the farm and coughs to a stop, she walks into the
// overgrown yard, and rolls up her sleeves. It ends when its last picture set has played.

#include "GUI/ClipScene.h"
#include "Util/Vector2.h"

namespace Corvane {
class ParticleSystem;
}

class ClipScene1 : public ClipScene {
public:
    enum Slot : size_t { kFigure, kArrival, kYard, kWork };

    ClipScene1() = default;
    ~ClipScene1() override;

    void Load() override;
    void Release() override;
    void Draw() override;

    // The wheels' clock: it runs only while the engine does, and on from one play to the next.
    static float GetRotationClock() { return sRotationClock; }
    const Corvane::Vector2& GetFigurePosition() const { return mFigurePos; }
    Corvane::ParticleSystem* GetSmoke() const { return mSmoke.system; }
    bool IsSmokeActive() const { return mSmoke.active != 0; }
    bool IsDustActive() const { return mDust.active != 0; }
    const Corvane::Vector2& GetSmokeAnchor() const { return mSmokeAnchor; }

protected:
    bool Advance(float dt) override;

private:
    struct Effect {
        uint8_t active = 0;
        Corvane::ParticleSystem* system = nullptr; // the particle manager's
    };

    void RunTheEngine(float dt);
    void UpdateEffect(Effect& effect, float dt);
    void DrawEffect(const Effect& effect);

    static inline float sRotationClock = 0.0f;

    Effect mSmoke;
    Effect mWrennaSmoke;
    Effect mDust;
    Corvane::Vector2 mSmokeAnchor;
    Corvane::Vector2 mFigurePos{0.0f, 87.0f};
    // The farm's sign fades in while the truck stands in the lane.
    float mSignAlpha = 0.0f;
};
