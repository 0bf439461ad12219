#pragma once
// The base of every object that stands on the level field: garden beds, buildings, the rope, the well, the
// shop, the storehouse, the customers' signposts and the thief's start places. It is a part the entity
// manager loads, updates and draws, a clickable object that fills the in-level panel, a queue of paid
// tasks, and a part of the saved level. Each kind supplies its own update, drawing and panel.

#include <cstdint>
#include <string>

#include "Blank.h"
#include "Entity/Cell.h"
#include "Entity/EntityTaskQueue.h"
#include "Game/ClickableObject.h"
#include "Game/CostRecord.h"
#include "Game/SaveableObject.h"
#include "Util/Vector2.h"

namespace Corvane {
class GuiButton;
}
class Pers;

class Entity : public Blank, public ClickableObject, public EntityTaskQueue, public SaveableObject {
public:
    // The service side before the level file decides it.
    static constexpr uint8_t kSideUnset = 255;
    // The text of an upgrade button once nothing is left to buy.
    static constexpr char16_t kMaxLevelMark = u'\u263A';

    Entity();
    ~Entity() override;

    void Load() override {}
    // The upgrade level back to 0; the kinds' own initialisation calls it.
    void Init() override { Reset(); }
    void Reset() { mUpgradeLevel = 0; }

    virtual void SetCurrentUpgrade(uint16_t level) { mUpgradeLevel = level; }
    // One level up, as far as the cost record's open level allows: false, and back at the open level,
    // beyond it; otherwise the sound "upgrade" and true. Kinds check an upgrade is allowed before they
    // charge for it and call this.
    virtual bool Upgrade();
    // The thief asks whether there is nothing to take at the cell, then takes it.
    virtual bool IsEmpty(uint8_t thief, int32_t i, int32_t j) { return true; }
    virtual bool StartStealing(uint8_t thief, int32_t i, int32_t j) { return true; }
    // Fills dest, when given, with the cell a character is sent to for the action: here the entity's own.
    virtual bool SendPers(Cell* dest, uint8_t action);
    // Drawn above everything else of the frame, for the entities registered as drawables.
    virtual void DrawExtra() {}
    // A panel button pressed while the entity owns the panel goes to PressButton by its name.
    void OnGuiEvent() override;
    // Acts on a panel button by name: false when it is none of the entity's.
    virtual bool PressButton(const std::string& name) { return false; }
    // Free for the kinds; nothing calls it here.
    virtual void DrawSpare() {}
    // What of the field the entity's pictures cover, which another's icon row keeps clear of: the hit
    // rectangle, unless a kind's picture reaches past it.
    virtual Corvane::Rect GetCoverRect() { return GetHitRect(); }

    void Save(SaveWriter& writer) override;
    // A record of another kind of object, or one with values no entity holds, fails the reader and
    // changes nothing.
    void Load(SaveReader& reader) override;

    // The cell and the screen position of its top-left corner.
    void SetIJ(int32_t i, int32_t j);
    void GetIJ(int32_t& i, int32_t& j) const { i = mI, j = mJ; }
    const Corvane::Vector2& GetPosition() const { return mPosition; }

    void SetPers(Pers* pers) { mPers = pers; }
    Pers* GetPers() const { return mPers; }
    uint16_t GetCurrentUpgrade() const { return mUpgradeLevel; }
    uint32_t GetUpgradeCount() const { return uint32_t(mCost.GetStepCount()); }
    CostRecord& GetCostRecord() { return mCost; }
    const CostRecord& GetCostRecord() const { return mCost; }
    void SetServiceSide(uint8_t side) { mServiceSide = side; }
    uint8_t GetServiceSide() const { return mServiceSide; }
    void SetBusy(uint8_t busy) { mBusy = busy; }
    uint8_t IsBusy() const { return mBusy; }
    void SetSerial(uint32_t serial) { mSerial = serial; }
    uint32_t GetSerial() const { return mSerial; }
    uint32_t* SavedName() override { return &mSerial; }

    // Shows an upgrade button's state on the panel: the max level reached (U+263A, off), the next level
    // open (its price, off while the money is short), or not open yet (frame 1, no caption, off).
    void UpdateUpgradeButton(Corvane::GuiButton* button, uint16_t price) const;

private:
    CostRecord mCost;
    uint16_t mUpgradeLevel = 0;
    Corvane::Vector2 mPosition;
    int32_t mI = 0;
    int32_t mJ = 0;
    Pers* mPers = nullptr; // the character serving the entity; not owned
    uint8_t mServiceSide = kSideUnset;
    uint8_t mBusy = 0;
    uint32_t mSerial = 0;
};
