#pragma once
// The characters a baked font can draw, read from its ".fnt" glyph table the way the engine's font reads it.
// A character without a glyph is drawn as nothing and takes no space, without a word in any log, so the
// content check asks this of every caption before a player sees a word with a hole in it.

#include <string>
#include <vector>

struct lua_State;

class GlyphCoverage {
public:
    // From the global "CharList" of a font file already run in L: every table entry of five numbers gives
    // the glyph of its first, truncated to a whole code; codes outside the engine's slots are ignored.
    explicit GlyphCoverage(lua_State* L);
    // Runs the ".fnt" file at path as Lua data; a file that does not run is a Tools::ToolError.
    static GlyphCoverage Read(const std::string& path);

    bool Has(char16_t character) const { return character < mHas.size() && mHas[character]; }
    size_t Count() const { return mCount; }
    // The characters of text without a glyph, each once, in the order they first appear. A newline is
    // never drawn, so it needs none.
    std::u16string Missing(const std::u16string& text) const;

    // How characters are written in a problem line, in UTF-8: "'é' (U+00E9), (U+0009)".
    static std::string Describe(const std::u16string& characters);

private:
    std::vector<bool> mHas;
    size_t mCount = 0;
};
