/*
 * Keeps every loot bag of the level in one list and runs each through throw, fall, landing,
 * bursting and rest. Update moves flying bags with Fly and steps landed ones through the
 * ThiefBagFrames sequence. It removes those that fell past the field or rested out. HitTest marks
 * bags under the cursor, OnClick pays for and removes the marked ones, and ResetHover clears the
 * marks. Draw uses the one sprite for every bag, with the frame from FrameOf and the alpha from
 * AlphaAt.
 */
#include "Pers/ThiefBag.h"

#include <algorithm>
#include <cmath>

#include "App/InputManager.h"
#include "Game/GameField.h"
#include "Game/GameParticleManager.h"
#include "Game/GameTables.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameGlobals.h"
#include "GameSound.h"
#include "GUI/AchievementSystem.h"
#include "GUI/MoneyAnimation.h"
#include "Main.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// One saved bag: a flag byte and five floats.
constexpr size_t kBagBytes = 21;
// Where a bag rests on its cell: its sprite's bottom stands on the floor.
constexpr float kFootOffset = 46.0f;
// The hit rectangle within the sprite.
constexpr float kHitTop = 22.0f;
constexpr float kHitRight = 60.0f;
constexpr float kHitBottom = 64.0f;
constexpr float kBlinkSpeed = 20.0f;
constexpr float kBlinkDepth = 10.0f;
constexpr uint32_t kAchievementFallingBag = 11;
const Corvane::Colour kBonusColour(1.0f, 0.796078f, 0.4f, 1.0f);

bool Floored(uint32_t walkType)
{
    return walkType >= 1 && walkType <= 3; // floor, rope or ladder
}

} // namespace

ThiefBag::ThiefBag()
{
    SetType(kType);
    if (Level* level = Level::GetSingletonPtr())
        mGameField = level->GetGameField();
    // The last index of the bursting sequence, or 0 when the table is empty.
    mLastFrame = ThiefBagFrames.GetUsed() > 0 ? int32_t(ThiefBagFrames.GetUsed()) - 1 : 0;
}

ThiefBag::~ThiefBag()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        sprites->DeleteSprite(mSprite);
}

void ThiefBag::Load()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        // A second Load gives the old sprite back before taking a new one.
        sprites->DeleteSprite(mSprite);
        mSprite = sprites->LoadAnimatedSprite("thieflist.lua", "ThiefBag");
    }
    mLastFrame = ThiefBagFrames.GetUsed() > 0 ? int32_t(ThiefBagFrames.GetUsed()) - 1 : 0;
    if (!mGameField)
        if (Level* level = Level::GetSingletonPtr())
            mGameField = level->GetGameField();
}

bool ThiefBag::Fly(ThiefBagItem& bag, float eltime) const
{
    // Speed first, then position. At 60 fps a bag thrown at -420 reaches -405 in the first frame
    // and rises 6.75 px. kMaxStep limits only downward steps.
    bag.mSpeedY += kGravity * eltime;
    bag.mPos.y += std::min(bag.mSpeedY * eltime, kMaxStep);
    // Only a falling bag is tested, so a rising one passes up through floors. The row tested is
    // the one under the sprite's top plus the foot offset.
    if (bag.mSpeedY >= 0.0f && mGameField) {
        const float column = std::floor(bag.mPos.x / float(GameField::kCellWidth));
        const float row = std::floor((bag.mPos.y + kFootOffset - float(GameField::kOriginY)) / float(GameField::kCellHeight));
        if (column >= 0.0f && row >= 0.0f && column < float(FieldGrid::kColumns) && row < float(FieldGrid::kRows) &&
            Floored(mGameField->GetWalkType(int32_t(column), int32_t(row)))) {
            // The bag's foot is set on the top edge of the cell found, dropping whatever part of
            // the step went past it.
            bag.mPos.y = row * float(GameField::kCellHeight) + float(GameField::kOriginY) - kFootOffset;
            bag.mSpeedY = ThiefBagItem::kLanded;
        }
    }
    // Nothing below caught it: it would fall unseen and unclickable for ever.
    return bag.IsLanded() || bag.mPos.y <= kFieldBottom;
}

bool ThiefBag::Update(float eltime)
{
    for (auto it = mBagList.begin(); it != mBagList.end();) {
        ThiefBagItem& bag = *it;
        bool keep = true;
        if (bag.IsLanded()) {
            // The sequence runs at 20 entries per second. The rest timer starts only on the last
            // entry, so a bag lasts the sequence plus 5 s.
            bag.mFrame += kFramesPerSecond * eltime;
            if (bag.mFrame > float(mLastFrame)) {
                bag.mFrame = float(mLastFrame);
                bag.mTimer += eltime;
                keep = !(bag.mTimer > kRestTime);
            }
        } else {
            keep = Fly(bag, eltime);
        }
        // erase returns the next element, so the loop never steps past a removed bag.
        it = keep ? std::next(it) : mBagList.erase(it);
    }
    return true;
}

uint16_t ThiefBag::FrameOf(const ThiefBagItem& bag) const
{
    const uint32_t used = ThiefBagFrames.GetUsed();
    if (used == 0)
        return 0;
    // Negative frames clamp to 0 and large ones to the last entry. Entries hold the sprite frame
    // plus one, and an entry of 0 also gives frame 0.
    const uint32_t step = std::min(uint32_t(std::max(bag.mFrame, 0.0f)), used - 1);
    const uint8_t entry = ThiefBagFrames[step];
    return entry > 0 ? uint16_t(entry - 1) : 0;
}

float ThiefBag::AlphaAt(float rested)
{
    // Fully opaque for 3 s of rest. After that the clamped value of 10·sin(20t) is nearly on or
    // off, about three blinks per second.
    const float alpha = rested > kBlinkAfter ? kBlinkDepth * std::sin(kBlinkSpeed * rested) : 1.0f;
    return std::clamp(alpha, 0.0f, 1.0f);
}

void ThiefBag::Draw()
{
    if (!mSprite)
        return;
    for (const ThiefBagItem& bag : mBagList) {
        mSprite->SetColour(1.0f, 1.0f, 1.0f, AlphaAt(bag.mTimer));
        mSprite->SetBlendMode(0);
        const uint16_t frame = FrameOf(bag);
        mSprite->DrawFrame(frame, int(bag.mPos.x), int(bag.mPos.y));
        // A hovered bag is drawn a second time over itself in blend mode 2.
        if (bag.mHovered) {
            mSprite->SetBlendMode(2);
            mSprite->DrawFrame(frame, int(bag.mPos.x), int(bag.mPos.y));
        }
    }
    // The sprite is left at blend mode 0 and full colour after the loop.
    mSprite->SetBlendMode(0);
    mSprite->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
}

void ThiefBag::ResetHover()
{
    ClickableObject::ResetHover();
    for (ThiefBagItem& bag : mBagList)
        bag.mHovered = 0;
}

bool ThiefBag::HitTest(const Corvane::Vector2& point)
{
    for (ThiefBagItem& bag : mBagList) {
        const Corvane::Vector2& p = bag.mPos;
        // The hit box spans x 0–60 and y 22–64 from the drawn top-left. Every bag under the point
        // is marked, overlapping ones too.
        if (point.x >= p.x && point.x <= p.x + kHitRight && point.y >= p.y + kHitTop && point.y <= p.y + kHitBottom &&
            !bag.IsRising())
            bag.mHovered = 1;
    }
    return false;
}

void ThiefBag::Collect(const ThiefBagItem& bag)
{
    // A bag counts as falling until it lands, and rising bags cannot be marked, so 75 pays only
    // for a bag on its way down.
    const bool falling = !bag.IsLanded();
    const int32_t reward = falling ? kFallingReward : kReward;
    if (falling)
        if (Main* main = Main::GetSingletonPtr())
            if (AchievementSystem* achievements = main->GetAchievementSystem())
                achievements->AddProgress(kAchievementFallingBag, 1);
    if (LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr())
        task->ChangeMoney(reward);
    if (GameParticleManager* particles = GameParticleManager::GetSingletonPtr())
        particles->AddParticleToDQ(PARTICLE_BAG_BLAST, Corvane::Vector2(bag.mPos.x + 30.0f, bag.mPos.y + 35.0f));
    Level* level = Level::GetSingletonPtr();
    // The flying text always shows 50; a falling bag adds a second +25 line in the bonus colour.
    if (auto* flying = level ? dynamic_cast<MoneyAnimation*>(level->GetByName("MoneyAnimation")) : nullptr) {
        flying->Add(Corvane::Vector2(bag.mPos.x, bag.mPos.y + 35.0f), std::to_string(kReward), 0.0f,
                    Corvane::Colour(1.0f, 1.0f, 1.0f, 1.0f));
        if (falling)
            flying->Add(Corvane::Vector2(bag.mPos.x - 5.0f, bag.mPos.y + 35.0f),
                        "+" + std::to_string(kFallingReward - kReward), 0.2f, kBonusColour);
    }
    PlayGameSound("Money");
}

bool ThiefBag::OnClick()
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    // Collecting needs a fresh click, with neither the window nor the game click block set.
    if (!input || !input->IsMouseClicked() || gClickBlockWindow != 0 || gClickBlockGame != 0)
        return false;
    for (auto it = mBagList.begin(); it != mBagList.end();) {
        if (it->mHovered) {
            Collect(*it);
            // One click collects every marked bag.
            it = mBagList.erase(it);
        } else {
            ++it;
        }
    }
    return false;
}

void ThiefBag::AddBag(const Corvane::Vector2& position)
{
    ThiefBagItem bag;
    bag.mSpeedY = kThrowSpeed;
    // Shifted 30 up and left, the same 30 that Collect adds back to place its blast.
    bag.mPos = Corvane::Vector2(position.x - 30.0f, position.y - 30.0f);
    mBagList.push_back(bag);
}

void ThiefBag::Save(SaveWriter& writer)
{
    writer.U32(uint32_t(mBagList.size()));
    for (const ThiefBagItem& bag : mBagList) {
        // Field order must match Load: flag, speed, x, y, frame, timer.
        writer.U8(bag.mHovered);
        writer.F32(bag.mSpeedY);
        writer.F32(bag.mPos.x);
        writer.F32(bag.mPos.y);
        writer.F32(bag.mFrame);
        writer.F32(bag.mTimer);
    }
}

void ThiefBag::Load(SaveReader& reader)
{
    // More bags than thieves could ever drop in one level is a damaged save.
    constexpr uint32_t kMaxBags = 64;
    const uint32_t count = reader.U32();
    // The count is checked against a cap and against the bytes left before any bag is read.
    if (count > kMaxBags || !reader.CanHold(count, kBagBytes)) {
        reader.Fail();
        return;
    }
    std::list<ThiefBagItem> bags;
    for (uint32_t k = 0; k < count; ++k) {
        ThiefBagItem bag;
        bag.mHovered = reader.Flag() ? 1 : 0;
        bag.mSpeedY = reader.F32();
        bag.mPos.x = reader.F32();
        bag.mPos.y = reader.F32();
        bag.mFrame = reader.F32();
        bag.mTimer = reader.F32();
        // A non-finite value fails the load, but reading goes on. The list is replaced only if
        // nothing failed.
        for (float value : {bag.mSpeedY, bag.mPos.x, bag.mPos.y, bag.mFrame, bag.mTimer})
            if (!std::isfinite(value))
                reader.Fail();
        bags.push_back(bag);
    }
    if (reader.Failed())
        return;
    mBagList = std::move(bags);
}
