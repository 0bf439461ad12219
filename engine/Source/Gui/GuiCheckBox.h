#pragma once
// A check box of a layout ("Type" "checkbox"): one image shown through its checked or unchecked source
// rectangle. It flips at the moment of a press over it; the release over it queues it as activated, when
// the game reads IsChecked.

#include "Gui/GuiElement.h"

namespace Corvane {

class LuaObject;
class Sprite;

class GuiCheckBox : public GuiElement {
public:
    // Reads "Name" (required: a fatal check without it), "Image", "Pos", "Checked" and "Unchecked".
    explicit GuiCheckBox(const LuaObject& entry);
    ~GuiCheckBox() override;

    // Flips once per press, while the mouse is over the box.
    void Update() override;
    // Hidden, it draws nothing, like every other element: a hidden box takes no clicks, and one drawn would
    // be a box on screen that cannot be ticked.
    void Draw() override;
    void SetColour(const Colour& colour) override;
    void SetAlpha(float alpha) override;

    bool IsChecked() const { return mChecked; }
    void SetChecked(bool checked) { mChecked = checked; }

    Sprite* GetImage() const { return mImage; }
    const Rect& GetCheckedRect() const { return mCheckedRect; }
    const Rect& GetUncheckedRect() const { return mUncheckedRect; }

private:
    Sprite* mImage = nullptr; // owned by the SpriteManager
    Rect mCheckedRect;
    Rect mUncheckedRect;
    bool mFlipLatch = false; // set by the press that flipped the box, until the mouse is over it unpressed
    bool mChecked = false;
};

} // namespace Corvane
