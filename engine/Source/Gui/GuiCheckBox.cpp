/*
 * Builds a check box from its layout entry. Update turns the base element's press state into one
 * flip per press, and Draw picks the checked or unchecked source rectangle from that flag.
 */
#include "Gui/GuiCheckBox.h"

#include "Gui/GuiWidgetName.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

namespace Corvane {

GuiCheckBox::GuiCheckBox(const LuaObject& entry)
{
    ReadWidgetName(entry, "GuiCheckBox::GuiCheckBox", "Source\\Gui\\GuiCheckBox", 20, mName);
    LuaStackGuard guard(entry.GetState());
    LuaObject image = entry.GetByName("Image");
    if (image.IsString()) {
        if (SpriteManager* sprites = _GetSpriteManager())
            mImage = sprites->CreateSprite(image.GetString());
    }
    entry.GetByName("Pos").GetNumbers2(mPos.x, mPos.y);
    Rect& c = mCheckedRect;
    if (entry.GetByName("Checked").GetNumbers4(c.left, c.top, c.right, c.bottom))
        mHitRect = Rect(0, 0, c.right - c.left, c.bottom - c.top);
    Rect& u = mUncheckedRect;
    // Unchecked is read last, so when both keys are present its size sets the hit rect.
    if (entry.GetByName("Unchecked").GetNumbers4(u.left, u.top, u.right, u.bottom))
        mHitRect = Rect(0, 0, u.right - u.left, u.bottom - u.top);
}

GuiCheckBox::~GuiCheckBox() = default;

void GuiCheckBox::Update()
{
    if (!mMouseOver)
        return;
    if (mState == STATE_PRESSED) {
        // The latch stays set while the press is held, so one press flips the box once however
        // many frames it lasts. It clears only on an unpressed frame over the box.
        if (!mFlipLatch) {
            mFlipLatch = true;
            mChecked = !mChecked;
        }
    } else {
        mFlipLatch = false;
    }
}

void GuiCheckBox::Draw()
{
    if (!mVisible || !mImage)
        return;
    mImage->SetSrcRect(mChecked ? mCheckedRect : mUncheckedRect);
    mImage->DrawAt(mAbsPos);
}

void GuiCheckBox::SetColour(const Colour& colour)
{
    if (mImage)
        mImage->SetColour(colour);
}

void GuiCheckBox::SetAlpha(float alpha)
{
    FadeSprite(mImage, alpha);
}

} // namespace Corvane
