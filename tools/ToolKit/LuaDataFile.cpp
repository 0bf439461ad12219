/*
 * Owns one Lua state with a limited set of libraries and runs text chunks in it, turning load and
 * run errors into ToolErrors. Successive Run calls share the state, so globals set by one file
 * remain for the next file and for whoever reads State().
 */
#include "ToolKit/LuaDataFile.h"

#include <lua.hpp>

#include "ToolKit/FileUtil.h"
#include "ToolKit/ToolError.h"

namespace Tools {

LuaDataFile::LuaDataFile() : mState(luaL_newstate())
{
    if (!mState)
        throw ToolError("Lua cannot start (no memory)");
    const lua_CFunction libraries[] = {luaopen_base, luaopen_string, luaopen_table, luaopen_math};
    for (lua_CFunction open : libraries) {
        // Each library is opened by calling its open function through Lua rather than directly.
        lua_pushcfunction(mState, open);
        lua_call(mState, 0, 0);
    }
    for (const char* name : {"dofile", "loadfile", "load", "loadstring", "require"}) {
        lua_pushnil(mState);
        lua_setglobal(mState, name);
    }
}

LuaDataFile::~LuaDataFile()
{
    lua_close(mState);
}

void LuaDataFile::Run(const std::string& path)
{
    RunText(ReadWholeFile(path), path);
}

void LuaDataFile::RunText(const std::string& text, const std::string& name)
{
    // A chunk whose first byte matches the first byte of the precompiled-chunk signature is taken
    // as binary and refused before Lua loads it.
    if (!text.empty() && text[0] == LUA_SIGNATURE[0])
        throw ToolError(name + ": precompiled Lua is not accepted");
    // The "@" prefix makes Lua report the name as a file name in its messages, for example
    // "fonts/a.lua:3: ...".
    std::string chunkName = "@" + name;
    // The pcall runs only if loading succeeded. Either failure leaves its message on the stack
    // top, which is popped after copying.
    if (luaL_loadbuffer(mState, text.data(), text.size(), chunkName.c_str()) != 0 || lua_pcall(mState, 0, 0, 0) != 0) {
        const char* message = lua_tostring(mState, -1);
        std::string error = message ? message : "unknown Lua error";
        lua_pop(mState, 1);
        throw ToolError(error);
    }
}

} // namespace Tools
