#include <gtest/gtest.h>
#include <lua.hpp>

#include "TestSupport.h"
#include "ToolKit/LuaDataFile.h"
#include "ToolKit/ToolError.h"

using namespace Tools;

TEST(LuaDataFile, RunsTablesWithStringTableAndMath)
{
    LuaDataFile data;
    data.RunText("T = { n = math.floor(2.5), s = string.upper('a'), k = table.concat({1, 2}, ',') }", "t.lua");
    lua_State* L = data.State();
    lua_getglobal(L, "T");
    ASSERT_TRUE(lua_istable(L, -1));
    lua_getfield(L, -1, "s");
    EXPECT_STREQ(lua_tostring(L, -1), "A");
}

TEST(LuaDataFile, FileAndModuleAccessIsAbsent)
{
    for (const char* call : {"dofile('x')", "loadfile('x')", "loadstring('x=1')", "load(print)", "require('io')", "io.open('x')"}) {
        LuaDataFile data;
        EXPECT_THROW(data.RunText(call, "bad.lua"), ToolError) << call;
    }
}

TEST(LuaDataFile, PrecompiledChunksAreRefused)
{
    LuaDataFile data;
    try {
        data.RunText(std::string("\x1bLua\x51") + "rest", "chunk.lua");
        FAIL() << "a precompiled chunk ran";
    } catch (const ToolError& error) {
        EXPECT_STREQ(error.what(), "chunk.lua: precompiled Lua is not accepted");
    }
}

TEST(LuaDataFile, SyntaxErrorsNameTheFileAndLine)
{
    TestSupport::WriteFile("broken.lua", "A = {\n  1,\n  2 3\n}\n");
    LuaDataFile data;
    try {
        data.Run("broken.lua");
        FAIL() << "a broken file ran";
    } catch (const ToolError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("broken.lua:3:", 0), 0u) << error.what();
    }
}
