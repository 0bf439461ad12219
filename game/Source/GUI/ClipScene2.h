#pragma once
// The second clip, before the farm's first shop day: the first crops come up, and the village comes to
// the gate with baskets.

#include "GUI/ClipScene.h"

class ClipScene2 : public ClipScene {
public:
    enum Slot : size_t { kHarvest, kGate };

    ~ClipScene2() override;
    void Load() override;
    void Draw() override;

protected:
    bool Advance(float dt) override;
};
