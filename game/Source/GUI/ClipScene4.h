#pragma once
// The fourth clip, before the fairies join the work: too many orders, a broken juicer in the shed, and the
// meadow's fairies who come to mend it.

#include "GUI/ClipScene.h"

class ClipScene4 : public ClipScene {
public:
    enum Slot : size_t { kOrders, kShed };

    ~ClipScene4() override;
    void Load() override;
    void Draw() override;

    float GetGlowAlpha() const { return mGlow; }
    float GetFairiesAlpha() const { return mFairies; }

protected:
    bool Advance(float dt) override;

private:
    float mGlow = 0.0f;
    float mFairies = 0.0f;
};
