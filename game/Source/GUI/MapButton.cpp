/*
 * Loads a map button's type and place from a script table, then each frame turns the mouse into
 * idle, hover, pressed or clicked. Each button gets a serial id from a static counter, and
 * gPressedButtonId records which id holds the current press, so a press begun on one button can
 * only ever click that button.
 */
#include "GUI/MapButton.h"

#include <cmath>

#include "App/InputManager.h"
#include "Script/LuaObject.h"

uint32_t MapButton::sNextId = 0;

MapButton::MapButton() : mId(sNextId++) {}

void MapButton::Load(const Corvane::LuaObject& table)
{
    if (!table.IsTable())
        return;
    const Corvane::LuaObject type = table.GetByName("Type");
    if (type.IsNumber()) {
        const float number = type.GetNumber();
        // NaN, infinity, zero and negatives give 0; anything else is truncated and capped at 1e6,
        // e.g. 3.7 gives type 3.
        mType = std::isfinite(number) && number > 0.0f ? uint32_t(std::fmin(number, 1.0e6f)) : 0;
    }
    float x = 0.0f, y = 0.0f;
    if (table.GetByName("Pos").GetNumbers2(x, y))
        mPos = Corvane::Vector2(x, y);
}

Corvane::Rect MapButton::GetHitRect() const
{
    // The hit area is offset from the position, e.g. Pos (100, 200) gives (105, 210)–(130, 240).
    return Corvane::Rect(mPos.x + 5.0f, mPos.y + 10.0f, mPos.x + 30.0f, mPos.y + 40.0f);
}

uint32_t MapButton::UpdateMouse(float, uint8_t blocked)
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    // Without an input manager the mouse is off screen and up, so the button goes idle and drops
    // any press it held.
    const Corvane::Vector2 mouse = input ? input->GetMousePos() : Corvane::Vector2(-1.0f, -1.0f);
    const bool down = input && input->IsMouseDown();
    // A blocked button (a window is open) is as if the mouse were elsewhere: it neither lights up nor clicks.
    if (!blocked && GetHitRect().Contains(mouse.x, mouse.y)) {
        if (!down) {
            // Clearing the owner makes the click last one frame; on the next frame the button
            // reads hover.
            if (gPressedButtonId == mId) {
                mMouseState = kClicked;
                gPressedButtonId = kNoButton;
            } else {
                mMouseState = kHover;
            }
        } else if (gPressedButtonId == kNoButton) {
            // The state is left as it was for this frame, and the button reads pressed from the
            // next frame on.
            gPressedButtonId = mId;
        } else if (gPressedButtonId == mId) {
            mMouseState = kPressed;
        } else {
            mMouseState = kIdle;
        }
    } else {
        // A release outside drops the claim, so moving back over the button later does not click
        // it.
        if (!down && gPressedButtonId == mId)
            gPressedButtonId = kNoButton;
        mMouseState = kIdle;
    }
    return mMouseState;
}
