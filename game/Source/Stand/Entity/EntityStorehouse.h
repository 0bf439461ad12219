#pragma once
// Stand-in for the storehouse: a labelled box the thief may rob (there is nothing in it yet).

#include "Entity/StandEntity.h"

class EntityStorehouse : public StandEntity {
public:
    static constexpr uint8_t kType = 10;

    EntityStorehouse()
        : StandEntity(kType, kType, "Storehouse", Corvane::Rect(0, -140, 120, 20), Corvane::Colour(0.78f, 0.58f, 0.34f, 1.0f))
    {
    }
};
