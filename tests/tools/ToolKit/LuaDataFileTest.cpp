/*
 * Checks that LuaDataFile runs data chunks with the string, table and math libraries, that it
 * refuses file, module and precompiled access with a ToolError, and that syntax errors name the
 * file and line.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include "../ToolTestSupport.h"
#include "TestSupport.h"
#include "ToolKit/LuaDataFile.h"

using namespace Tools;

TEST(LuaDataFile, RunsTablesWithStringTableAndMath)
{
    LuaDataFile data;
    // T.s is string.upper('a'), so 'A' shows that the string library ran.
    data.RunText("T = { n = math.floor(2.5), s = string.upper('a'), k = table.concat({1, 2}, ',') }", "t.lua");
    lua_getglobal(data.State(), "T");
    ASSERT_TRUE(lua_istable(data.State(), -1));
    lua_getfield(data.State(), -1, "s");
    EXPECT_STREQ(lua_tostring(data.State(), -1), "A");
}

TEST(LuaDataFile, FileModuleAndBytecodeAccessIsRefused)
{
    // Each call runs on a fresh LuaDataFile and must end in a non-empty error.
    for (const char* call : {"dofile('x')", "loadfile('x')", "loadstring('x=1')", "load(print)", "require('io')", "io.open('x')"})
        EXPECT_NE(ToolErrorOf([&] { LuaDataFile().RunText(call, "bad.lua"); }), "") << call;
    EXPECT_EQ(ToolErrorOf([] { LuaDataFile().RunText(std::string("\x1bLua\x51") + "rest", "chunk.lua"); }),
              "chunk.lua: precompiled Lua is not accepted");
}

TEST(LuaDataFile, SyntaxErrorsNameTheFileAndLine)
{
    TestSupport::WriteFile("broken.lua", "A = {\n  1,\n  2 3\n}\n");
    std::string error = ToolErrorOf([] { LuaDataFile().Run("broken.lua"); });
    EXPECT_EQ(error.rfind("broken.lua:3:", 0), 0u) << error;
}
