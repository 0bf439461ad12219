#include "Gui/Font.h"

#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"

namespace Corvane {

Font::Font() = default;

Font::~Font() = default;

void Font::Load(const std::string& fileName)
{
    // LuaScript reads a missing file as an empty script, which would look like a broken font below; a
    // missing font is only logged and stays empty.
    {
        FileData probe;
        FileSysManager* files = _GetFileSysManager();
        if (!files || !files->FindFileData(fileName, "rb", probe)) {
            LogWrite("File not load: %s", fileName.c_str());
            return;
        }
    }

    LuaScript script;
    script.LoadFile(fileName);
    LuaStackGuard guard(script.GetState());

    LuaObject image = script.GetGlobal("Image");
    if (!image.IsString()) {
        CORVANE_CHECK(false, "wrong file (Image)");
        return;
    }
    mImageName = image.GetString();

    LuaObject charList = script.GetGlobal("CharList");
    if (!charList.IsTable()) {
        CORVANE_CHECK(false, "wrong file");
        return;
    }

    std::vector<Glyph> records;
    script.PushNil();
    while (script.Next(charList.GetIndex())) {
        LuaObject value(script.GetState(), script.GetTop());
        Glyph glyph;
        float code = 0.0f;
        if (value.GetNumbers5(code, glyph.x, glyph.y, glyph.w, glyph.h)) {
            // Codes without a slot (0xFFFF and beyond, negatives, NaN) are dropped here so that no record
            // is ever written outside the table.
            if (code > -1.0f && code < float(kSlotCount)) {
                glyph.code = int32_t(code);
                records.push_back(glyph);
            } else {
                LogWrite("Font %s: glyph code %g has no slot", fileName.c_str(), double(code));
            }
        }
        script.Pop();
    }
    if (records.empty())
        return;

    mGlyphs = std::make_unique<Glyph[]>(kSlotCount);
    for (const Glyph& glyph : records) {
        mGlyphs[size_t(glyph.code)] = glyph;
        mLineHeight = glyph.h;
    }
    mSlotCount = kSlotCount;
}

Vector2 Font::GetTextSize(std::u16string_view text, float sx, float sy, float rx, float ry) const
{
    float width = 0.0f;
    const Glyph* last = nullptr;
    for (char16_t c : text) {
        if (c == kNewline)
            continue;
        const Glyph* glyph = GetGlyph(c);
        if (!glyph)
            continue;
        width += glyph->w * rx * sx;
        last = glyph;
    }
    if (!last)
        return Vector2(0.0f, 0.0f);
    return Vector2(width, last->h * ry * sy);
}

std::span<const std::u16string> Font::WrapLines(std::u16string_view text, float limit, float sRatio, float hRatio,
                                                float sizeW, float sizeH)
{
    static constexpr char16_t kSpace[] = {u' '};
    const float spaceWidth = GetTextSize(std::u16string_view(kSpace, 1), sRatio, hRatio, sizeW, sizeH).x;
    mLineCount = 0;
    float lineWidth = 0.0f;
    auto currentLine = [this]() -> std::u16string& {
        if (mLineCount == mLines.size())
            mLines.emplace_back();
        return mLines[mLineCount];
    };
    currentLine().clear();

    // A word is taken with one space after it; a newline is a token of its own that only ends a line
    // holding something, so consecutive newlines give no blank line. Nothing between two separators
    // (doubled spaces, a newline after a space) makes no token.
    auto addToken = [&](std::u16string_view word, bool newline) {
        float width = 0.0f;
        if (!newline)
            width = GetTextSize(word, sRatio, hRatio, sizeW, sizeH).x + spaceWidth;
        std::u16string* line = &currentLine();
        if (!line->empty() && (newline || lineWidth + width >= limit)) {
            ++mLineCount;
            lineWidth = 0.0f;
            line = &currentLine();
            line->clear();
        }
        if (newline)
            return;
        line->append(word);
        line->push_back(u' ');
        lineWidth += width;
    };

    size_t position = 0;
    while (position < text.size()) {
        size_t separator = position;
        while (separator < text.size() && text[separator] != u' ' && text[separator] != kNewline)
            ++separator;
        if (separator > position)
            addToken(text.substr(position, separator - position), false);
        if (separator < text.size() && text[separator] == kNewline)
            addToken(std::u16string_view(), true);
        position = separator + 1;
    }
    if (!currentLine().empty())
        ++mLineCount;
    return std::span<const std::u16string>(mLines.data(), mLineCount);
}

} // namespace Corvane
