/*
 * Writes a baked font as Lua source. It holds a comment header with the origin, an Image global
 * naming the sheet, and a CharList table with one {code, x, y, w, h} row per glyph in the font's
 * glyph order.
 */
#include "FontBaker/FontTable.h"

namespace Tools {

std::string FontTableText(const BakedFont& font, const std::string& imageName, const std::string& origin)
{
    std::string text;
    text.reserve(font.glyphs.size() * 32 + 256);
    text += "-- " + origin + "\n-- Made by fontbake: change the source and rebuild rather than edit this file.\n";
    text += "Image = \"" + imageName + "\"\n";
    text += "CharList =\n{\n";
    for (const BakedGlyph& g : font.glyphs) {
        text += "\t{ " + std::to_string(uint32_t(g.code)) + ", " + std::to_string(g.x) + ", " + std::to_string(g.y) + ", " +
            std::to_string(g.w) + ", " + std::to_string(g.h) + " },\n";
    }
    text += "}\n";
    return text;
}

} // namespace Tools
