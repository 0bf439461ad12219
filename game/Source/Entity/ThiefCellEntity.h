#pragma once
// A thief's start place on the field: a theft target with nothing to steal (a thief sent there picks his
// next target at once), neither drawn nor given a panel, saved with the plain entity record.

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
    bool IsEmpty(uint8_t, int32_t, int32_t) override { return true; }
    bool StartStealing(uint8_t, int32_t, int32_t) override { return true; }
};
