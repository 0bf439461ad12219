/*
 * Keeps the cage's front and back sprites for each cage level, and one frame value that clicks
 * push up and time pulls down. Reset picks the level from the cost table and empties the frame.
 * AddFrames and Decay keep the frame between 0 and that level's frame count. DrawBack and
 * DrawFront show that frame from the back and front lists.
 */
#include "Pers/ThiefCage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/CostRecord.h"
#include "Game/TableCost.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"


ThiefCage::ThiefCage() = default;

ThiefCage::~ThiefCage()
{
    Release();
}

void ThiefCage::Release()
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    // Both lists are cleared even without a sprite manager.
    for (auto* list : {&mFront, &mBack}) {
        if (sprites)
            for (Corvane::AnimatedSprite* sprite : *list)
                sprites->DeleteSprite(sprite);
        list->clear();
    }
}

void ThiefCage::Load()
{
    Release();
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    // One front and one back sprite per level, with names numbered from 1. Without a sprite
    // manager the entries are null, and Draw skips them.
    for (uint16_t level = 1; level <= kLevels; ++level) {
        const std::string n = std::to_string(level);
        mFront.push_back(sprites ? sprites->LoadAnimatedSprite("thieflist.lua", "Cell" + n) : nullptr);
        mBack.push_back(sprites ? sprites->LoadAnimatedSprite("thieflist.lua", "BackCell" + n) : nullptr);
    }
}

void ThiefCage::Reset()
{
    mFrame = 0.0f;
    mLevel = 0;
    CostRecord record;
    // The level comes from the cost record, capped at kLevels − 1 so it stays a valid index. With
    // no table or no record it stays 0.
    if (TableCost* costs = TableCost::GetSingletonPtr(); costs && costs->Find(kCostId, &record))
        mLevel = std::min<uint16_t>(record.GetLevel(), kLevels - 1);
}

uint16_t ThiefCage::GetFrameCount() const
{
    const Corvane::AnimatedSprite* front = mLevel < mFront.size() ? mFront[mLevel] : nullptr;
    // A level without a sprite or without frames falls back to kFallbackFrames, so AddFrames still
    // has a limit.
    return front && front->GetFrameCount() > 0 ? front->GetFrameCount() : kFallbackFrames;
}

bool ThiefCage::AddFrames(float frames)
{
    mFrame += frames;
    const float count = float(GetFrameCount());
    // Full only past the count: with 10 frames, 9.5 plus 1 gives 10.5, which holds at 10 and
    // returns true. A NaN returns false.
    if (!(mFrame > count))
        return false;
    mFrame = count;
    return true;
}

void ThiefCage::Decay(float seconds)
{
    mFrame -= seconds;
    // A NaN frame also becomes 0.
    if (!(mFrame > 0.0f))
        mFrame = 0.0f;
}

bool ThiefCage::SetFrame(float frame)
{
    // Out-of-range and non-finite values leave the frame unchanged.
    if (!std::isfinite(frame) || frame < 0.0f || frame > float(GetFrameCount()))
        return false;
    mFrame = frame;
    return true;
}

void ThiefCage::Draw(Corvane::SafeVector<Corvane::AnimatedSprite*>& sprites, const Corvane::Vector2& position)
{
    Corvane::AnimatedSprite* sprite = mLevel < sprites.size() ? sprites[mLevel] : nullptr;
    // A fractional frame is drawn truncated.
    if (sprite)
        sprite->DrawFrameAt(uint16_t(mFrame), position);
}

void ThiefCage::DrawBack(const Corvane::Vector2& position)
{
    Draw(mBack, position);
}

void ThiefCage::DrawFront(const Corvane::Vector2& position)
{
    Draw(mFront, position);
}
