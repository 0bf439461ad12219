#pragma once
// Stand-in for the water well: a labelled box with its row of three task slots.

#include "Entity/StandEntity.h"

class EntityWaterWell : public StandEntity {
public:
    static constexpr uint8_t kType = 14;

    EntityWaterWell()
        : StandEntity(kType, kType, "Well", Corvane::Rect(-20, -80, 98, 45), Corvane::Colour(0.55f, 0.66f, 0.80f, 1.0f))
    {
        Register();
    }
    void Init() override
    {
        StandEntity::Init();
        SetCapacity(3);
        SetMoneyPos(Corvane::Vector2(GetPosition().x - 22.0f, GetPosition().y + 18.0f));
    }
};
