#pragma once
// A one-line text link placed by its owner, outside the layouts: wide text drawn from the top-left of its
// rectangle with an engine font, in one of three colours by the mouse (normal, hover, pressed), optionally
// underlined, and reporting a click: a press held and released inside the rectangle. The owner calls it
// directly each frame; the visible flag is only kept for the owner.

#include <cstdint>
#include <string>

#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/SafeVector.h"

namespace Corvane {
class Font;
}

class TextLabel {
public:
    enum State : int32_t { kNormal = 0, kHover = 1, kPressed = 2 };

    TextLabel();
    virtual ~TextLabel();

    void SetRect(const Corvane::Rect& rect) { mRect = rect; }
    const Corvane::Rect& GetRect() const { return mRect; }
    // Not owned: the font manager's.
    void SetFont(Corvane::Font* font) { mFont = font; }
    Corvane::Font* GetFont() const { return mFont; }
    void SetText(const std::u16string& text) { mText = text; }
    std::u16string GetText() const { return mText; }

    // The three colours; a list shorter than three grows to three first.
    void SetColours(const Corvane::Colour& normal, const Corvane::Colour& hover, const Corvane::Colour& pressed);
    // The colour of the current state.
    const Corvane::Colour& GetCurrentColour() const;
    size_t GetColourCount() const { return mColours.size(); }
    int32_t GetState() const { return mState; }

    void SetVisible(bool visible) { mVisible = visible ? 1 : 0; }
    bool IsVisible() const { return mVisible != 0; }

    void SetSizeW(float value) { mSizeW = value; }
    float GetSizeW() const { return mSizeW; }
    void SetSizeH(float value) { mSizeH = value; }
    float GetSizeH() const { return mSizeH; }
    void SetSRatio(float value) { mSRatio = value; }
    float GetSRatio() const { return mSRatio; }
    void SetHRatio(float value) { mHRatio = value; }
    float GetHRatio() const { return mHRatio; }
    // Screen units from the rectangle's left; 0 draws no line.
    void SetUnderline(uint32_t length) { mUnderline = length; }
    uint32_t GetUnderline() const { return mUnderline; }

    // The state from the mouse: outside the rectangle (edges inside) normal, inside hover, inside with
    // the left button held pressed.
    void UpdateState();
    // Once a frame: true when the button was held inside last time and is released inside now. Where the
    // press began is not remembered, so a press dragged in and released inside counts.
    bool CheckClick();
    // The text from the rectangle's top-left in the current colour, and the underline along its bottom.
    void Draw();

private:
    Corvane::Rect mRect;
    Corvane::Font* mFont = nullptr;
    std::u16string mText;
    Corvane::SafeVector<Corvane::Colour> mColours;
    int32_t mState = kNormal;
    float mSizeW = 1.0f;
    float mSizeH = 1.0f;
    float mSRatio = 1.0f;
    float mHRatio = 1.0f;
    uint32_t mUnderline = 0;
    uint8_t mVisible = 1;
};
