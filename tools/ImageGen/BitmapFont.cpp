/*
 * Loads a baked font back from its Lua table, checking each CharList entry and keying the glyph
 * cells by character code, then reads the sheet the table names. Width and Draw look characters up
 * in that map and skip any character without a glyph.
 */
#include "ImageGen/BitmapFont.h"

#include <algorithm>
#include <vector>

#include <lua.hpp>

#include "ToolKit/LuaDataFile.h"
#include "ToolKit/PngFile.h"
#include "ToolKit/ToolError.h"

namespace Tools {

BitmapFont::BitmapFont(const std::string& mediaFolder, const std::string& fontName)
{
    std::string path = mediaFolder + "/" + fontName;
    LuaDataFile table;
    table.Run(path);
    lua_State* L = table.State();
    lua_getglobal(L, "Image");
    if (lua_type(L, -1) != LUA_TSTRING)
        throw ToolError(path + ": key Image is not a string");
    std::string image = lua_tostring(L, -1);
    lua_pop(L, 1);
    lua_getglobal(L, "CharList");
    if (!lua_istable(L, -1))
        throw ToolError(path + ": key CharList is not a table");
    // Entries are read from index 1 up to the first nil, so a hole ends the list.
    for (int i = 1;; ++i) {
        lua_rawgeti(L, -1, i);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            break;
        }
        double v[5] = {};
        bool complete = lua_istable(L, -1);
        // Each field is popped after it is read, and the entry itself after this loop, so only
        // CharList stays on the stack.
        for (int k = 0; complete && k < 5; ++k) {
            lua_rawgeti(L, -1, k + 1);
            complete = lua_type(L, -1) == LUA_TNUMBER;
            v[k] = lua_tonumber(L, -1);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        if (!complete)
            throw ToolError(path + ": CharList entry " + std::to_string(i) + " is not five numbers");
        // Numbers are truncated to int, and a repeated code keeps its last cell.
        mGlyphs[char32_t(v[0])] = Glyph{int(v[1]), int(v[2]), int(v[3]), int(v[4])};
        // The line height is the last entry's height, which matches every other entry because
        // every cell FontBaker bakes has the same height.
        mLineHeight = int(v[4]);
    }
    lua_pop(L, 1);
    mSheet = ReadPng(mediaFolder + "/" + image);
}

int BitmapFont::Width(const std::u32string& text) const
{
    int width = 0;
    for (char32_t c : text) {
        auto found = mGlyphs.find(c);
        if (found != mGlyphs.end())
            width += found->second.w;
    }
    return width;
}

void BitmapFont::Draw(Canvas& canvas, const std::u32string& text, int x, int y, const Rgba& tint, int closer) const
{
    std::vector<const Glyph*> glyphs;
    for (char32_t c : text)
        if (auto found = mGlyphs.find(c); found != mGlyphs.end())
            glyphs.push_back(&found->second);
    // Gap k gives up floor((k+1)c/g) - floor(kc/g) pixels, which is 0 or 1: with 4 gaps and closer
    // 2 the gaps lose 0, 1, 0, 1. Empty text gives gaps = -1 and draws nothing.
    const int gaps = int(glyphs.size()) - 1;
    closer = gaps > 0 ? std::clamp(closer, 0, gaps) : 0;
    for (int k = 0; k <= gaps; ++k) {
        const Glyph& g = *glyphs[size_t(k)];
        canvas.Blit(mSheet, g.x, g.y, g.w, g.h, x, y, tint);
        // The gaps that lose a pixel lie evenly along the line.
        x += g.w - ((k + 1) * closer / std::max(gaps, 1) - k * closer / std::max(gaps, 1));
    }
}

} // namespace Tools
