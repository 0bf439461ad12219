/*
 * Tests LuaScript::LoadFile and its reading of globals. Files are found through the FileSysManager
 * search paths. LoadFile returns 0 on success or on a missing file and 1 on a compile or run
 * error. Errors go to log.log with the file and line, each distinct fault once. A run is stopped
 * past an instruction bound. Only the string, table and math libraries are open, and precompiled
 * chunks are refused. GetScriptGlobal and ReadTable ignore globals that still hold only what the
 * libraries set.
 */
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

    // Writes the file into a folder of its own that is searched.
    void Put(const std::string& folder, const std::string& name, const std::string& text)
    {
        // The folder lies under the working directory; adding it to the search path makes the file
        // findable by its bare name.
        const auto path = std::filesystem::current_path() / folder;
        TestSupport::WriteFile((path / name).string(), text);
        mFiles.AddPath(path.string());
    }
    static bool LogHas(const std::string& text)
    {
        // LogHas reads the whole log file again on each call, so it sees every line written so
        // far.
        return TestSupport::ReadFile("log.log").find(text) != std::string::npos;
    }

    // Declared first, so the log exists before the file system and script that write to it, and
    // outlives them.
    LogManager mLog{LogManager::LOG_FILE};
    FileSysManager mFiles;
    LuaScript mScript;
};
} // namespace

TEST_F(LuaScriptTest, ScriptRunsAndItsGlobalsCanBeReadWithTheStackLeftAsItWas)
{
    mScript.Pop(); // on an empty stack: nothing
    // The stack is still empty after a run, even for a script that returns values.
    EXPECT_EQ(mScript.LoadFile("returns.lua"), 0);
    EXPECT_EQ(mScript.GetTop(), 0);
    EXPECT_EQ(mScript.LoadFile("tables.lua"), 0);
    LuaStackGuard guard(mScript.GetState());
    EXPECT_FLOAT_EQ(mScript.GetGlobal("Number").GetNumber(), 3.25f);
    EXPECT_EQ(mScript.GetGlobal("Text").GetString(), "hello");
    EXPECT_TRUE(mScript.GetGlobal("NoSuchGlobal").IsNil());
}

TEST_F(LuaScriptTest, AScriptThatNeverEndsIsStoppedLikeOneWithAnErrorNamingItsFile)
{
    Put("runaway", "forever.lua", "Before = 1\nwhile true do end\nAfter = 2\n");
    // f(1) calls f(0), which tail-calls f(1) again, so the recursion never ends; it runs until the
    // instruction bound rather than until the stack is full.
    Put("runaway", "calls.lua", "local function f(n) if n > 0 then return f(n - 1) end return f(1) end\nf(1)\n");
    Put("runaway", "busy.lua", "Sum = 0\nfor i = 1, 100000 do Sum = Sum + i end\n");
    EXPECT_EQ(mScript.LoadFile("forever.lua"), 1);
    EXPECT_EQ(mScript.LoadFile("calls.lua"), 1);
    EXPECT_TRUE(LogHas("Lua error: forever.lua:2: the script ran past 100 million instructions"))
        << TestSupport::ReadFile("log.log");
    EXPECT_TRUE(LogHas("Lua error: calls.lua:1: the script ran past"));
    LuaStackGuard guard(mScript.GetState());
    EXPECT_FLOAT_EQ(mScript.GetGlobal("Before").GetNumber(), 1.0f);
    EXPECT_TRUE(mScript.GetGlobal("After").IsNil());
    // The bound is per run: a script that loops a while, after them, runs whole.
    EXPECT_EQ(mScript.LoadFile("busy.lua"), 0);
    // 1 + 2 + ... + 100000 = 100000 * 100001 / 2 = 5000050000.
    EXPECT_FLOAT_EQ(mScript.GetGlobal("Sum").GetNumber(), 5000050000.0f);
}

TEST_F(LuaScriptTest, ErrorsGiveOneAndAreLogged)
{
    EXPECT_EQ(mScript.LoadFile("syntax_error.lua"), 1);
    // A failed compile leaves nothing on the stack.
    EXPECT_EQ(mScript.GetTop(), 0);
    EXPECT_TRUE(LogHas("Lua error: syntax_error.lua:2:"));
    // A run-time error keeps what ran before it.
    EXPECT_EQ(mScript.LoadFile("runtime_error.lua"), 1);
    LuaStackGuard guard(mScript.GetState());
    EXPECT_FLOAT_EQ(mScript.GetGlobal("Before").GetNumber(), 1.0f);
    EXPECT_TRUE(mScript.GetGlobal("After").IsNil());
}

TEST_F(LuaScriptTest, AMissingFileGivesZeroAndEachFaultIsToldOnceAndNeverAsAFatalCheck)
{
    // Records asserts raised during the test; the count must stay 0.
    TestSupport::AssertRecorder asserts;
    auto told = [](const std::string& text) {
        const std::string log = TestSupport::ReadFile("log.log");
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    };
    // A missing file still returns 0; names are logged in lower case, and passing true makes the
    // message an "Error:".
    EXPECT_EQ(mScript.LoadFile("Missing.lua"), 0);
    EXPECT_EQ(mScript.LoadFile("Gone/Missing.lua", true), 0);
    EXPECT_EQ(told("File not load: missing.lua"), 1u);
    EXPECT_EQ(told("Error: File not load: gone/missing.lua"), 1u);
    // The same fault read again is told once; a different one of the same file, or one in a file told
    // missing before, is told too.
    Put("faults", "changing.lua", "error('first')\n");
    EXPECT_EQ(mScript.LoadFile("changing.lua"), 1);
    EXPECT_EQ(mScript.LoadFile("changing.lua"), 1);
    Put("faults", "changing.lua", "A = {}\nerror('second')\n");
    EXPECT_EQ(mScript.LoadFile("changing.lua"), 1);
    Put("faults", "missing.lua", "error('broken')\n");
    EXPECT_EQ(mScript.LoadFile("Missing.lua"), 1);
    EXPECT_EQ(mScript.LoadFile("Missing.lua"), 1);
    EXPECT_EQ(told("Lua error: changing.lua:1: first"), 1u) << TestSupport::ReadFile("log.log");
    EXPECT_EQ(told("Lua error: changing.lua:2: second"), 1u);
    // Three faults, each told once, although changing.lua failed three times and missing.lua
    // twice.
    EXPECT_EQ(told("Lua error: missing.lua:1: broken"), 1u);
    EXPECT_EQ(asserts.Count(), 0u);
}

// unsafe.lua and unsafe_io.lua must fail without making their files. loaders.lua records in Found
// which of the names it could reach.
TEST_F(LuaScriptTest, ScriptsCannotReachTheSystemAndOnlyTheDataLibrariesAreOpen)
{
    EXPECT_EQ(mScript.LoadFile("unsafe.lua"), 1);
    EXPECT_EQ(mScript.LoadFile("unsafe_io.lua"), 1);
    EXPECT_FALSE(std::filesystem::exists("executed.txt"));
    EXPECT_FALSE(std::filesystem::exists("written.txt"));
    ASSERT_EQ(mScript.LoadFile("loaders.lua"), 0);
    LuaStackGuard guard(mScript.GetState());
    EXPECT_TRUE(mScript.GetGlobal("Reached").IsNil());
    LuaObject found = mScript.GetGlobal("Found");
    for (const char* name : {"dofile", "loadfile", "loadstring", "load", "require", "os", "io", "string", "table",
                             "math"}) {
        // Reads a field of Found through the raw API at the slot its lookup pushed; the guard pops
        // it later.
        const bool open = lua_toboolean(mScript.GetState(), found.GetByName(name).GetIndex()) != 0;
        // Only the three data library names count as open.
        EXPECT_EQ(open, std::string("string table math").find(name) != std::string::npos) << name;
    }
}

TEST_F(LuaScriptTest, PrecompiledChunkIsRefusedAndTheChunkEndsAtItsFirstZeroByte)
{
    // The length 12 is given because the bytes hold zeros; a file that begins this way is refused
    // with 1.
    Put("compiled", "chunk.lua", std::string("\033Lua\x51\0\1\4\x08\4\x08\0", 12));
    EXPECT_EQ(mScript.LoadFile("chunk.lua"), 1);
    // A file padded with zero bytes runs whole up to them.
    Put("padded", "padded.lua", std::string("Text = 'ab'\nBefore = 1\n") + std::string(3, '\0') + "After = 2\n");
    ASSERT_EQ(mScript.LoadFile("padded.lua"), 0);
    LuaStackGuard guard(mScript.GetState());
    EXPECT_EQ(mScript.GetGlobal("Text").GetString(), std::string("ab"));
    EXPECT_FLOAT_EQ(mScript.GetGlobal("Before").GetNumber(), 1.0f);
    EXPECT_TRUE(mScript.GetGlobal("After").IsNil());
    // A zero inside a string cuts the string open: the chunk does not load.
    EXPECT_EQ(mScript.LoadFile("embedded_zero.lua"), 1);
    EXPECT_TRUE(mScript.GetGlobal("AfterZero").IsNil());
}

// A nil key starts the walk; each step leaves the key at top - 1 and the value at top, and popping
// only the value leaves the key for the next Next.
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
    // Frames is a three-element array, so the walk visits keys 1, 2, 3 in order.
    EXPECT_EQ(walked, "1=a;2=b;3=c;");
}

TEST_F(LuaScriptTest, ScriptGlobalsLeaveOutWhatOnlyTheLibrariesSet)
{
    TestSupport::WriteFile("named_like_libraries.lua", "table = {7}\nmath = nil\nOwn = {}\n");
    ASSERT_EQ(mScript.LoadFile("named_like_libraries.lua"), 0);
    LuaStackGuard guard(mScript.GetState());
    // Replaced by the script: its own value; still the libraries' own values (a table, a function, the
    // globals themselves): nil.
    EXPECT_FLOAT_EQ(mScript.GetScriptGlobal("table").GetByIndex(1).GetNumber(), 7.0f);
    EXPECT_TRUE(mScript.GetScriptGlobal("Own").IsTable());
    EXPECT_TRUE(mScript.GetGlobal("string").IsTable());
    // string, print and _G still hold the libraries' values, math was set to nil, and Absent never
    // existed; all read as nil.
    for (const char* name : {"string", "print", "_G", "math", "Absent"})
        EXPECT_TRUE(mScript.GetScriptGlobal(name).IsNil()) << name;

    // A table read from a file is the file's own: for a missing or failed file, a library's is no data.
    float read = 0.0f;
    // Stores the first element of whatever table ReadTable passes in.
    auto first = [&read](const LuaObject& table) { read = table.GetByIndex(1).GetNumber(); };
    for (const char* file : {"missing.lua", "syntax_error.lua"}) {
        for (const char* name : {"string", "table", "math", "coroutine", "_G"})
            EXPECT_FALSE(LuaScript::ReadTable(file, name, first, false)) << file << " " << name;
    }
    // The script's own table value reaches the callback, so read becomes 7.
    EXPECT_TRUE(LuaScript::ReadTable("named_like_libraries.lua", "table", first));
    EXPECT_FLOAT_EQ(read, 7.0f);
}
