/*
 * Reads a slider's rectangles from its layout entry. While the slider is pressed, each Update
 * turns the mouse position into a value from 0 to 1; every Update then places the thumb and the
 * fill length from that value, and Draw only paints what Update placed. SetValue also marks the
 * value as reported, so IsValueChanged sees only changes made by dragging.
 */
#include "Gui/GuiSlider.h"

#include "App/InputManager.h"
#include "Gui/GuiWidgetParts.h"
#include "Gui/GuiWidgetName.h"
#include "Render/Sprite.h"
#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

namespace Corvane {

// NaN gives 0, so that no broken arithmetic reaches the value.
static float ClampUnit(float value)
{
    // Negatives give 0 as well: -0.2 gives 0, and 1.5 gives 1.
    if (!(value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

GuiSlider::GuiSlider(const LuaObject& entry)
{
    ReadWidgetName(entry, "GuiSlider::GuiSlider", "Source\\Gui\\GuiSlider", 22, mName);
    mImage = ReadWidgetImage(entry);
    ReadWidgetPos(entry, mPos);
    if (ReadWidgetRect(entry, "Track", mTrack))
        mHitRect = Rect(0.0f, 0.0f, mTrack.Width(), mTrack.Height());
    ReadWidgetRect(entry, "Full", mFull);
    ReadWidgetRect(entry, "Thumb", mThumb);
    {
        LuaStackGuard guard(entry.GetState());
        LuaObject horizontal = entry.GetByName("Horizontal");
        if (horizontal.IsNumber())
            mHorizontal = horizontal.GetNumber() != 0.0f;
    }
    // Places the thumb and the fill for the starting value of 0.
    Update();
}

float GuiSlider::GetTravel() const
{
    return mHorizontal ? mHitRect.Width() - mThumb.Width() : mHitRect.Height() - mThumb.Height();
}

void GuiSlider::Update()
{
    if (!mVisible)
        return;
    const float width = mHitRect.Width();
    const float height = mHitRect.Height();
    const float thumbWidth = mThumb.Width();
    const float thumbHeight = mThumb.Height();
    const float travel = GetTravel();

    // The press latched on the track holds the state until release, so the drag goes on off the track.
    if (mState == STATE_PRESSED) {
        if (const InputManager* input = InputManager::GetSingletonPtr()) {
            const Vector2 mouse = input->GetMousePos();
            // A thumb that fills the track has nowhere to go: it stays at 0.
            float value = 0.0f;
            // For example a track 200 wide with a thumb 20 wide travels 180; a mouse 110 right of
            // the slider gives (110 - 10) / 180, about 0.56.
            if (travel > 0.0f)
                value = mHorizontal ? (mouse.x - mAbsPos.x - thumbWidth / 2) / travel
                                    : (mouse.y - mAbsPos.y - thumbHeight / 2) / travel;
            mValue = ClampUnit(value);
        }
    }

    if (mHorizontal) {
        mThumbPos = Vector2(mValue * travel + mAbsPos.x, mAbsPos.y + height / 2 - thumbHeight / 2);
        // The fill reaches the thumb's middle: a value of 0.5 over a travel of 180 with a thumb of
        // 20 gives 100.
        mFillLength = travel * mValue + thumbWidth / 2;
    } else {
        mThumbPos = Vector2(mAbsPos.x + width / 2 - thumbWidth / 2, mValue * travel + mAbsPos.y);
        mFillLength = travel * mValue + thumbHeight / 2;
    }
}

void GuiSlider::Draw()
{
    if (!mVisible || !mImage)
        return;
    DrawImagePart(mImage, mTrack, mAbsPos);
    if (mHorizontal)
        DrawImagePart(mImage, Rect(mFull.left, mFull.top, mFull.left + mFillLength, mFull.bottom), mAbsPos);
    else
        DrawImagePart(mImage, Rect(mFull.left, mFull.top, mFull.right, mFull.top + mFillLength), mAbsPos);
    DrawImagePart(mImage, mThumb, mThumbPos);
}

void GuiSlider::SetAlpha(float alpha)
{
    FadeSprite(mImage, alpha);
}

void GuiSlider::SetValue(float value)
{
    mValue = ClampUnit(value);
    mReported = mValue;
    Update();
}

bool GuiSlider::IsValueChanged()
{
    // An exact comparison, so any change since the last report counts once.
    if (mValue == mReported)
        return false;
    mReported = mValue;
    return true;
}

} // namespace Corvane
