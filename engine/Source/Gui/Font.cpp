/*
 * Draws text from a glyph sheet. Load reads a Lua font description that names the sheet picture
 * and lists each glyph's code and rectangle, and fills a table of slots indexed by code. Every
 * drawing call first passes BeginDraw, which caches the renderer and colour. Each glyph is then
 * drawn as one quad: SetSource sets its texture coordinates from the glyph rectangle, and DrawQuad
 * sets its corners on screen. GetTextSize measures a run with the same factors the drawing calls
 * step by. WrapLines splits text into lines held in storage reused between calls.
 */
#include "Gui/Font.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Gui/Alignment.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Render/RenderSystem.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Util/Clip.h"

namespace Corvane {

// Truncation toward zero; positions and sizes from data are clamped to the int range first, where a plain
// conversion would be undefined.
static int Trunc(float value)
{
    // 2147483520 is the largest float below 2^31, so every value that passes converts to a defined
    // int. NaN gives 0 and minus infinity the lower bound. Example: -1.7 gives -1, and 3e9 gives
    // 2147483520.
    if (!(value > -2147483520.0f))
        return value != value ? 0 : -2147483520;
    if (value > 2147483520.0f)
        return 2147483520;
    return int(value);
}

// As a stop position it is never passed, so the run draws to its end.
static constexpr float kNoStop = std::numeric_limits<float>::infinity();

Font::Font()
{
    mQuad.Allocate(4);
    mQuad.mFilter = RenderData::FILTER_LINEAR;
    mQuad.mAddressMode = RenderData::ADDRESS_WRAP;
    mQuad.mBlendMode = RenderData::BLEND_ALPHA;
    for (uint32_t i = 0; i < 4; ++i)
        mQuad.mVertexData[i].z = 0.5f;
}

Font::~Font()
{
    if (mTexture) {
        if (TextureManager* textures = TextureManager::GetSingletonPtr())
            textures->UnloadTexture(mTexture);
    }
}

void Font::Load(const std::string& fileName)
{
    // LuaScript reads a missing file as an empty script, which would look like a broken font below; a
    // missing font is only logged and stays empty.
    {
        // The probe's copy is freed at the end of this scope; it only proves the file is there.
        FileData probe;
        FileSysManager* files = _GetFileSysManager();
        if (!files || !files->FindFileData(fileName, "rb", probe)) {
            LogFileFault(fileName, "File not load: " + fileName);
            return;
        }
    }

    LuaScript script;
    script.LoadFile(fileName);
    LuaStackGuard guard(script.GetState());

    LuaObject image = script.GetGlobal("Image");
    if (!image.IsString()) {
        LogError("Font %s is damaged: no picture named (Image)", fileName.c_str());
        return;
    }
    mImageName = image.GetString();
    // The name empty asks for no texture: the glyph table is still read, but the quad has no
    // texture.
    if (mImageName != "empty") {
        TextureManager* textures = _GetTextureManager();
        mTexture = textures ? textures->GetTexture(mImageName) : nullptr;
        if (mTexture) {
            // Whole pixels, as the sheet's size in the data is.
            mImageWidth = float(uint16_t(std::clamp(mTexture->GetWidth(), 1.0f, 65535.0f)));
            mImageHeight = float(uint16_t(std::clamp(mTexture->GetHeight(), 1.0f, 65535.0f)));
        } else {
            LogWrite("Font %s: image is NULL %s", fileName.c_str(), mImageName.c_str());
        }
    }
    mQuad.mTexture = mTexture;

    LuaObject charList = script.GetGlobal("CharList");
    if (!charList.IsTable()) {
        LogError("Font %s is damaged: no glyph list (CharList)", fileName.c_str());
        return;
    }

    std::vector<Glyph> records;
    script.PushNil();
    // The key left on the stack top is what Next steps from; Pop removes only the value and leaves
    // the key for the next step.
    while (script.Next(charList.GetIndex())) {
        LuaObject value(script.GetState(), script.GetTop());
        Glyph glyph;
        float code = 0.0f;
        // An entry for which GetNumbers5 gives false is skipped without a message.
        if (value.GetNumbers5(code, glyph.x, glyph.y, glyph.w, glyph.h)) {
            // Codes without a slot (0xFFFF and beyond, negatives, NaN) are dropped here so that no record
            // is ever written outside the table.
            if (code > -1.0f && code < float(kSlotCount)) {
                // Truncation puts codes between -1 and 0 in slot 0, and 65.7 in slot 65.
                glyph.code = int32_t(code);
                records.push_back(glyph);
            } else {
                LogWrite("Font %s: glyph code %g has no slot", fileName.c_str(), double(code));
            }
        }
        script.Pop();
    }
    // With no usable glyph the table is never made, so mSlotCount keeps the value it had.
    if (records.empty())
        return;

    mGlyphs = std::make_unique<Glyph[]>(kSlotCount);
    for (const Glyph& glyph : records) {
        // A code listed twice keeps its last record. mLineHeight ends as the h of the last record
        // in traversal order.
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
        // Newlines and characters without a glyph add no width. The height is that of the last
        // glyph measured, not the tallest. Example: glyphs 10 and 12 wide with sx 2 and rx 1 give
        // a width of 44.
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
    // The arguments reach GetTextSize as sx = sRatio, sy = hRatio, rx = sizeW and ry = sizeH, in
    // the same order in every measurement here.
    const float spaceWidth = GetTextSize(std::u16string_view(kSpace, 1), sRatio, hRatio, sizeW, sizeH).x;
    mLineCount = 0;
    float lineWidth = 0.0f;
    // Lines live in mLines, which is reused across calls. Only the first mLineCount are current,
    // and the span returned is valid only until the next call.
    auto currentLine = [this]() -> std::u16string& {
        if (mLineCount == mLines.size())
            mLines.emplace_back();
        return mLines[mLineCount];
    };
    currentLine().clear();

    // A word is taken with one space after it; a newline is a token of its own that only ends a line
    // holding something. The empty run after a doubled space, a leading space or a space before a newline is
    // a word of its own, one space wide, so that every space keeps its width in aligned text; between
    // newlines (and before a first one) there is no space to keep, so consecutive newlines give no blank line.
    auto addToken = [&](std::u16string_view word, bool newline) {
        float width = 0.0f;
        if (!newline)
            width = GetTextSize(word, sRatio, hRatio, sizeW, sizeH).x + spaceWidth;
        std::u16string* line = &currentLine();
        // A word goes on an empty line whatever its width, so a word wider than the limit gets a
        // line of its own. Reaching the limit exactly also breaks the line.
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
        const bool atNewline = separator < text.size() && text[separator] == kNewline;
        const bool afterSpace = position > 0 && text[position - 1] == u' ';
        // Example: a, two spaces, b, newline, c gives the tokens a, an empty word, b, a newline
        // and c. The lines are then "a  b " and "c ".
        if (separator > position || !atNewline || afterSpace)
            addToken(text.substr(position, separator - position), false);
        if (atNewline)
            addToken(std::u16string_view(), true);
        position = separator + 1;
    }
    if (!currentLine().empty())
        ++mLineCount;
    return std::span<const std::u16string>(mLines.data(), mLineCount);
}

bool Font::BeginDraw(const Colour& colour)
{
    // Without a glyph table nothing is drawn. The renderer and colour cached here are what
    // DrawQuad uses, so every drawing path passes through this first.
    if (mSlotCount == 0)
        return false;
    mRenderer = _GetRenderSystem();
    mArgb = colour.GetARGB();
    return mRenderer != nullptr;
}

// A rectangle into the four corners of a quad, in the engine's corner order (bottom-left, bottom-right,
// top-right, top-left), as positions or as texture coordinates.
static void WriteCorners(Vertex* v, float Vertex::*across, float Vertex::*down, float left, float top, float right,
                         float bottom)
{
    // Bottom goes to the first two corners and top to the last two. The member pointers let one
    // routine fill either positions or texture coordinates.
    v[0].*across = left;
    v[0].*down = bottom;
    v[1].*across = right;
    v[1].*down = bottom;
    v[2].*across = right;
    v[2].*down = top;
    v[3].*across = left;
    v[3].*down = top;
}

void Font::SetSource(int left, int top, int right, int bottom)
{
    // Turns a pixel rectangle into texture coordinates over the sheet: x 16 to 24 on a 256-wide
    // sheet gives u 0.0625 to 0.09375. The pixel size is kept for DrawAtSourceSize.
    WriteCorners(mQuad.mVertexData, &Vertex::u, &Vertex::v, float(left) / mImageWidth, float(top) / mImageHeight,
                 float(right) / mImageWidth, float(bottom) / mImageHeight);
    mSourceWidth = right - left;
    mSourceHeight = bottom - top;
}

void Font::SetSource(const Glyph& glyph)
{
    // The right and bottom edges are truncated from the sum, not from x and w apiece: x 1.5 and w
    // 2.7 give 1 to 4, three pixels wide.
    SetSource(Trunc(glyph.x), Trunc(glyph.y), Trunc(glyph.x + glyph.w), Trunc(glyph.y + glyph.h));
}

void Font::DrawQuad(int x, int y, int width, int height)
{
    // Texture coordinates stay as the last SetSource wrote them, so a source must be set before
    // each draw.
    Vertex* v = mQuad.mVertexData;
    WriteCorners(v, &Vertex::x, &Vertex::y, float(x), float(y), float(x) + float(width), float(y) + float(height));
    for (int i = 0; i < 4; ++i)
        v[i].colour = mArgb;
    mRenderer->Draw(&mQuad);
}

void Font::DrawAtSourceSize(int x, int y)
{
    DrawQuad(x, y, mSourceWidth, mSourceHeight);
}

void Font::DrawClipped(const Rect& src, const Rect& clip, float x, float y)
{
    Rect cut = src;
    // Nothing is drawn when ClipToArea gives false. Otherwise the cut part is drawn at its own
    // pixel size at x and y as they stand after the call.
    if (!ClipToArea(cut, clip, x, y))
        return;
    SetSource(Trunc(cut.left), Trunc(cut.top), Trunc(cut.right), Trunc(cut.bottom));
    DrawAtSourceSize(Trunc(x), Trunc(y));
}

void Font::DrawRun(std::u16string_view text, float x, float y, float advance1, float advance2, bool stretch, float rx,
                   float ry, float stopAt)
{
    float advance = 0.0f;
    for (char16_t c : text) {
        const Glyph* glyph = GetGlyph(c);
        if (!glyph)
            continue;
        SetSource(*glyph);
        // Stretched glyphs are sized w*rx by h*ry, and unstretched ones keep their sheet size;
        // either way the step is w*advance1*advance2.
        if (stretch)
            DrawQuad(Trunc(x + advance), Trunc(y), Trunc(glyph->w * rx), Trunc(glyph->h * ry));
        else
            DrawAtSourceSize(Trunc(x + advance), Trunc(y));
        advance += glyph->w * advance1 * advance2;
        // Checked after drawing, so the glyph that crosses stopAt is still drawn and the run ends
        // after it.
        if (x + advance > stopAt)
            break;
    }
}

void Font::DrawString(const Vector2& pos, std::u16string_view text, float scale, const Colour& colour)
{
    // Scale spreads the glyphs apart but does not enlarge them, since they are drawn at sheet
    // size.
    if (BeginDraw(colour))
        DrawRun(text, pos.x, pos.y, scale, 1.0f, false, 1.0f, 1.0f, kNoStop);
}

void Font::DrawLine(const Rect& rect, std::u16string_view text, uint32_t flags, const Colour& colour,
                    bool stopAtEdge, float scale)
{
    if (!BeginDraw(colour))
        return;
    const Vector2 size = GetTextSize(text, scale, 1.0f, 1.0f, 1.0f);
    float x = rect.left;
    float y = rect.top;
    if (flags & ALIGN_HCENTER) {
        // Subtracts half the truncated width in whole numbers: a width of 45.8 moves the start
        // back by 22. With stopAtEdge, the start never goes left of the rectangle and the run ends
        // at its right edge.
        x = (rect.left + rect.right) * 0.5f - float(Trunc(size.x) / 2);
        if (stopAtEdge && x < rect.left)
            x = rect.left;
    } else if (flags & ALIGN_RIGHT) {
        x = rect.right - size.x;
    }
    if (flags & ALIGN_VCENTER)
        y = (rect.top + rect.bottom) * 0.5f - size.y * 0.5f;
    DrawRun(text, x, y, scale, 1.0f, false, 1.0f, 1.0f, stopAtEdge ? rect.right : kNoStop);
}

void Font::DrawAligned(const Rect& rect, std::u16string_view text, float sx, float sy, float rx, float ry,
                       const Colour& colour, uint32_t flags)
{
    if (!BeginDraw(colour))
        return;
    const Vector2 size = GetTextSize(text, sx, sy, rx, ry);
    float x = rect.left;
    float y = rect.top;
    if (flags & ALIGN_HCENTER)
        x = float(Trunc(rect.left + rect.right - size.x) / 2);
    else if (flags & ALIGN_RIGHT)
        x = rect.right - size.x;
    if (flags & ALIGN_VCENTER)
        y = (rect.top + rect.bottom) * 0.5f - size.y * 0.5f;
    // Glyphs are stretched by rx and ry and step by w*sx*rx, matching the width measured above.
    DrawRun(text, x, y, sx, rx, true, rx, ry, kNoStop);
}

void Font::DrawText(const Rect& rect, std::u16string_view text, uint32_t flags, const Colour& colour, float sizeW,
                    float sizeH, float sRatio, float hRatio)
{
    if (BeginDraw(colour))
        DrawWrapped(rect, nullptr, text, flags, sizeW, sizeH, sRatio, hRatio);
}

void Font::DrawTextClipped(std::u16string_view text, const Rect& rect, const Rect& clip, uint32_t flags,
                           const Colour& colour, float sRatio, float hRatio)
{
    if (BeginDraw(colour))
        DrawWrapped(rect, &clip, text, flags, 1.0f, 1.0f, sRatio, hRatio);
}

// The two wrapped layouts differ on purpose and layouts are tuned to each: the plain one wraps below the
// whole-pixel width and centres on the exact half, the clipped one wraps below the exact width and centres
// on a half taken in whole numbers.
void Font::DrawWrapped(const Rect& rect, const Rect* clip, std::u16string_view text, uint32_t flags, float sizeW,
                       float sizeH, float sRatio, float hRatio)
{
    const float width = rect.right - rect.left;
    // Example: a width of 99.6 wraps below 99 in the plain layout and below 99.6 in the clipped
    // one.
    const float limit = clip ? width : float(Trunc(width));
    std::span<const std::u16string> lines = WrapLines(text, limit, sRatio, hRatio, sizeW, sizeH);

    float y0 = rect.top;
    if (flags & ALIGN_VCENTER) {
        const size_t count = lines.size();
        // One line's height leaves out hRatio, while several lines include it. With lineHeight 20,
        // sizeH 1 and hRatio 1.5, one line counts 20 and two lines count 60.
        const float block = count > 1 ? float(count) * mLineHeight * sizeH * hRatio : mLineHeight * sizeH;
        y0 = rect.top + (rect.bottom - rect.top) * 0.5f - block * 0.5f;
    }
    float offset = 0.0f;
    for (const std::u16string& line : lines) {
        const Vector2 size = GetTextSize(line, sRatio, hRatio, sizeW, sizeH);
        float x0 = rect.left;
        if (flags & ALIGN_HCENTER)
            x0 = clip ? float(Trunc(rect.left + rect.right - size.x) / 2) : rect.left + width * 0.5f - size.x * 0.5f;
        else if (flags & ALIGN_RIGHT)
            x0 = rect.right - size.x;
        const float top = y0 + offset;
        if (clip) {
            float advance = 0.0f;
            for (char16_t c : line) {
                const Glyph* glyph = GetGlyph(c);
                if (!glyph)
                    continue;
                const Rect source(glyph->x, glyph->y, glyph->x + glyph->w, glyph->y + glyph->h);
                // Each glyph is clipped on its own and drawn at sheet size, stepping by w*sRatio
                // without sizeW.
                DrawClipped(source, *clip, x0 + advance, top);
                advance += glyph->w * sRatio;
            }
        } else {
            // Unclipped lines stretch glyphs by sizeW and sizeH and step by w*sRatio*sizeW.
            DrawRun(line, x0, top, sRatio, sizeW, true, sizeW, sizeH, kNoStop);
        }
        // The line's measured height already carries sizeH and hRatio; the step applies them once more.
        offset += size.y * sizeH * hRatio;
    }
}

void Font::DrawTextByName(Font* font, const Rect& rect, const std::string& name, float sizeW, float sizeH,
                          uint32_t flags, const Colour& colour, float sRatio, float hRatio)
{
    // LookUp is true whenever the string table exists, even for an unknown name. That name's empty
    // text wraps to no lines and draws nothing.
    if (font && font->LookUp(name))
        font->DrawText(rect, font->mNamedText, flags, colour, sizeW, sizeH, sRatio, hRatio);
}

void Font::DrawTextClippedByName(Font* font, const Rect& rect, const std::string& name, const Rect& clip,
                                 uint32_t flags, const Colour& colour, float sRatio, float hRatio)
{
    if (font && font->LookUp(name))
        font->DrawTextClipped(font->mNamedText, rect, clip, flags, colour, sRatio, hRatio);
}

bool Font::LookUp(const std::string& name)
{
    LocaleManager* strings = _GetLocaleManager();
    if (!strings)
        return false;
    strings->GetStringForDrawing(name, mNamedText);
    return true;
}

} // namespace Corvane
