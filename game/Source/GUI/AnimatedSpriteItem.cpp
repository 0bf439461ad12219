/*
 * Fills the picture item from an animated sprite table and advances that sprite on each update.
 */
#include "GUI/AnimatedSpriteItem.h"

#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"

using namespace Corvane;

bool AnimatedSpriteItem::Update(float dt)
{
    if (!mAnimated)
        return false;
    mAnimated->Update(dt);
    return true;
}

void AnimatedSpriteItem::LoadData(const LuaObject& data)
{
    // The one sprite serves as both the base's picture and the animation.
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        mSprite = mAnimated = sprites->CreateAnimatedSpriteFromTable(data);
}
