/*
 * Wraps one sprite that the SpriteManager builds from the layout entry, taking the sprite's
 * position as the image's local position. Draw, colour, alpha and source-rectangle calls go to
 * that sprite and do nothing without one.
 */
#include "Gui/GuiImage.h"

#include "Gui/GuiWidgetName.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

namespace Corvane {

GuiImage::GuiImage(const LuaObject& entry)
{
    ReadWidgetName(entry, "GuiImage::GuiImage", "Source\\Gui\\GuiImage", 18, mName);
    SpriteManager* sprites = _GetSpriteManager();
    // Without the manager the image still has a sprite of its own to point at, drawn as nothing.
    mSprite = sprites ? sprites->CreateSpriteFromTable(entry) : nullptr;
    if (mSprite)
        mPos = mSprite->GetPosition();
    // A disabled element makes CheckMouse return false, so the image never latches a press or
    // queues an activation.
    mDisabled = true;
}

GuiImage::~GuiImage() = default;

void GuiImage::Draw()
{
    if (mVisible && mSprite)
        mSprite->DrawAt(mAbsPos);
}

void GuiImage::SetColour(const Colour& colour)
{
    if (mSprite)
        mSprite->SetColour(colour);
}

void GuiImage::SetAlpha(float alpha)
{
    FadeSprite(mSprite, alpha);
}

void GuiImage::SetSrcRect(const Rect& rect)
{
    if (mSprite)
        mSprite->SetSrcRect(rect);
}

void GuiImage::SetSrcRect(int left, int top, int right, int bottom)
{
    if (mSprite)
        mSprite->SetSrcRect(left, top, right, bottom);
}

} // namespace Corvane
