#pragma once
// Stand-in for the character base: a character keeps its flags and codes and stands still where it is
// put; nothing of it is animated or drawn yet, and it takes no clicks (its workplace's panel is its panel).
// Its saved record holds what it keeps.

#include <cstdint>

#include "Entity/Cell.h"
#include "Game/ClickableObject.h"
#include "Game/CostRecord.h"
#include "Game/SaveableObject.h"
#include "Util/Vector2.h"

class Entity;

class Pers : public ClickableObject, public SaveableObject {
public:
    // Object type codes of the characters.
    static constexpr uint8_t kGardener = 132;
    static constexpr uint8_t kBoy = 133;
    static constexpr uint8_t kFairy = 134;
    static constexpr uint8_t kCustomer = 135;
    static constexpr uint8_t kThief = 136;

    // code: what the character manager was asked to create; type: the character's object type code.
    Pers(uint8_t code, uint8_t type);
    ~Pers() override;

    virtual void Load() {}
    virtual void Init() {}
    // Shown and working, or gone from the field: takes clicks only while active; the goods go.
    virtual void SetActive(bool active);
    virtual bool Update(float) { return true; }
    virtual void Draw() {}
    virtual void DrawExtra() {}
    // One level up while the cost record's open level allows.
    virtual bool Upgrade();
    // Sent to the cell for the action: true when a walk started (the stand-in never walks).
    virtual bool SendTo(Cell*, uint8_t) { return false; }
    // A worker told that the product is ready comes out with it (code 0).
    virtual void StartAction(uint32_t) {}
    // The step of a worker that waits for work.
    virtual void UpdateIdle(float) {}
    // The picture in the thought bubble; the gardener's work order keeps its action codes here.
    virtual void SetFrameIndexDream(int32_t frame) { mDreamFrame = frame; }
    virtual int32_t GetFrameIndexDream() { return mDreamFrame; }

    bool IsActive() const { return mIsActive != 0; }
    uint8_t IsVisible() const { return mVisible; }
    void SetVisible(uint8_t visible) { mVisible = visible; }
    void SetWaiting(uint8_t waiting) { mWaiting = waiting; }
    uint8_t GetWaiting() const { return mWaiting; }
    virtual bool IsBusy() const { return mWaiting != 0; }
    uint8_t GetGoodsCode() const { return mGoodsCode; }
    void SetGoodsCode(uint8_t code) { mGoodsCode = code; }
    uint8_t GetTargetCode() const { return mCode; }
    void SetAction(int32_t action) { mAction = action; }
    int32_t GetAction() const { return mAction; }
    int16_t GetUpgradeLevel() const { return int16_t(mUpgradeLevel); }
    int16_t GetUpgradePrice() const { return int16_t(mCost.GetStepValue(uint16_t(mUpgradeLevel + 1))); }
    CostRecord& GetCostRecord() { return mCost; }
    void SetAttachedObject(Entity* entity) { mAttached = entity; }
    Entity* GetAttachedObject() const { return mAttached; }
    uint32_t GetId() const { return mId; }
    uint8_t GetClicked() const { return mClicked; }
    void SetClicked(uint8_t clicked) { mClicked = clicked; }
    void SetId(uint32_t id) { mId = id; }

    // The cell's screen position becomes the character's.
    virtual void SetIJ(int32_t i, int32_t j);
    virtual void GetIJ(int32_t& i, int32_t& j) const;
    const Corvane::Vector2& GetPosition() const { return mPosition; }

    // The panel of the workplace, when there is one.
    void ChangeGui() override;
    void OnGuiEvent() override;
    bool HitTest(const Corvane::Vector2&) override { return false; }

    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

private:
    CostRecord mCost;
    Corvane::Vector2 mPosition;
    Entity* mAttached = nullptr; // not owned
    uint32_t mId = 0;
    int32_t mAction = -1;
    int32_t mDreamFrame = -1;
    uint16_t mUpgradeLevel = 0;
    uint8_t mCode;
    uint8_t mIsActive = 0;
    uint8_t mVisible = 1;
    uint8_t mWaiting = 0;
    uint8_t mGoodsCode = 0;
    uint8_t mClicked = 0;
};
