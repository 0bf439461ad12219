/*
 * Holds literal text or a caption key, with a font, area, colour, alignment, scale ratios and an
 * optional clip rectangle read from a layout table. Draw uses the literal text when there is any,
 * and otherwise looks the caption up in the locale strings. It draws clipped when a clip rectangle
 * is set.
 */
#include "Gui/Text.h"

#include "File/LocaleManager.h"
#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Log/ReportAssert.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"

namespace Corvane {

Text::Text() = default;

Text::Text(const std::string& fileName, const std::string& tableName)
{
    LuaScript script;
    script.LoadFile(fileName, true);
    LuaStackGuard guard(script.GetState());
    LuaObject table = script.GetGlobal(tableName);
    // A missing table is reported and leaves every field at its default.
    if (!table.IsTable()) {
        if (ReportAssert("Corvane.dll", tableName + " not found: " + fileName + " (GuiManager::CreateContainer)",
                         "Source\\Gui\\Text", 20) == ASSERT_OK)
            BreakIfDebugged();
        return;
    }
    LoadData(table);
}

Text::~Text() = default;

void Text::SetColour(float r, float g, float b, float a)
{
    SetColour(Colour(r, g, b, a));
}

void Text::SetColour(const Colour& colour)
{
    mColour = colour;
}

void Text::SetAlpha(float alpha)
{
    SetColour(mColour.r, mColour.g, mColour.b, alpha);
}

bool Text::HasClipRect() const
{
    // A NaN component counts as set.
    return mClipRect.left != 0.0f || mClipRect.top != 0.0f || mClipRect.right != 0.0f || mClipRect.bottom != 0.0f;
}

void Text::LoadData(const LuaObject& table)
{
    LuaStackGuard guard(table.GetState());

    // Font, caption, area, alignment, ratios and clip are reset first, so keys missing from a
    // later table do not keep earlier values; the colour is not reset.
    mFont = nullptr;
    LuaObject value = table.GetByName("Font");
    if (value.IsString()) {
        FontManager* fonts = _GetFontManager();
        if (fonts)
            mFont = fonts->GetFont(value.GetString());
    }

    mCaption.clear();
    value = table.GetByName("Caption");
    if (value.IsString())
        mCaption = value.GetString();

    mTextArea = Rect();
    table.GetByName("TextArea").GetNumbers4(mTextArea.left, mTextArea.top, mTextArea.right, mTextArea.bottom);

    table.GetByName("Colour").GetNumbers4(mColour.r, mColour.g, mColour.b, mColour.a);

    mAlignment = 0;
    value = table.GetByName("HAlign");
    if (value.IsString())
        mAlignment |= HAlignFlag(value.GetString());
    value = table.GetByName("VAlign");
    if (value.IsString())
        mAlignment |= VAlignFlag(value.GetString());

    auto readNumber = [&table](const char* key, float& out) {
        // An absent key or one that is not a number gives 1.
        out = 1.0f;
        LuaObject number = table.GetByName(key);
        if (number.IsNumber())
            out = number.GetNumber();
    };
    readNumber("SRatio", mSRatio);
    readNumber("HRatio", mHRatio);
    readNumber("SizeW", mSizeW);
    readNumber("SizeH", mSizeH);

    mClipRect = Rect();
    table.GetByName("ClipRect").GetNumbers4(mClipRect.left, mClipRect.top, mClipRect.right, mClipRect.bottom);
}

void Text::Draw()
{
    if (!mFont)
        return;
    const std::u16string* characters = &mText;
    // The caption is resolved again at each draw into mCaptionText.
    if (mText.empty()) {
        if (mCaption.empty())
            return;
        LocaleManager* strings = _GetLocaleManager();
        if (!strings)
            return;
        strings->GetStringForDrawing(mCaption, mCaptionText);
        characters = &mCaptionText;
    }
    // The clipped call takes no SizeW or SizeH.
    if (HasClipRect())
        mFont->DrawTextClipped(*characters, mTextArea, mClipRect, mAlignment, mColour, mSRatio, mHRatio);
    else
        mFont->DrawText(mTextArea, *characters, mAlignment, mColour, mSizeW, mSizeH, mSRatio, mHRatio);
}

} // namespace Corvane
