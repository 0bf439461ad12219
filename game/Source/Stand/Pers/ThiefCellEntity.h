#pragma once
// Stand-in for a thief's start place on the field: an entity with nothing to steal, no drawing and no
// panel, saved with the plain entity record.

#include "Entity/Entity.h"

class ThiefCellEntity : public Entity {
public:
    static constexpr uint8_t kType = 155;

    ThiefCellEntity() { SetType(kType); }

    using Entity::Load;
    bool Update(float) override { return false; }
    void Draw() override {}
    void ChangeGui() override {}
    void OnGuiEvent() override {}
};
