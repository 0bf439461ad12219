/*
 * Opens one face at a fixed pixel size and renders each requested character with FreeType into an
 * RGBA cell. The cell is as wide as the glyph's advance and as high as the face's line, and a
 * stroked outline can be composited beneath the glyph. The constructor fixes the size, stroker,
 * ascent and line height that every RenderCell call uses. Bake renders the characters in ascending
 * code order and records those the face lacks. It then searches for a power-of-two sheet that
 * holds rows of cells and copies the cells into it.
 */
#include "FontBaker/FontBaker.h"

#include <algorithm>
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "ToolKit/ToolError.h"

namespace Tools {

// One rendered character before packing: its code and a cell image whose height is always the line
// height.
struct FontBaker::Cell {
    char32_t code = 0;
    RgbaImage pixels;
};

namespace {

// Adds a rendered FreeType bitmap's coverage into a cell-sized coverage map, clipping at the cell's edges.
void AddCoverage(std::vector<float>& coverage, int cellW, int cellH, const FT_BitmapGlyph glyph, int originX, int originY)
{
    // Bitmap rows run downward from the glyph's top, which FreeType gives as a distance above the
    // baseline; originY is the baseline's row in the cell, hence the subtraction.
    const FT_Bitmap& bitmap = glyph->bitmap;
    int left = originX + glyph->left;
    int top = originY - glyph->top;
    for (int row = 0; row < int(bitmap.rows); ++row) {
        int y = top + row;
        if (y < 0 || y >= cellH)
            continue;
        const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
        for (int col = 0; col < int(bitmap.width); ++col) {
            int x = left + col;
            if (x < 0 || x >= cellW)
                continue;
            float& c = coverage[size_t(y) * size_t(cellW) + size_t(x)];
            c = std::max(c, float(src[col]) / 255.0f);
        }
    }
}

// Renders a glyph image (copied, consumed) to a bitmap and adds it to the coverage map.
void RenderInto(FT_Glyph glyph, std::vector<float>& coverage, int cellW, int cellH, int originX, int originY)
{
    // With destroy set, a successful conversion replaces glyph with its bitmap form. The single
    // FT_Done_Glyph below then frees whichever object glyph holds, converted or not.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0)
        AddCoverage(coverage, cellW, cellH, reinterpret_cast<FT_BitmapGlyph>(glyph), originX, originY);
    FT_Done_Glyph(glyph);
}

uint8_t ToByte(float v)
{
    // Clamped, then rounded: 0.5 gives lround(127.5) = 128, and values outside 0..1 give 0 or 255.
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

unsigned NextPowerOfTwo(unsigned v)
{
    unsigned p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

} // namespace

FontBaker::FontBaker(const FontStyle& style) : mStyle(style)
{
    if (style.size < 4 || style.size > 256)
        throw ToolError("font size " + std::to_string(style.size) + " is outside 4..256 pixels");
    if (style.outline < 0 || style.outline > 16)
        throw ToolError("outline " + std::to_string(style.outline) + " is outside 0..16 pixels");
    if (FT_Init_FreeType(&mLibrary) != 0)
        throw ToolError("FreeType cannot start");
    // A throwing constructor runs no destructor, so each failure below releases by hand whatever
    // was already opened.
    if (FT_New_Face(mLibrary, style.facePath.c_str(), 0, &mFace) != 0) {
        FT_Done_FreeType(mLibrary);
        throw ToolError(style.facePath + ": not a readable font face");
    }
    if (FT_Set_Pixel_Sizes(mFace, 0, FT_UInt(style.size)) != 0) {
        FT_Done_Face(mFace);
        FT_Done_FreeType(mLibrary);
        throw ToolError(style.facePath + ": cannot be set to " + std::to_string(style.size) + " pixels");
    }
    if (style.outline > 0) {
        FT_Stroker_New(mLibrary, &mStroker);
        FT_Stroker_Set(mStroker, FT_Fixed(style.outline) * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    }
    const FT_Size_Metrics& metrics = mFace->size->metrics;
    // Metrics are 26.6 fixed point, and adding 63 before the shift rounds up: an ascender of 760
    // (11.875 px) gives 12. The outline adds its width above and below the line.
    mAscent = int((metrics.ascender + 63) >> 6);
    int descent = int((-metrics.descender + 63) >> 6);
    mLineHeight = mAscent + descent + 2 * style.outline;
}

FontBaker::~FontBaker()
{
    if (mStroker)
        FT_Stroker_Done(mStroker);
    FT_Done_Face(mFace);
    FT_Done_FreeType(mLibrary);
}

bool FontBaker::RenderCell(char32_t code, Cell& cell)
{
    FT_UInt index = FT_Get_Char_Index(mFace, FT_ULong(code));
    // Index 0 is the face's missing-glyph slot, so such characters are reported as missing rather
    // than drawn as that slot's shape.
    if (index == 0 || FT_Load_Glyph(mFace, index, FT_LOAD_DEFAULT) != 0)
        return false;
    int outline = mStyle.outline;
    // Adding 32 (half of 64) rounds the advance to the nearest pixel. The cell is at least one
    // pixel wide, so a zero-advance glyph still gets an image.
    int advance = int((mFace->glyph->advance.x + 32) >> 6);
    int w = std::max(advance + 2 * outline, 1);
    int h = mLineHeight;
    std::vector<float> fill(size_t(w) * size_t(h), 0.0f);
    std::vector<float> edge(size_t(w) * size_t(h), 0.0f);
    int originX = outline;
    // The pen starts one outline width in from the left and top, with the baseline one ascent
    // below that, so the stroke is not cut off at the cell's left or top.
    int originY = outline + mAscent;

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(mFace->glyph, &glyph) != 0)
        return false;
    if (mStroker && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Glyph stroked = nullptr;
        if (FT_Glyph_Copy(glyph, &stroked) == 0) {
            // The outside border only: the fill covers the inside, so thin strokes stay legible.
            if (FT_Glyph_StrokeBorder(&stroked, mStroker, 0, 1) == 0)
                RenderInto(stroked, edge, w, h, originX, originY);
            else
                FT_Done_Glyph(stroked);
        }
    }
    RenderInto(glyph, fill, w, h, originX, originY);

    // Glyph colour over outline colour. Clear pixels keep the glyph's colour, so that filtering at the
    // glyph's edges never darkens it.
    const Rgba& fc = mStyle.colour;
    const Rgba& ec = mStyle.outlineColour;
    cell.code = code;
    cell.pixels = RgbaImage(w, h);
    for (size_t i = 0; i < fill.size(); ++i) {
        float fa = fill[i] * fc.a;
        // The outline is extended under the glyph's own coverage so no clear seam shows between
        // fill and border, and a is the fill composited over it. With opaque colours, fa = 0.5 and
        // edge 1 give a = 1, k = 0.5 and an even mix of the two colours, stored unpremultiplied.
        float ea = mStroker ? std::max(edge[i], fill[i]) * ec.a : 0.0f;
        float a = fa + ea * (1.0f - fa);
        uint8_t* p = &cell.pixels.pixels[i * 4];
        if (a <= 0.0f) {
            p[0] = ToByte(fc.r), p[1] = ToByte(fc.g), p[2] = ToByte(fc.b), p[3] = 0;
            continue;
        }
        float k = ea * (1.0f - fa);
        p[0] = ToByte((fc.r * fa + ec.r * k) / a);
        p[1] = ToByte((fc.g * fa + ec.g * k) / a);
        p[2] = ToByte((fc.b * fa + ec.b * k) / a);
        p[3] = ToByte(a);
    }
    return true;
}

BakedFont FontBaker::Bake(const std::set<char32_t>& characters)
{
    BakedFont font;
    font.lineHeight = mLineHeight;
    std::vector<Cell> cells;
    cells.reserve(characters.size());
    for (char32_t code : characters) {
        Cell cell;
        // The set iterates in ascending code order, so cells, and later the glyph list, keep that
        // order.
        if (RenderCell(code, cell))
            cells.push_back(std::move(cell));
        else
            font.missing.push_back(code);
    }
    if (cells.empty())
        throw ToolError(mStyle.facePath + ": has none of the characters asked for");

    // Rows of cells with one clear pixel between cells and around the sheet (no bleeding under filtering).
    // The sheet is the smallest square-ish power-of-two size that holds them.
    const int gap = 1;
    unsigned width = 64;
    std::vector<BakedGlyph> placed;
    unsigned height = 0;
    // Lays every cell out at the current width, doubling the width until all rows fit and the
    // power-of-two height is no taller than the width. A cell wider than the width minus both gaps
    // also forces a doubling.
    for (;;) {
        placed.clear();
        int x = gap, y = gap;
        bool fits = true;
        for (const Cell& cell : cells) {
            if (cell.pixels.width + 2 * gap > int(width)) {
                fits = false;
                break;
            }
            if (x + cell.pixels.width + gap > int(width)) {
                x = gap;
                y += mLineHeight + gap;
            }
            placed.push_back({cell.code, x, y, cell.pixels.width, cell.pixels.height});
            x += cell.pixels.width + gap;
        }
        // y is the top of the last row. A last row at y = 101 with a line of 19 needs 121 pixels,
        // which gives a height of 128.
        height = NextPowerOfTwo(unsigned(y + mLineHeight + gap));
        if (fits && height <= width)
            break;
        if (width >= 4096)
            throw ToolError(mStyle.facePath + ": the glyphs do not fit a 4096-pixel sheet");
        width *= 2;
    }

    font.sheet = RgbaImage(int(width), int(height));
    // Only the colour bytes are written, so pixels between cells carry the glyph colour and
    // filtering across a cell's border blends in no other colour.
    for (size_t i = 0; i < font.sheet.pixels.size(); i += 4) {
        font.sheet.pixels[i + 0] = ToByte(mStyle.colour.r);
        font.sheet.pixels[i + 1] = ToByte(mStyle.colour.g);
        font.sheet.pixels[i + 2] = ToByte(mStyle.colour.b);
    }
    for (size_t n = 0; n < cells.size(); ++n) {
        const RgbaImage& src = cells[n].pixels;
        const BakedGlyph& at = placed[n];
        for (int y = 0; y < src.height; ++y)
            std::copy_n(src.At(0, y), size_t(src.width) * 4, font.sheet.At(at.x, at.y + y));
    }
    font.glyphs = std::move(placed);
    return font;
}

} // namespace Tools
