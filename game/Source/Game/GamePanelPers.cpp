/*
 * Keeps the queue of customer codes, stored as offsets from kFirstCode, and four portraits placed
 * on kSlots. kSlots has one slot more than there are portraits: at rest, portrait k sits on slot k
 * + 1. While mMoving is set, Update slides each portrait toward slot k over kSlideTime as mFade
 * drops, then advances mStart, lays the portraits out again and resets. AddCustomer lays them out
 * when the queue reaches exactly kPortraits entries; with fewer, Update and Draw do nothing.
 * Hovering a resting portrait shows its hint through the hint manager.
 */
#include "Game/GamePanelPers.h"

#include <algorithm>

#include "Log/LogManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Util/HintManager.h"
#include "Util/Rect.h"

// Slot 0 is where the front portrait goes as it leaves, enlarged to 1.5. Slots 1 to 4 are the rest
// places, shrinking toward the back.
const GamePanelPers::Slot GamePanelPers::kSlots[kPortraits + 1] = {
    {Corvane::Vector2(86, 0), 1.5f}, {Corvane::Vector2(86, 52), 1.0f}, {Corvane::Vector2(49, 50), 0.8f},
    {Corvane::Vector2(18, 48), 0.7f}, {Corvane::Vector2(-10, 45), 0.5f}};

GamePanelPers::GamePanelPers()
{
    Init();
}

void GamePanelPers::LoadSprite()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        mSprite = sprites->LoadAnimatedSprite("Panel.gui", "PersPanelAnimSprite");
}

void GamePanelPers::Init()
{
    mMoving = 0;
    mStart = 0;
    mTimer = 0.0f;
    mFade = 1.0f;
}

void GamePanelPers::ClearQueue()
{
    mQueue.clear();
    mStart = 0;
    mShortQueueReported = 0;
}

void GamePanelPers::AddCustomer(uint8_t code)
{
    // Stored relative to kFirstCode; GetCurrentCode adds it back.
    mQueue.push_back(uint32_t(code) - kFirstCode);
    if (mQueue.size() == kPortraits)
        LayOut();
}

uint8_t GamePanelPers::GetCurrentCode() const
{
    // An empty queue gives 0. Otherwise this is the code at mStart, wrapped by the queue's size.
    return mQueue.empty() ? 0 : uint8_t(mQueue[mStart % mQueue.size()] + kFirstCode);
}

void GamePanelPers::LayOut()
{
    const size_t count = mQueue.size();
    for (uint32_t k = 0; k < kPortraits; ++k) {
        Portrait& portrait = mPortraits[k];
        // Reading wraps around the queue: with 6 codes and mStart 4, the kinds are 4, 5, 0 and 1.
        portrait.kind = count ? uint16_t(mQueue[(mStart + k) % count]) : 0;
        portrait.position = kSlots[k + 1].position;
        portrait.scaleX = portrait.scaleY = kSlots[k + 1].scale;
    }
}

bool GamePanelPers::Update(float eltime)
{
    // The level loader refuses shorter lists; a list that got here anyway shows no portraits.
    if (mQueue.size() < kPortraits) {
        if (!mShortQueueReported)
            Corvane::LogWrite("queue's size is less than 4!. (GamePanelPers::Update)");
        // Set once, so the log gets one line until ClearQueue resets the flag.
        mShortQueueReported = 1;
        return true;
    }
    AskForHint();
    if (!mMoving)
        return true;
    mTimer += eltime;
    // The fade drops at 2 per second, so it reaches 0 after half a second.
    mFade = std::max(0.0f, mFade - 2.0f * eltime);
    if (mTimer > kSlideTime) {
        // The rotation wraps, so the queue repeats.
        mStart = (mStart + 1) % uint32_t(mQueue.size());
        LayOut();
        mMoving = 0;
        mTimer = 0.0f;
        mFade = 1.0f;
        return true;
    }
    const float t = mTimer / kSlideTime;
    for (uint32_t k = 0; k < kPortraits; ++k) {
        Portrait& portrait = mPortraits[k];
        // At t = 0 the portrait is on slot k + 1, and at t = 1 on slot k. Portrait 1 at t = 0.5
        // sits at (67.5, 51) with scale 0.9.
        portrait.position = kSlots[k].position * t + kSlots[k + 1].position * (1.0f - t);
        portrait.scaleX = portrait.scaleY = kSlots[k].scale * t + kSlots[k + 1].scale * (1.0f - t);
    }
    return true;
}

void GamePanelPers::AskForHint()
{
    Corvane::Vector2 mouse;
    HintManager* hints = HintsAtMouse(&mouse);
    if (!hints)
        return;
    // The three portraits at rest; the one coming in at the back has no hint.
    for (uint32_t slot = 1; slot < kPortraits; ++slot) {
        const Corvane::Vector2 at = kSlots[slot].position;
        const Corvane::Rect square(at.x - kHintReach, at.y - kHintReach, at.x + kHintReach, at.y + kHintReach);
        if (!square.Contains(mouse.x, mouse.y))
            continue;
        if (slot != mHintSlot) {
            // Another portrait's hint must go before this one can show.
            Corvane::LogTrace("!!! GamePanelPers::Update(Real eltime)");
            hints->HideCurrent();
        }
        hints->ShowByIndex(mPortraits[slot - 1].kind, Corvane::Vector2(square.right - 3, square.bottom - 3));
        mHintSlot = slot;
    }
}

void GamePanelPers::Draw()
{
    if (!mSprite || mQueue.size() < kPortraits)
        return;
    auto draw = [this](const Portrait& portrait) {
        mSprite->DrawFrameRotated(portrait.kind, portrait.position.x, portrait.position.y, portrait.scaleX,
                                  portrait.scaleY, 0.0f, 0.0f, 0.0f);
    };
    // The middle two are drawn first in the sprite's own colour, so the fading front portrait and
    // the incoming back one are drawn over them.
    draw(mPortraits[1]);
    draw(mPortraits[2]);
    const Corvane::Colour own = mSprite->GetColour();
    // The front one darkens as it fades out; the one at the back fades in.
    mSprite->SetColour(mFade, mFade, mFade, mFade);
    draw(mPortraits[0]);
    // The back portrait's alpha is 1 - mFade, so it fades in as the front one fades out.
    mSprite->SetColour(own.r, own.g, own.b, 1.0f - mFade);
    draw(mPortraits[3]);
    // The sprite's own colour is restored for the next frame.
    mSprite->SetColour(own);
}
