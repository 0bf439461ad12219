#pragma once
// A bitmap font: one glyph sheet image and a table saying where each 16-bit character lies in it. Measures
// text and draws it glyph by glyph, as one line or word-wrapped inside a rectangle.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Util/Vector2.h"

namespace Corvane {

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

    // Reads a ".fnt" script ("Image" and "CharList"). A missing or broken file leaves the font empty: it
    // measures every text as (0, 0) and draws nothing.
    void Load(const std::string& fileName);

    // Null when the character has no glyph.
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

    // The word wrap of the wrapped draws: words (each followed by one space) fill a line while the line
    // stays below limit, measured with the given factors. The result lives until the next call.
    std::span<const std::u16string> WrapLines(std::u16string_view text, float limit, float sRatio, float hRatio,
                                              float sizeW, float sizeH);

private:
    std::unique_ptr<Glyph[]> mGlyphs;
    uint32_t mSlotCount = 0;
    float mLineHeight = 0.0f;
    std::string mImageName;

    // Reused by every wrapped draw so that laying out text each frame does not allocate.
    std::vector<std::u16string> mLines;
    size_t mLineCount = 0;
};

} // namespace Corvane
