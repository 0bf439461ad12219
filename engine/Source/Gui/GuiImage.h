#pragma once
// A picture of a layout ("Type" "image"): one sprite read from the element's own table, drawn at the
// element's place; it never takes the mouse.

#include "Gui/GuiElement.h"

namespace Corvane {

class LuaObject;
class Sprite;

class GuiImage : public GuiElement {
public:
    // Reads "Name" (required: a fatal check without it) and the sprite keys; the sprite's own "Pos" is the
    // element's local position.
    explicit GuiImage(const LuaObject& entry);
    ~GuiImage() override;

    // Never hit: an image is never hovered, pressed or activated.
    bool CheckMouse() override { return false; }
    void Draw() override;
    void SetColour(const Colour& colour) override;
    void SetAlpha(float alpha) override;

    Sprite* GetSprite() const { return mSprite; }
    // Whole pixels: each value truncated.
    void SetSrcRect(const Rect& rect);
    void SetSrcRect(int left, int top, int right, int bottom);

private:
    Sprite* mSprite = nullptr; // owned by the SpriteManager
};

} // namespace Corvane
