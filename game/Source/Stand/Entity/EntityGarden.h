#pragma once
// Stand-in for a garden bed: a labelled box with its row of task slots, one more than its upgrade level.

#include "Entity/StandEntity.h"

class EntityGarden : public StandEntity {
public:
    static constexpr uint8_t kType = 5;

    EntityGarden()
        : StandEntity(kType, kType, "Garden", Corvane::Rect(-74, -90, 74, 45), Corvane::Colour(0.60f, 0.46f, 0.26f, 1.0f))
    {
        Register();
    }
    void Init() override
    {
        StandEntity::Init();
        SetCapacity(uint8_t(GetCurrentUpgrade() + 1));
        SetMoneyPos(Corvane::Vector2(GetPosition().x - 56.0f, GetPosition().y + 18.0f));
    }
    // Beds are drawn once, with the ground.
    void Draw() override
    {
        if (GetDrawPass() == 0)
            StandEntity::Draw();
    }
};
