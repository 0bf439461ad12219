#pragma once
// Runs a Lua data file as the engine's data layer does: a fresh Lua 5.1 state with base (without dofile,
// loadfile, load, loadstring, require), string, table and math; precompiled chunks are refused.
// The tools read baked fonts with it and the content check every Lua data file.

#include <string>

struct lua_State;

namespace Tools {

class LuaDataFile {
public:
    LuaDataFile();
    ~LuaDataFile();
    LuaDataFile(const LuaDataFile&) = delete;
    LuaDataFile& operator=(const LuaDataFile&) = delete;

    // Runs the file; a missing file, a precompiled chunk, a syntax or a run-time error is a ToolError naming it.
    void Run(const std::string& path);
    // Runs text as if it were the named file.
    void RunText(const std::string& text, const std::string& name);

    lua_State* State() const { return mState; }

private:
    lua_State* mState;
};

} // namespace Tools
