#pragma once
// Stand-in for the shop with its counter: a labelled box.

#include "Entity/StandEntity.h"

class EntityShop : public StandEntity {
public:
    static constexpr uint8_t kType = 17;

    EntityShop()
        : StandEntity(kType, kType, "Shop", Corvane::Rect(-13, -180, 127, 10), Corvane::Colour(0.90f, 0.74f, 0.46f, 1.0f))
    {
    }
};
