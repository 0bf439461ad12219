#pragma once
// A bitmap font: one glyph sheet image and a table saying where each 16-bit character lies in it. Measures
// text and draws it glyph by glyph, as one line or word-wrapped inside a rectangle.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Render/RenderData.h"
#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {

class RenderSystem;
class Texture;

class Font {
public:
    // One slot per 16-bit code except 0xFFFF.
    static constexpr uint32_t kSlotCount = 65535;
    static constexpr char16_t kNewline = u'\n';

    struct Glyph {
        float x = 0.0f;
        float y = 0.0f;
        float w = 0.0f;
        float h = 0.0f;
        int32_t code = -1; // -1: no glyph in this slot
    };

    Font();
    ~Font();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a ".fnt" script ("Image" and "CharList") into a new font. A missing or broken file leaves the
    // font empty: it measures every text as (0, 0) and draws nothing.
    void Load(const std::string& fileName);

    // Null when the character has no glyph.
    // False for a font whose file was missing or damaged: it draws nothing.
    bool HasGlyphs() const { return mSlotCount > 0; }
    const Glyph* GetGlyph(char16_t c) const
    {
        if (c >= mSlotCount || mGlyphs[c].code == -1)
            return nullptr;
        return &mGlyphs[c];
    }
    uint32_t GetSlotCount() const { return mSlotCount; }
    float GetLineHeight() const { return mLineHeight; }
    const std::string& GetImageName() const { return mImageName; }

    // Width: the glyph widths times rx * sx; height: the last glyph's height times ry * sy. Newlines and
    // characters without a glyph do not count.
    Vector2 GetTextSize(std::u16string_view text, float sx, float sy, float rx, float ry) const;

    // Alignment flags (Gui/Alignment.h): horizontal centre, right and vertical centre move the text; left,
    // top and bottom are the defaults. Every draw tints the glyphs with the given colour.

    // One line from pos, the advance scaled.
    void DrawString(const Vector2& pos, std::u16string_view text, float scale, const Colour& colour);
    // One line aligned in rect; with stopAtEdge it starts no further left than rect.left when centred and
    // stops once the next glyph would start right of rect.right.
    void DrawLine(const Rect& rect, std::u16string_view text, uint32_t flags, const Colour& colour, bool stopAtEdge,
                  float scale);
    // Word-wrapped in rect (wrapped below the whole-pixel width of rect): glyphs scaled by sizeW and sizeH,
    // the advance by sRatio, the line step by hRatio.
    void DrawText(const Rect& rect, std::u16string_view text, uint32_t flags, const Colour& colour, float sizeW,
                  float sizeH, float sRatio, float hRatio);
    // The same layout at natural glyph size (wrapped below the exact width of rect), every glyph cut to clip.
    void DrawTextClipped(std::u16string_view text, const Rect& rect, const Rect& clip, uint32_t flags,
                         const Colour& colour, float sRatio, float hRatio);
    // A string-table entry drawn as above; an unknown name is reported once and drawn as empty text.
    static void DrawTextByName(Font* font, const Rect& rect, const std::string& name, float sizeW, float sizeH,
                               uint32_t flags, const Colour& colour, float sRatio, float hRatio);
    static void DrawTextClippedByName(Font* font, const Rect& rect, const std::string& name, const Rect& clip,
                                      uint32_t flags, const Colour& colour, float sRatio, float hRatio);
    // One line aligned in rect, each glyph stretched by rx and ry; sx and sy only widen the spacing.
    void DrawAligned(const Rect& rect, std::u16string_view text, float sx, float sy, float rx, float ry,
                     const Colour& colour, uint32_t flags);

    Texture* GetTexture() const { return mTexture; }

    // The word wrap of the wrapped draws: words (each followed by one space, so that the empty word after a
    // doubled space is one space) fill a line while the line stays below limit, measured with the given
    // factors. The result lives until the next call.
    std::span<const std::u16string> WrapLines(std::u16string_view text, float limit, float sRatio, float hRatio,
                                              float sizeW, float sizeH);

private:
    // Takes the renderer and packs the colour for the draw; false when there is nothing to draw with.
    bool BeginDraw(const Colour& colour);
    // The glyph quad: source rectangle in whole pixels of the sheet, then where it goes on screen.
    void SetSource(int left, int top, int right, int bottom);
    void SetSource(const Glyph& glyph);
    void DrawQuad(int x, int y, int width, int height);
    // The quad at the size of the source rectangle.
    void DrawAtSourceSize(int x, int y);
    // One line of glyphs from (x, y), each at (trunc(x + advance), trunc(y)) and advancing by
    // w * advance1 * advance2; stretched to trunc(w * rx) x trunc(h * ry), else at the size of its
    // whole-pixel source rectangle. Ends once x + advance passes stopAt.
    void DrawRun(std::u16string_view text, float x, float y, float advance1, float advance2, bool stretch, float rx,
                 float ry, float stopAt);
    // The wrapped layout; with clip, the clipped form of it.
    void DrawWrapped(const Rect& rect, const Rect* clip, std::u16string_view text, uint32_t flags, float sizeW,
                     float sizeH, float sRatio, float hRatio);
    // The string-table entry into mNamedText.
    bool LookUp(const std::string& name);
    // The part of the glyph src at (x, y) that lies inside clip.
    void DrawClipped(const Rect& src, const Rect& clip, float x, float y);

    std::unique_ptr<Glyph[]> mGlyphs;
    uint32_t mSlotCount = 0;
    float mLineHeight = 0.0f;
    std::string mImageName;

    Texture* mTexture = nullptr; // one use of the sheet, given back with the font
    RenderData mQuad;
    float mImageWidth = 1.0f;  // the divisors of the texture coordinates
    float mImageHeight = 1.0f;
    int mSourceWidth = 0;
    int mSourceHeight = 0;
    uint32_t mArgb = 0xFFFFFFFF; // the colour of the draw in progress
    RenderSystem* mRenderer = nullptr; // of the draw in progress

    // Reused by every wrapped draw so that laying out text each frame does not allocate.
    std::vector<std::u16string> mLines;
    size_t mLineCount = 0;
    std::u16string mNamedText;
};

} // namespace Corvane
