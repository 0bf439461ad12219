#pragma once
// A text label of a layout ("Type" "text"): an element that is at the same time a Text, placed by its
// "TextArea" relative to its container.

#include "Gui/GuiElement.h"
#include "Gui/Text.h"

namespace Corvane {

class LuaObject;

class GuiText : public GuiElement, public Text {
public:
    // Reads "Name" (required: a fatal check without it) and every key of a Text; "Pos" is not read.
    explicit GuiText(const LuaObject& entry);
    ~GuiText() override;

    // Moves the text area by the element's absolute position; runs every frame, hidden or not.
    void Update() override;
    void Draw() override;
    // Serves the element's colour and the Text's, so that both forms keep one colour.
    void SetColour(const Colour& colour) override;
    using Text::SetColour;
    void SetAlpha(float alpha) override;

    // The area relative to the element; takes effect at once.
    void SetTextArea(const Rect& area);
    const Rect& GetRelativeTextArea() const { return mRelativeArea; }

private:
    Rect mRelativeArea;
};

} // namespace Corvane
