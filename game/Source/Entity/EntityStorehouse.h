#pragma once
// The level's storehouse: goods wait here between the beds, the buildings and the shop, in a grid of
// 3 x 4 cells of which each upgrade stage opens one more row. A flag on a pillar beside it swings now and
// then and, clicked, opens the storehouse window; the thief robs it; an arrow points at it while it is full.

#include <cstdint>
#include <memory>

#include "Entity/Entity.h"
#include "Entity/StoreCellManager.h"
#include "Util/Rect.h"

namespace Corvane {
class AnimatedSprite;
class Sprite;
} // namespace Corvane
class HintArrow;

class EntityStorehouse : public Entity {
public:
    static constexpr uint8_t kType = 10;
    static constexpr uint32_t kColumns = 3;
    static constexpr uint32_t kRows = 4;
    // The action by which a character asks for the cell beside the storehouse.
    static constexpr uint8_t kActionBeside = 50;
    // The hover word while the pointer is over the house, and over the flag.
    static constexpr int32_t kHoverHouse = 1;
    static constexpr int32_t kHoverFlag = 2;
    // The window the flag opens.
    static constexpr uint8_t kWindow = 0;
    // The key that fills the store while the cheat switch is on.
    static constexpr uint32_t kCheatKey = 0x44;
    // The flag's swing states, shared by every storehouse.
    enum Swing : int32_t { kSwingStill = 0, kSwingShort = 1, kSwingLong = 2 };

    EntityStorehouse();
    ~EntityStorehouse() override;

    using Entity::Load;
    void Load() override;
    void Init() override;
    bool Update(float dt) override;
    void Draw() override;
    // One stage up; the effect and the newly opened cells follow a success.
    bool Upgrade() override;
    bool IsEmpty(uint8_t thief, int32_t i, int32_t j) override;
    bool StartStealing(uint8_t thief, int32_t i, int32_t j) override;
    // Action 50: the cell beside the house on its service side.
    bool SendPers(Cell* dest, uint8_t action) override;

    void ChangeGui() override;
    bool HitTest(const Corvane::Vector2& point) override;
    bool OnClick() override;
    // Acts on a panel button by its name: false when it is none of the storehouse's.
    bool PressButton(const std::string& name) override;

    StoreCellManager& GetCells() { return mCells; }
    bool IsMirrored() const { return mMirrored != 0; }
    bool IsFull() const { return mFull != 0; }
    const Corvane::Rect& GetFlagRect() const { return mFlagRect; }
    // The barn's picture is wider than the part that takes clicks.
    Corvane::Rect GetCoverRect() override;
    // The number of rows under a lock at the current stage.
    uint32_t GetLockedRows() const;

    // The flag swing every storehouse shares: one step of it over the time of the last update, with the
    // flag's frame count.
    static void SwingFlag(float dt, uint32_t frameCount);
    static int32_t GetSwingState() { return sSwingState; }
    static float GetSwingFrame() { return sSwingFrame; }
    static void ResetSwing();

    // Exactly the cell record.
    void Save(SaveWriter& writer) override;
    // The stage follows from the enabled cells, which must be the first 3, 6, 9 or 12; any other record
    // fails the reader and changes nothing.
    void Load(SaveReader& reader) override;

private:
    void EnableCells();
    void DrawPillarAndFlag();

    StoreCellManager mCells;
    Corvane::Sprite* mHouse = nullptr;                // the sprite manager's
    Corvane::AnimatedSprite* mFoundation = nullptr;
    Corvane::AnimatedSprite* mRoof = nullptr;
    Corvane::AnimatedSprite* mPillar = nullptr;
    Corvane::AnimatedSprite* mFlag = nullptr;
    Corvane::AnimatedSprite* mLockDoor = nullptr;
    float mFrameTime = 0.0f;
    uint8_t mMirrored = 0;
    Corvane::Rect mFlagRect;
    std::unique_ptr<HintArrow> mHintArrow;
    uint8_t mFull = 0;

    static float sSwingTimer;
    static int32_t sSwingState;
    static float sSwingFrame;
};
