/*
 * Builds one flag per glyph slot from a font's Lua glyph list and answers questions about strings
 * against those flags. Read runs the font file and hands its Lua state to the constructor, which
 * sets the flags and counts distinct codes; Has and Missing only consult the flags afterwards, and
 * Describe formats what Missing returns.
 */
#include "GlyphCoverage.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <lua.hpp>
#include <utf8.h>

#include "ToolKit/LuaDataFile.h"

namespace {

// The engine keeps one glyph slot for each code below this.
constexpr size_t kGlyphSlots = 65535;

} // namespace

GlyphCoverage::GlyphCoverage(lua_State* L) : mHas(kGlyphSlots, false)
{
    lua_getglobal(L, "CharList");
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        // lua_next leaves the key at -2 and the entry at -1; popping only the entry at the end of
        // each pass keeps the key for the next call.
        while (lua_next(L, -2) != 0) {
            bool complete = lua_istable(L, -1);
            for (int k = 1; complete && k <= 5; ++k) {
                lua_rawgeti(L, -1, k);
                complete = lua_type(L, -1) == LUA_TNUMBER;
                lua_pop(L, 1);
            }
            if (complete) {
                lua_rawgeti(L, -1, 1);
                const double code = std::trunc(lua_tonumber(L, -1));
                lua_pop(L, 1);
                // A code seen twice sets its flag once and is counted once; an entry {65.7, ...}
                // lands in slot 65, while codes of -1 or 70000 are skipped.
                if (code >= 0 && code < double(kGlyphSlots) && !mHas[size_t(code)]) {
                    mHas[size_t(code)] = true;
                    ++mCount;
                }
            }
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
}

GlyphCoverage GlyphCoverage::Read(const std::string& path)
{
    Tools::LuaDataFile font;
    font.Run(path);
    return GlyphCoverage(font.State());
}

std::u16string GlyphCoverage::Missing(const std::u16string& text) const
{
    std::u16string missing;
    for (char16_t c : text)
        if (c != u'\n' && !Has(c) && missing.find(c) == std::u16string::npos)
            missing.push_back(c);
    return missing;
}

std::string GlyphCoverage::Describe(const std::u16string& characters)
{
    std::string text;
    for (char16_t c : characters) {
        if (!text.empty())
            text += ", ";
        // A lone half of a surrogate pair, or a control character, is shown by its code only.
        if (c >= 0x20 && (c < 0xD800 || c > 0xDFFF)) {
            text += '\'';
            utf8::append(char32_t(c), std::back_inserter(text));
            text += "' ";
        }
        char code[16];
        std::snprintf(code, sizeof code, "(U+%04X)", unsigned(c));
        text += code;
    }
    return text;
}
