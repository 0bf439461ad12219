#include <gtest/gtest.h>

#include <filesystem>
#include <lua.hpp>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {
class LuaScriptTest : public ::testing::Test {
protected:
    void SetUp() override { mFiles.AddPath(TestSupport::DataPath("scripts")); }

    FileSysManager mFiles;
    LuaScript mScript;
};

bool GlobalIsTrue(LuaScript& script, const char* table, const char* key)
{
    LuaStackGuard guard(script.GetState());
    LuaObject value = script.GetGlobal(table).GetByName(key);
    return lua_toboolean(script.GetState(), value.GetIndex()) != 0;
}
} // namespace

TEST_F(LuaScriptTest, ScriptRunsAndItsGlobalsCanBeRead)
{
    EXPECT_EQ(mScript.LoadFile("tables.lua"), 0);
    LuaStackGuard guard(mScript.GetState());
    EXPECT_FLOAT_EQ(mScript.GetGlobal("Number").GetNumber(), 3.25f);
    EXPECT_EQ(mScript.GetGlobal("Text").GetString(), "hello");
    EXPECT_TRUE(mScript.GetGlobal("Sprite").IsTable());
    EXPECT_TRUE(mScript.GetGlobal("NoSuchGlobal").IsNil());
}

TEST_F(LuaScriptTest, LoadingLeavesTheStackAsItWas)
{
    int before = mScript.GetTop();
    EXPECT_EQ(mScript.LoadFile("returns.lua"), 0);
    EXPECT_EQ(mScript.GetTop(), before);
    EXPECT_EQ(mScript.LoadFile("syntax_error.lua"), 1);
    EXPECT_EQ(mScript.GetTop(), before);
}

TEST_F(LuaScriptTest, SyntaxErrorGivesOneAndLogsTheMessage)
{
    LogManager log(LogManager::LOG_FILE);
    EXPECT_EQ(mScript.LoadFile("syntax_error.lua"), 1);
    std::string logged = TestSupport::ReadFile("log.log");
    EXPECT_NE(logged.find("Lua error: syntax_error.lua:2:"), std::string::npos) << logged;
}

TEST_F(LuaScriptTest, RunTimeErrorGivesOneAndKeepsWhatRanBefore)
{
    EXPECT_EQ(mScript.LoadFile("runtime_error.lua"), 1);
    LuaStackGuard guard(mScript.GetState());
    EXPECT_FLOAT_EQ(mScript.GetGlobal("Before").GetNumber(), 1.0f);
    EXPECT_TRUE(mScript.GetGlobal("After").IsNil());
}

TEST_F(LuaScriptTest, MissingFileGivesZeroAndIsLogged)
{
    LogManager log(LogManager::LOG_FILE);
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(mScript.LoadFile("Missing.lua"), 0);
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_NE(TestSupport::ReadFile("log.log").find("File not load: missing.lua"), std::string::npos);
}

TEST_F(LuaScriptTest, MissingFileIsAFatalCheckWhenAskedFor)
{
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(mScript.LoadFile("Gone/Missing.lua", true), 0);
    EXPECT_TRUE(asserts.Saw("File not load: gone/missing.lua"));
}

TEST_F(LuaScriptTest, PathIsAskedForInLowerCase)
{
    // Two files whose names differ only in case: the lower-case one is the one run.
    std::filesystem::path folder = std::filesystem::current_path() / "case";
    TestSupport::WriteFile((folder / "caps.lua").string(), "Which = 'lower'");
    TestSupport::WriteFile((folder / "CAPS.lua").string(), "Which = 'upper'");
    mFiles.AddPath(folder.string());
    EXPECT_EQ(mScript.LoadFile("CAPS.lua"), 0);
    LuaStackGuard guard(mScript.GetState());
    EXPECT_EQ(mScript.GetGlobal("Which").GetString(), "lower");
}

TEST_F(LuaScriptTest, ScriptsCannotReachTheSystem)
{
    EXPECT_EQ(mScript.LoadFile("unsafe.lua"), 1);
    EXPECT_EQ(mScript.LoadFile("unsafe_io.lua"), 1);
    EXPECT_FALSE(std::filesystem::exists("executed.txt"));
    EXPECT_FALSE(std::filesystem::exists("written.txt"));
    LuaStackGuard guard(mScript.GetState());
    EXPECT_TRUE(mScript.GetGlobal("Reached").IsNil());
}

TEST_F(LuaScriptTest, OnlyTheDataLibrariesAreOpen)
{
    ASSERT_EQ(mScript.LoadFile("loaders.lua"), 0);
    for (const char* absent : {"dofile", "loadfile", "loadstring", "load", "require", "os", "io"})
        EXPECT_FALSE(GlobalIsTrue(mScript, "Found", absent)) << absent;
    for (const char* present : {"string", "table", "math"})
        EXPECT_TRUE(GlobalIsTrue(mScript, "Found", present)) << present;
}

TEST_F(LuaScriptTest, PrecompiledChunkIsRefused)
{
    std::filesystem::path folder = std::filesystem::current_path() / "compiled";
    TestSupport::WriteFile((folder / "chunk.lua").string(), std::string("\033Lua\x51\0\1\4\x08\4\x08\0", 12));
    mFiles.AddPath(folder.string());
    EXPECT_EQ(mScript.LoadFile("chunk.lua"), 1);
}

TEST_F(LuaScriptTest, EmbeddedZeroByteDoesNotCutTheChunk)
{
    ASSERT_EQ(mScript.LoadFile("embedded_zero.lua"), 0);
    LuaStackGuard guard(mScript.GetState());
    EXPECT_EQ(mScript.GetGlobal("Text").GetString(), std::string("ab\0cd", 5));
    EXPECT_FLOAT_EQ(mScript.GetGlobal("AfterZero").GetNumber(), 1.0f);
}

TEST_F(LuaScriptTest, NextWalksATableInLuasOrder)
{
    ASSERT_EQ(mScript.LoadFile("tables.lua"), 0);
    LuaStackGuard guard(mScript.GetState());
    LuaObject frames = mScript.GetGlobal("Sprite").GetByName("Frames");
    std::string walked;
    mScript.PushNil();
    while (mScript.Next(frames.GetIndex())) {
        LuaObject key(mScript.GetState(), mScript.GetTop() - 1);
        LuaObject value(mScript.GetState(), mScript.GetTop());
        walked += key.GetString() + "=" + value.GetString() + ";"; // reading the key must not break the walk
        mScript.Pop();
    }
    EXPECT_EQ(walked, "1=a;2=b;3=c;");
}

TEST_F(LuaScriptTest, NextOnAValueThatIsNoTableEndsAtOnce)
{
    ASSERT_EQ(mScript.LoadFile("tables.lua"), 0);
    LuaObject text = mScript.GetGlobal("Text");
    int top = mScript.GetTop();
    mScript.PushNil();
    EXPECT_EQ(mScript.Next(text.GetIndex()), 0);
    EXPECT_EQ(mScript.GetTop(), top);
}

TEST_F(LuaScriptTest, PopOnAnEmptyStackDoesNothing)
{
    EXPECT_EQ(mScript.GetTop(), 0);
    mScript.Pop();
    EXPECT_EQ(mScript.GetTop(), 0);
}

TEST_F(LuaScriptTest, ScriptGlobalsLeaveOutWhatOnlyTheLibrariesSet)
{
    TestSupport::WriteFile("named_like_libraries.lua", "table = {7}\nmath = nil\nOwn = {}\n");
    ASSERT_EQ(mScript.LoadFile("named_like_libraries.lua"), 0);
    LuaStackGuard guard(mScript.GetState());
    // Replaced by the script: its own value.
    EXPECT_FLOAT_EQ(mScript.GetScriptGlobal("table").GetByIndex(1).GetNumber(), 7.0f);
    EXPECT_TRUE(mScript.GetScriptGlobal("Own").IsTable());
    // Still the libraries' own values (a table, a function, the globals themselves): nil.
    EXPECT_TRUE(mScript.GetGlobal("string").IsTable());
    EXPECT_TRUE(mScript.GetScriptGlobal("string").IsNil());
    EXPECT_TRUE(mScript.GetScriptGlobal("print").IsNil());
    EXPECT_TRUE(mScript.GetScriptGlobal("_G").IsNil());
    EXPECT_TRUE(mScript.GetScriptGlobal("math").IsNil());
    EXPECT_TRUE(mScript.GetScriptGlobal("Absent").IsNil());
}
