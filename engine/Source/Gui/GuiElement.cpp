#include "Gui/GuiElement.h"

#include "App/InputManager.h"
#include "Gui/GuiManager.h"
#include "Render/NullSprite.h"

namespace Corvane {

GuiElement::~GuiElement()
{
    // An element that goes while it is the front activation must not be read after it.
    if (GuiManager* gui = GuiManager::GetSingletonPtr())
        gui->Forget(this);
}

void GuiElement::FadeSprite(NullSprite* sprite, float alpha)
{
    if (!sprite)
        return;
    const Colour colour = sprite->GetColour();
    sprite->SetColour(colour.r, colour.g, colour.b, alpha);
}

void GuiElement::UpdatePos(const Vector2& parent)
{
    mAbsPos = mPos + parent;
}

namespace {

bool MouseHeld()
{
    const InputManager* input = InputManager::GetSingletonPtr();
    return input && input->IsMouseDown();
}

} // namespace

void GuiElement::ResetMouse()
{
    mMouseOver = false;
    mLatched = false;
    mState = STATE_NONE;
    // A window opened while the button is down (a level ending under a held press) must not take the
    // release of that press as a click on whatever slid under the pointer.
    mWaitForRelease = MouseHeld();
}

bool GuiElement::CheckMouse()
{
    if (mDisabled || !mVisible) {
        mWaitForRelease = MouseHeld();
        return false;
    }
    const InputManager* input = InputManager::GetSingletonPtr();
    if (!input)
        return false;

    const Vector2 mouse = input->GetMousePos();
    const bool held = input->IsMouseDown();
    if (!held)
        mWaitForRelease = false;
    const Rect area(mHitRect.left + mAbsPos.x, mHitRect.top + mAbsPos.y, mHitRect.right + mAbsPos.x,
                    mHitRect.bottom + mAbsPos.y);
    mMouseOver = area.Contains(mouse.x, mouse.y);

    if (mMouseOver) {
        mState = STATE_HOVER;
        // A press that began elsewhere while the element was there, dragged onto it, latches too.
        if (held && !mWaitForRelease) {
            mLatched = true;
            mState = STATE_PRESSED;
        }
    }
    if (!held) {
        if (mMouseOver && mLatched)
            mState = STATE_ACTIVATED;
        else if (!mMouseOver)
            mState = mLatched ? STATE_NONE : STATE_OUTSIDE;
        mLatched = false;
    }
    if (mState == STATE_ACTIVATED) {
        if (GuiManager* gui = GuiManager::GetSingletonPtr())
            gui->SetMessages(this);
        mState = STATE_NONE;
    }
    return true;
}

} // namespace Corvane
