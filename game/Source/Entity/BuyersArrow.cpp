/*
 * Draws a customers' signpost from one animated sprite. The frame comes from the level kind, and
 * the post is mirrored according to which half of the field it stands on and which kind it is.
 */
#include "Entity/BuyersArrow.h"

#include "Game/LevelTaskInfo.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"

namespace {

// The x that splits the field into the two halves IsMirrored tests.
constexpr float kMiddle = 512.0f;
// The post stands on its cell's floor: its picture reaches this far above the cell's top.
constexpr float kLift = 49.0f;

} // namespace

BuyersArrow::BuyersArrow(uint8_t kind)
{
    SetType(kind);
}

BuyersArrow::~BuyersArrow()
{
    // The sprite is deleted only while the sprite manager still exists.
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        sprites->DeleteSprite(mSprite);
}

void BuyersArrow::Load()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        // Deleting first means a second Load leaves no earlier sprite behind.
        sprites->DeleteSprite(mSprite);
        mSprite = sprites->LoadAnimatedSprite("BuyersArrow.lua", "BuyersArrow");
    }
}

bool BuyersArrow::IsMirrored() const
{
    const float x = GetPosition().x;
    // A kFirst post at x 700 is mirrored and one at 300 is not; kSecond is the reverse, and at
    // exactly 512 neither kind is mirrored.
    return (GetType() == kFirst && x > kMiddle) || (GetType() == kSecond && x < kMiddle);
}

void BuyersArrow::Draw()
{
    if (!mSprite)
        return;
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    // Without level task info, frame 0 is drawn.
    const uint16_t frame = uint16_t(task ? task->GetLevelKind() : 0);
    const bool mirrored = IsMirrored();
    if (mirrored)
        mSprite->SetMirrorH(true, true);
    mSprite->DrawFrame(frame, int(GetPosition().x), int(GetPosition().y - kLift));
    // The mirror is undone after the draw, so the sprite is left as it was for whatever draws it
    // next.
    if (mirrored)
        mSprite->SetMirrorH(false, true);
}
