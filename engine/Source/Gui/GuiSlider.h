#pragma once
// A slider of a layout ("Type" "slider"), also the scroll bar of a list: a value from 0 to 1 shown as a
// track, a filled part up to the thumb's middle and a thumb, all cut from one image. The thumb follows the
// mouse while the left button is held after a press on the track.

#include "Gui/GuiElement.h"

namespace Corvane {

class LuaObject;
class Sprite;

class GuiSlider : public GuiElement {
public:
    // Reads "Name" (required: a fatal check without it), "Image", "Pos", "Track", "Full", "Thumb" and
    // "Horizontal"; the value starts at 0.
    explicit GuiSlider(const LuaObject& entry);

    // Follows the mouse while pressed, then places the thumb and the filled part.
    void Update() override;
    void Draw() override;
    // The image keeps its red, green and blue.
    void SetAlpha(float alpha) override;

    // Clamped to 0..1 (NaN gives 0) and taken as reported: IsValueChanged does not see it.
    void SetValue(float value);
    float GetValue() const { return mValue; }
    // True once for each change the user made, to whichever caller asks first.
    bool IsValueChanged();

    bool IsHorizontal() const { return mHorizontal; }
    // Top-left corner of the thumb, in back-buffer pixels.
    const Vector2& GetThumbPos() const { return mThumbPos; }
    // How much of the full rectangle shows, in pixels along the slider.
    float GetFillLength() const { return mFillLength; }

private:
    // The length the thumb can travel: the track's minus the thumb's along the slider.
    float GetTravel() const;

    Sprite* mImage = nullptr; // owned by the SpriteManager
    Rect mTrack;
    Rect mFull;
    Rect mThumb;
    float mFillLength = 0.0f;
    Vector2 mThumbPos;
    float mValue = 0.0f;
    float mReported = 0.0f;
    bool mHorizontal = true;
};

} // namespace Corvane
