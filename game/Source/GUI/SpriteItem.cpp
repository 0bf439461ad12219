/*
 * Shows one sprite as a page item: LoadData builds the sprite from a Lua table through the sprite
 * manager, and drawing and colour are passed to it; with no sprite they do nothing or return a
 * default Colour.
 */
#include "GUI/SpriteItem.h"

#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

using namespace Corvane;

bool SpriteItem::Update(float)
{
    return true;
}

void SpriteItem::Draw(const Rect& clip)
{
    if (mSprite)
        mSprite->DrawClip(clip, GetPosition().x, GetPosition().y);
}

Colour SpriteItem::GetColour() const
{
    return mSprite ? mSprite->GetColour() : Colour();
}

void SpriteItem::SetColour(const Colour& colour)
{
    if (mSprite)
        mSprite->SetColour(colour);
}

void SpriteItem::LoadData(const LuaObject& data)
{
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        mSprite = sprites->CreateSpriteFromTable(data);
}
