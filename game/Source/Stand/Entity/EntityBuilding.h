#pragma once
// Stand-in for a production building: a labelled box named after its kind, with its row of task slots,
// or its plot while it is for sale.

#include "Entity/StandEntity.h"

class EntityBuilding : public StandEntity {
public:
    explicit EntityBuilding(uint8_t type)
        : StandEntity(type, type, NameOf(type), Corvane::Rect(-192, -150, 64, 24), Corvane::Colour(0.82f, 0.66f, 0.52f, 1.0f))
    {
    }
    void Init() override
    {
        StandEntity::Init();
        const uint16_t level = GetCurrentUpgrade();
        SetCapacity(level == 0 ? 1 : level == 1 ? 3 : 5);
        SetMoneyPos(Corvane::Vector2(GetPosition().x - 170.0f, GetPosition().y + 26.0f));
        Register();
    }
    static const char* NameOf(uint8_t type)
    {
        static const char* const kNames[] = {"Mill", "Juicer", "Tomato press", "Roaster", "Confectionery", "Bakery",
                                             "Oil press", "Sandwich bar", "Dough mixer", "Packing", "Fried potatoes"};
        return type >= 26 && type <= 66 && (type - 26) % 4 == 0 ? kNames[(type - 26) / 4] : "Building";
    }

protected:
    // A plot for sale shows the page of the code before the building's.
    uint16_t GetPanelType() const override { return IsForSale() ? uint16_t(GetType() - 1) : GetType(); }
};
