/*
 * Draws a backdrop as one sprite tinted in the backdrop's colour and stretched over the area above
 * the panel. Load creates the sprite, Draw needs it, and the destructor hands it back to the
 * sprite manager.
 */
#include "Game/StandBackdrop.h"

#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

namespace {
// The playing area above the panel.
constexpr int kWidth = 1024, kHeight = 678;
} // namespace

StandBackdrop::~StandBackdrop()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        sprites->DeleteSprite(mPicture);
}

void StandBackdrop::Load()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        mPicture = sprites->CreateSprite("empty");
        mPicture->SetColour(mColour);
    }
}

void StandBackdrop::Draw()
{
    if (mPicture)
        mPicture->DrawStretched(0, 0, kWidth, kHeight);
}
