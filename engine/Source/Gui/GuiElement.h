#pragma once
// The base of every on-screen control: a named element with a position relative to its container, a hit
// rectangle and the mouse state machine that turns a press held over it and released over it into one
// activation on the GUI manager's queue.

#include <cstdint>
#include <string>

#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {

class NullSprite;

class GuiElement {
public:
    enum State : uint32_t {
        STATE_NONE = 0,
        STATE_PRESSED = 1,   // left button held with the cursor over the element
        STATE_ACTIVATED = 2, // momentary: released over the element after a press latched on it
        STATE_HOVER = 3,     // cursor over, button up
        STATE_OUTSIDE = 4,   // cursor elsewhere, button up, no press latched
    };

    GuiElement() = default;
    virtual ~GuiElement();

    GuiElement(const GuiElement&) = delete;
    GuiElement& operator=(const GuiElement&) = delete;

    // Absolute position = local position + the parent's absolute position.
    virtual void UpdatePos(const Vector2& parent);
    virtual void ProcessInput() {}
    // The hit test and state machine of one frame; false (and nothing changes) while disabled or hidden.
    virtual bool CheckMouse();
    // Takes the frame's typed keys, in the input pass (a text field).
    virtual void TakeKeys() {}
    virtual void Update() {}
    virtual void Draw() {}
    virtual void SetColour(const Colour&) {}
    virtual void SetAlpha(float) {}
    // Whether the element takes typed keys this frame (a text field being updated): keys the screens
    // handle themselves must leave them to it.
    virtual bool TakesTypedKeys() const { return false; }

    // As the layout wrote it: the game compares names case-sensitively.
    const std::string& GetName() const { return mName; }
    // The lower-cased layout type ("button", "text", ...), or "main" for a container of the GUI manager.
    const std::string& GetKind() const { return mKind; }
    void SetKind(const std::string& kind) { mKind = kind; }

    void SetPos(const Vector2& pos) { mPos = pos; }
    const Vector2& GetPos() const { return mPos; }
    const Vector2& GetAbsPos() const { return mAbsPos; }
    void SetVisible(bool visible) { mVisible = visible; }
    bool IsVisible() const { return mVisible; }
    void SetDisabled(bool disabled) { mDisabled = disabled; }
    bool IsDisabled() const { return mDisabled; }

    // Relative to the absolute position; empty until the element (or its owner) sets one.
    void SetHitRect(const Rect& rect) { mHitRect = rect; }
    const Rect& GetHitRect() const { return mHitRect; }
    uint32_t GetState() const { return mState; }
    bool IsMouseOver() const { return mMouseOver; }
    bool IsLatched() const { return mLatched; }
    // Forgets the mouse: not over, no press latched, state none; a press held now is not the element's.
    void ResetMouse();
    // A press held when the element was reset or last hidden began before it was there to take it: until
    // the button comes up, no press latches on it.
    bool IsWaitingForRelease() const { return mWaitForRelease; }

protected:
    // The sprite keeps its red, green and blue and takes the alpha; null is ignored.
    static void FadeSprite(NullSprite* sprite, float alpha);

    std::string mName;
    std::string mKind;
    Vector2 mAbsPos;
    Vector2 mPos;
    bool mVisible = true;
    bool mDisabled = false;
    bool mLatched = false; // a press was held over the element and not yet released
    bool mWaitForRelease = false;
    uint32_t mState = STATE_NONE;
    Rect mHitRect;
    bool mMouseOver = false;
};

} // namespace Corvane
