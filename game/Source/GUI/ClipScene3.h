#pragma once
// The third clip, before the thief's first night: evening falls over the farm, and something stirs in
// the bushes.

#include "GUI/ClipScene.h"

class ClipScene3 : public ClipScene {
public:
    enum Slot : size_t { kFarm };

    ~ClipScene3() override;
    void Load() override;
    void Draw() override;

    float GetNightAlpha() const { return mNight; }
    float GetDayAlpha() const { return mDay; }

protected:
    bool Advance(float dt) override;

private:
    // The night sky fades in over four seconds as the day's parts fade out.
    float mNight = 0.0f;
    float mDay = 1.0f;
};
