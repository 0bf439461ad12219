/*
 * Draws a loaded text block offset by the item's position. The stored area stays relative to the
 * item: it is shifted for each draw and restored afterwards, so repeated draws never stack
 * offsets.
 */
#include "GUI/TextItem.h"

#include "Gui/Text.h"
#include "Log/LogManager.h"

using namespace Corvane;

TextItem::TextItem() = default;
TextItem::~TextItem() = default;

bool TextItem::Update(float)
{
    return true;
}

void TextItem::Draw(const Rect& clip)
{
    if (!mText)
        return;
    const Vector2& at = GetPosition();
    mText->SetTextArea(Rect(mArea.left + at.x, mArea.top + at.y, mArea.right + at.x, mArea.bottom + at.y));
    mText->SetClipRect(clip);
    mText->Draw();
    // Without this restore, the next draw would add the position to an already shifted area.
    mText->SetTextArea(mArea);
}

Colour TextItem::GetColour() const
{
    return mText ? mText->GetColour() : Colour();
}

void TextItem::SetColour(const Colour& colour)
{
    if (mText)
        mText->SetColour(colour);
}

void TextItem::LoadData(const LuaObject& data)
{
    if (mText)
        LogWrite(" ! ДВА РАЗА ВЫЗОВ new в void TextItem::LoadData(LuaObject &obj)");
    mText = std::make_unique<Text>();
    mText->LoadData(data);
    mArea = mText->GetTextArea();
}
