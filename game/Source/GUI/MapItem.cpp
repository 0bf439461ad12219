/*
 * Reads a scenery item's effect and placement from a script table and runs its timed show or hide
 * transition. SetShown and Toggle restart the elapsed time, Update advances it and ends the
 * transition at mTimeEffect, and GetColour and Draw derive the blink alpha, fade alpha or wipe
 * clip from it. Update must run every frame, or a transition never ends.
 */
#include "GUI/MapItem.h"

#include <cmath>

#include "Render/AnimatedSprite.h"
#include "Script/LuaObject.h"
#include "Util/ReadTableU16.h"

void MapItem::Load(const Corvane::LuaObject& table)
{
    if (!table.IsTable())
        return;
    ReadTableU16(table, "Effect", mEffect);
    ReadTableU16(table, "AddFunctional", mAddFunctional);
    const Corvane::LuaObject time = table.GetByName("TimeEffect");
    // A transition of no length (or of none at all) would divide by zero in the effects.
    if (time.IsNumber() && std::isfinite(time.GetNumber()) && time.GetNumber() > 0.0f)
        mTimeEffect = time.GetNumber();
    float x = 0.0f, y = 0.0f;
    if (table.GetByName("Pos").GetNumbers2(x, y))
        mPos = Corvane::Vector2(x, y);
    const Corvane::LuaObject draw = table.GetByName("Draw");
    if (draw.IsNumber())
        mShown = draw.GetNumber() > 0.0f ? 1 : 0;
    const Corvane::LuaObject z = table.GetByName("Z");
    if (z.IsNumber())
        mZ = z.GetNumber();
}

void MapItem::SetShown(uint8_t on)
{
    mShown = on ? 1 : 0;
    mInTransition = mShown;
    // A later show starts from zero even if the previous transition was cut short.
    mElapsed = 0.0f;
}

void MapItem::Toggle()
{
    mShown = !mShown;
    mInTransition = !mInTransition;
    mElapsed = 0.0f;
}

void MapItem::Update(float dt)
{
    if (!mInTransition)
        return;
    mElapsed += dt;
    if (mElapsed > mTimeEffect) {
        // The clamp lets the fade finish exactly at 0 or 1 and the wipe at the full height.
        mElapsed = mTimeEffect;
        mInTransition = 0;
    }
}

Corvane::Colour MapItem::GetColour() const
{
    float alpha = 1.0f;
    if (mEffect == kBlink && mInTransition) {
        // Blinking runs through |sin(8t)|, so the item goes from fully visible to invisible and
        // back every π/8 s (about 0.39 s). At rest it stays opaque.
        alpha = std::fabs(std::sin(8.0f * mElapsed));
    } else if (mEffect == kFade) {
        if (mInTransition) {
            // out is the fraction of time left. For example, with mTimeEffect 2 and mElapsed 0.5,
            // out is 0.75, so an item that is appearing has alpha 0.25 and one that is going has
            // alpha 0.75.
            const float out = (mTimeEffect - mElapsed) / mTimeEffect;
            alpha = mShown ? 1.0f - out : out;
        }
    }
    return Corvane::Colour(1.0f, 1.0f, 1.0f, alpha);
}

Corvane::Colour MapItem::Draw(Corvane::AnimatedSprite& icons) const
{
    const Corvane::Colour colour = GetColour();
    icons.SetColour(colour);
    // The position is truncated to whole pixels for both the plain and the clipped draw.
    const int x = int(mPos.x);
    const int y = int(mPos.y);
    if (mEffect == kWipe) {
        const Corvane::Rect frame = icons.GetFrameRect(mIndex);
        const float w = frame.right - frame.left;
        const float h = frame.bottom - frame.top;
        // The picture is wiped away from the top: whole at the start, gone at the end. The content wipes
        // only items that go.
        const float top = float(y) + h * mElapsed / mTimeEffect;
        icons.DrawFrameClipped(mIndex, Corvane::Rect(float(x), top, float(x) + w, float(y) + h), float(x), float(y));
    } else {
        icons.DrawFrame(mIndex, x, y);
    }
    return colour;
}
