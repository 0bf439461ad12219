/*
 * Holds a one-line link's rectangle, font, text, visibility and three colours, and tracks the
 * mouse into a normal, hover or pressed state. UpdateState sets the state from the mouse on each
 * call. CheckClick compares the new state with the one before, so calling UpdateState first in the
 * same frame would hide a click.
 */
#pragma once
// Stand-in for the one-line text link: its rectangle, font, text, three colours by the mouse and a click
// (held and released inside). Drawing is left to the owner here.

#include <cstdint>
#include <string>

#include "App/InputManager.h"
#include "Util/Colour.h"
#include "Util/Rect.h"

namespace Corvane {
class Font;
}

class TextLabel {
public:
    // The values index mColours in the order SetColours takes them.
    enum State : int32_t { kNormal = 0, kHover = 1, kPressed = 2 };

    void SetRect(const Corvane::Rect& rect) { mRect = rect; }
    const Corvane::Rect& GetRect() const { return mRect; }
    void SetFont(Corvane::Font* font) { mFont = font; }
    Corvane::Font* GetFont() const { return mFont; }
    void SetText(const std::u16string& text) { mText = text; }
    std::u16string GetText() const { return mText; }
    void SetColours(const Corvane::Colour& normal, const Corvane::Colour& hover, const Corvane::Colour& pressed)
    {
        mColours[0] = normal, mColours[1] = hover, mColours[2] = pressed;
    }
    const Corvane::Colour& GetCurrentColour() const { return mColours[mState]; }
    int32_t GetState() const { return mState; }
    void SetVisible(bool visible) { mVisible = visible ? 1 : 0; }
    bool IsVisible() const { return mVisible != 0; }
    void UpdateState()
    {
        const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
        // Without an input manager the mouse is placed far off screen, so the state falls back to
        // normal.
        const Corvane::Vector2 mouse = input ? input->GetMousePos() : Corvane::Vector2(-1e9f, -1e9f);
        if (!mRect.Contains(mouse.x, mouse.y))
            mState = kNormal;
        else
            mState = input->IsMouseDown() ? kPressed : kHover;
    }
    bool CheckClick()
    {
        const bool wasPressed = mState == kPressed;
        UpdateState();
        // A press followed by a frame inside the rectangle without the button down is a click;
        // leaving the rectangle while pressed resets the state to normal and cancels it.
        return wasPressed && mState == kHover;
    }

private:
    Corvane::Rect mRect;
    Corvane::Font* mFont = nullptr;
    std::u16string mText;
    Corvane::Colour mColours[3];
    int32_t mState = kNormal;
    uint8_t mVisible = 1;
};
