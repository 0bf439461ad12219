#pragma once
// A water well on the level field. The player orders pails of water on its panel page; each order waits in
// the well's queue while its winch winds the pail up, and the gardener takes the first pail to water a bed.
// The thief may steal a waiting pail. Three upgrade levels each have their own look and one more place in
// the queue.

#include <cstdint>
#include <memory>
#include <string>

#include "Entity/Entity.h"
#include "Util/SafeVector.h"

namespace Corvane {
class AnimatedSprite;
}
class HintArrow;

class EntityWaterWell : public Entity {
public:
    static constexpr uint8_t kType = 14;
    // The three pails the buttons order, as task ids; a pail's kind is its id less the first.
    static constexpr uint8_t kFirstPail = 126;
    static constexpr uint8_t kPailKinds = 3;
    static constexpr uint32_t kLevels = 3;
    // The winch winds this many frames a second and stops at the strip's end.
    static constexpr float kWinchSpeed = 7.0f;
    // Orders the queue takes at level 0; each upgrade adds one.
    static constexpr uint8_t kBaseCapacity = 3;
    // The pails a level starts with, free.
    static constexpr uint32_t kFreePails = 3;

    EntityWaterWell();
    ~EntityWaterWell() override;

    using Entity::Load;
    void Load() override;
    // Level 0, three places and the three free pails of a level's start.
    void Init() override;
    bool Update(float dt) override;
    void Draw() override;
    void DrawExtra() override;
    // One level up; the effect and one more place follow a success.
    bool Upgrade() override;
    // Nothing to take while no pail waits.
    bool IsEmpty(uint8_t thief, int32_t i, int32_t j) override;
    // The head pail is stolen, unpaid, and the winch stops.
    bool StartStealing(uint8_t thief, int32_t i, int32_t j) override;
    // The winch starts again from its first frame when the last order goes.
    bool CancelTask(uint8_t index, bool refund) override;

    // The gardener takes the pail at that place: the well is busy with it until StopWork. False, and
    // nothing changes, when no pail is there.
    bool StartTask(uint8_t index);
    void StopWork();

    void ChangeGui() override;
    bool HitTest(const Corvane::Vector2& point) override;
    bool OnClick() override;
    // Acts on a panel button by its name: false when it is none of the well's.
    bool PressButton(const std::string& name) override;

    bool IsWorking() const { return mBusy != 0; }
    uint8_t GetPailKind() const { return mPailKind; }
    float GetWinchTime() const { return mWinchTime; }
    // The frames the winch shows now: the well's at its level, and the pail's.
    uint16_t GetWellFrame() const;
    uint16_t GetPailFrame() const;
    // Where the well's picture stands, as it is drawn at its level (empty before its pictures load).
    Corvane::Rect GetPictureRect() const;

    // The entity record, then busy, pail kind, winch time and four reserved bytes.
    void Save(SaveWriter& writer) override;
    // Busy other than 0 or 1, a pail kind past the pails or a winch time off the strip fails the reader.
    void Load(SaveReader& reader) override;

private:
    float WinchEnd() const;
    // The top left corner of the well's picture at its level.
    Corvane::Vector2 PictureAt() const;

    Corvane::SafeVector<Corvane::AnimatedSprite*> mWells; // the sprite manager's, one per level
    Corvane::SafeVector<Corvane::AnimatedSprite*> mPails; // the sprite manager's, one per pail kind
    uint8_t mBusy = 0;
    uint8_t mPailKind = 0;
    float mWinchTime = 0.0f;
    std::unique_ptr<HintArrow> mHintArrow;
};
