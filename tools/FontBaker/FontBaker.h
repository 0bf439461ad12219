#pragma once
// Renders characters of a TrueType face with FreeType into one glyph sheet for the engine's bitmap fonts.
// Every glyph cell is as wide as the glyph's advance (plus the outline on both sides) and as high as the
// face's line, because the engine advances by a glyph's width and takes the line height from its height.

#include <set>
#include <string>
#include <vector>

#include "ToolKit/RgbaImage.h"
#include "ToolKit/Rgba.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_StrokerRec_* FT_Stroker;

namespace Tools {

struct FontStyle {
    std::string facePath;
    int size = 16;          // pixels per em
    Rgba colour{1.0f, 1.0f, 1.0f, 1.0f};
    int outline = 0;        // pixels of outline around every glyph
    Rgba outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
};

struct BakedGlyph {
    char32_t code;
    int x, y, w, h;         // the glyph's cell in the sheet
};

struct BakedFont {
    RgbaImage sheet;
    std::vector<BakedGlyph> glyphs;   // in character order
    std::vector<char32_t> missing;    // asked for, but the face has no glyph for them
    int lineHeight = 0;
};

class FontBaker {
public:
    // Opens the face at the style's size; a missing or unreadable face, a size outside 4..256 or an outline
    // outside 0..16 is a ToolError.
    explicit FontBaker(const FontStyle& style);
    ~FontBaker();
    FontBaker(const FontBaker&) = delete;
    FontBaker& operator=(const FontBaker&) = delete;

    BakedFont Bake(const std::set<char32_t>& characters);

private:
    struct Cell;
    bool RenderCell(char32_t code, Cell& cell);

    FontStyle mStyle;
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
    FT_Stroker mStroker = nullptr;
    int mAscent = 0;
    int mLineHeight = 0;
};

} // namespace Tools
