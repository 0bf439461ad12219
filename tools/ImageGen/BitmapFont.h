#pragma once
// A baked font as the image generator reads it back: the ".fnt" table and its glyph sheet, so that
// labels in pictures are drawn from the same glyphs the engine draws.

#include <map>
#include <string>

#include "ImageGen/Canvas.h"

namespace Tools {

class BitmapFont {
public:
    // `mediaFolder` is where the font's sheet is found by the name in its table. A missing or malformed
    // table or sheet is a ToolError naming the file.
    BitmapFont(const std::string& mediaFolder, const std::string& fontName);

    // The width is the sum of the glyphs' widths (characters without a glyph take no space); the height is
    // the line height.
    int Width(const std::u32string& text) const;
    int LineHeight() const { return mLineHeight; }
    // Draws one line with its top-left corner at (x, y), `closer` pixels narrower than its width: the glyphs
    // move that many pixels together, spread over the gaps between them, one at most in each.
    void Draw(Canvas& canvas, const std::u32string& text, int x, int y, const Rgba& tint, int closer = 0) const;

private:
    struct Glyph {
        int x, y, w, h;
    };
    std::map<char32_t, Glyph> mGlyphs;
    RgbaImage mSheet;
    int mLineHeight = 0;
};

} // namespace Tools
