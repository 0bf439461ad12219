#pragma once
// Stand-in helper (no class of the game; it goes with the last stand-in entity kind): a field object drawn
// as a labelled box over its hit rectangle, brighter while the pointer is over it or it is selected.
// Clicking it shows its kind's panel page; its saved record is the plain entity record.

#include <cstdint>
#include <string>

#include "Entity/Entity.h"
#include "StandBox.h"
#include "Util/Colour.h"
#include "Util/Rect.h"

class StandEntity : public Entity {
public:
    // area: the hit rectangle, relative to the entity's position; cost: the cost table's id of the kind.
    StandEntity(uint8_t type, uint8_t cost, std::string label, const Corvane::Rect& area, const Corvane::Colour& colour);

    using Entity::Load;
    void Load() override;
    // Back to level 0 only when none was bought; the hit rectangle where the entity stands.
    void Init() override;
    bool Update(float) override { return true; }
    void Draw() override;
    // The kind's panel page, with the entity as its target.
    void ChangeGui() override;
    void OnGuiEvent() override {}

    void SetForSale(bool forSale) { mForSale = forSale; }
    bool IsForSale() const { return mForSale; }
    const std::string& GetLabel() const { return mLabel; }

protected:
    // The object type whose panel page the entity shows.
    virtual uint16_t GetPanelType() const { return GetType(); }
    const StandBox& GetBox() const { return mBox; }

private:
    std::string mLabel;
    Corvane::Rect mArea;
    Corvane::Colour mColour;
    StandBox mBox;
    bool mForSale = false;
};
