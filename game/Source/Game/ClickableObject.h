#pragma once
// The mouse side of everything on the field: a hit rectangle, whether the mouse is over the object and
// whether it was clicked, the object's type code, and the page of its panel that is selected. A click is
// taken only in the frame the button goes down, over an object the hit test found, while no window or
// screen blocks clicks.

#include <cstdint>

#include "Util/Rect.h"
#include "Util/Vector2.h"

class SaveReader;
class SaveWriter;

class ClickableObject {
public:
    ClickableObject() = default;
    virtual ~ClickableObject() = default;

    virtual void ResetHover() { mHover = -1; }
    virtual void ResetClick() { mClick = -1; }
    // Fills the object's own panel when a click is taken.
    virtual void ChangeGui() = 0;
    // The object's reaction to its panel's buttons, run each frame while it is selected.
    virtual void OnGuiEvent() = 0;
    // True, and the object hovered, when the point lies in the hit rectangle (edges included).
    virtual bool HitTest(const Corvane::Vector2& point);
    virtual bool OnClick();
    virtual void SetType(uint8_t type) { mType = type; }

    uint8_t GetType() const { return mType; }
    int32_t GetSelectState() const { return mSelectState; }
    void SetSelectState(int32_t state) { mSelectState = state; }
    // The hover state: -1 when the mouse is not over the object; objects with several parts store which.
    int32_t GetHover() const { return mHover; }
    void SetSecondField(int32_t hover) { mHover = hover; }
    int32_t GetClick() const { return mClick; }
    uint8_t GetActive() const { return mActive; }
    void SetActive(uint8_t active) { mActive = active; }

    // Moves the hit rectangle's top-left corner to the position, keeping its size.
    void SetHitRectPosition(const Corvane::Vector2& position);
    Corvane::Rect& GetHitRect() { return mHitRect; }

    // The two bytes every field object saves: the active flag, then the type code.
    void Save(SaveWriter& writer) const;
    void Load(SaveReader& reader);

protected:
    int32_t mHover = -1;
    int32_t mClick = -1;
    Corvane::Rect mHitRect;
    uint8_t mActive = 1;
    uint8_t mType = 0;
    int32_t mSelectState = 0;
};
