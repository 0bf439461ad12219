#pragma once
// A level's button on the level map: its picture set, place and state, and the hover, press and click it
// works out each frame. One press belongs to at most one button, through gPressedButtonId.

#include <cstdint>

#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class LuaObject;
}

// The id of the button holding the mouse press, kNoButton for none.
inline constexpr uint32_t kNoButton = 0xFFFFFFFF;
inline uint32_t gPressedButtonId = kNoButton;

class MapButton {
public:
    enum MouseState : uint32_t { kIdle = 0, kHover = 1, kPressed = 2, kClicked = 3 };
    // What the button shows; its picture is frame type x 6 + state of the button pictures.
    enum MapButtonState : uint32_t { Locked = 0, Open = 1, Passed = 2, Gold = 3, Silver = 4, NeedsUpgrades = 5 };
    static constexpr uint32_t kStates = 6;

    // Takes the next serial of the program.
    MapButton();
    virtual ~MapButton() = default;

    // "Type" and "Pos"; a missing or mistyped key keeps its default.
    virtual void Load(const Corvane::LuaObject& table);
    // A click is a press and a release inside the same button; a blocked button
    // neither lights up nor clicks.
    uint32_t UpdateMouse(float dt, uint8_t blocked);
    // Where the mouse counts as over the button.
    Corvane::Rect GetHitRect() const;

    uint32_t GetId() const { return mId; }
    uint8_t IsVisible() const { return mVisible; }
    uint32_t GetType() const { return mType; }
    const Corvane::Vector2& GetPos() const { return mPos; }
    uint32_t GetState() const { return mState; }
    void SetState(uint32_t state) { mState = state; }
    uint32_t GetMouseState() const { return mMouseState; }

private:
    static uint32_t sNextId;

    uint32_t mId = 0;
    uint8_t mVisible = 1;
    uint32_t mType = 0;
    Corvane::Vector2 mPos;
    uint32_t mState = 0;
    uint32_t mMouseState = kIdle;
};
