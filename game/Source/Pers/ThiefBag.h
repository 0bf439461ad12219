#pragma once
// The loot bags caught thieves drop: each is thrown up, falls onto the nearest floor, rope or ladder below,
// bursts open and rests for five seconds, blinking in its last two. A click on a hovered bag pays 50, or 75
// while it is still falling; a bag that falls past the field's bottom is gone.

#include <cstdint>
#include <list>

#include "Blank.h"
#include "Game/ClickableObject.h"
#include "Game/SaveableObject.h"
#include "Pers/ThiefBagItem.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
}
class GameField;

class ThiefBag : public Blank, public ClickableObject, public SaveableObject {
public:
    static constexpr uint8_t kType = 137;
    static constexpr float kThrowSpeed = -420.0f;
    static constexpr float kGravity = 900.0f;
    // The most a bag falls in one frame, so that it never passes through a floor.
    static constexpr float kMaxStep = 23.0f;
    static constexpr float kFramesPerSecond = 20.0f;
    static constexpr float kRestTime = 5.0f;
    static constexpr float kBlinkAfter = 3.0f;
    static constexpr float kFieldBottom = 768.0f;
    static constexpr int32_t kReward = 50;
    static constexpr int32_t kFallingReward = 75;

    ThiefBag();
    ~ThiefBag() override;

    using SaveableObject::Load;
    // The sprite "ThiefBag" of "thieflist.lua".
    void Load() override;
    void Init() override {}
    bool Update(float eltime) override;
    void Draw() override;

    void ResetHover() override;
    void ChangeGui() override {}
    void OnGuiEvent() override {}
    // Hovers every bag under the point that is not rising; never claims the point, so the objects after
    // the bags are still tested.
    bool HitTest(const Corvane::Vector2& point) override;
    // Collects every hovered bag; never selects anything.
    bool OnClick() override;

    // A bag thrown up from the point (a caught thief's position).
    void AddBag(const Corvane::Vector2& position);
    // How opaque a bag is drawn after resting that long: whole, then blinking once its end draws near.
    static float AlphaAt(float rested);
    const std::list<ThiefBagItem>& GetBags() const { return mBagList; }

    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

private:
    // Moves a flying bag; false when it fell past the field's bottom without landing.
    bool Fly(ThiefBagItem& bag, float eltime) const;
    // The sequence entry of a bag as a frame of the sprite.
    uint16_t FrameOf(const ThiefBagItem& bag) const;
    void Collect(const ThiefBagItem& bag);

    Corvane::AnimatedSprite* mSprite = nullptr; // the sprite manager's, given back with this
    std::list<ThiefBagItem> mBagList;
    int32_t mLastFrame = 0;
    GameField* mGameField = nullptr; // the level's
};
