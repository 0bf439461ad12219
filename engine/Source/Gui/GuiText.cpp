/*
 * Reads its name and the Text keys from the layout entry and keeps the text area relative to the
 * element. Update adds the element's absolute position, so the Text draws in its place on screen.
 */
#include "Gui/GuiText.h"

#include "Gui/GuiWidgetName.h"

namespace Corvane {

GuiText::GuiText(const LuaObject& entry)
{
    ReadWidgetName(entry, "GuiText::GuiText", "Source\\Gui\\GuiText", 16, mName);
    LoadData(entry);
    // The area just read is relative; Update makes it absolute.
    mRelativeArea = GetTextArea();
}

GuiText::~GuiText() = default;

void GuiText::Update()
{
    Text::SetTextArea(Rect(mRelativeArea.left + mAbsPos.x, mRelativeArea.top + mAbsPos.y,
                           mRelativeArea.right + mAbsPos.x, mRelativeArea.bottom + mAbsPos.y));
}

void GuiText::Draw()
{
    if (mVisible)
        Text::Draw();
}

void GuiText::SetColour(const Colour& colour)
{
    Text::SetColour(colour);
}

void GuiText::SetAlpha(float alpha)
{
    Text::SetAlpha(alpha);
}

void GuiText::SetTextArea(const Rect& area)
{
    mRelativeArea = area;
    Update();
}

} // namespace Corvane
