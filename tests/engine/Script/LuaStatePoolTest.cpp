/*
 * Tests that LuaScript reuses a lua_State from a pool and resets it for each new user. Globals,
 * changed library tables, metatables, function environments and a stopped collector left by one
 * script must not reach the next. A cached file is run from its current text with the script's
 * globals, and scripts alive together or on other threads get separate states. Run builds its
 * LuaScript in a scope of its own, so the state goes back to the pool when it returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {
class ReusedStateTest : public ::testing::Test {
protected:
    // Runs the file in a script of its own and reads a global after it, as a number (-1 when it is none).
    static float Run(const std::string& file, const char* global, int* status = nullptr)
    {
        LuaScript script;
        const int ran = script.LoadFile(file);
        if (status)
            *status = ran;
        LuaStackGuard guard(script.GetState());
        LuaObject value = script.GetGlobal(global);
        return value.IsNumber() ? value.GetNumber() : -1.0f;
    }

    LogManager mLog{LogManager::LOG_FILE};
    FileSysManager mFiles;
};
} // namespace

TEST_F(ReusedStateTest, WhatOneFileLeavesTheNextDoesNotSee)
{
    // Changes globals, library fields, string and global metatables and the thread's environment,
    // and stops the collector, all of which the reset must undo.
    TestSupport::WriteFile("leaves.lua", R"(
Left = 1
string.extra = 2
math.floor = nil
table.insert = function() end
getmetatable("").__index = {}
setmetatable(string, { __index = function() return 4 end })
setmetatable(_G, { __index = function() return 5 end })
collectgarbage("stop")
setfenv(0, { Own = 3 })
)");
    // Reads back each kind of change; with a full reset, each read sees a fresh state.
    TestSupport::WriteFile("reads.lua", R"(
SawLeft = Left
SawExtra = string.extra
Floor = math.floor(2.5)
Upper = ("a"):upper()
Inserted = {}
table.insert(Inserted, 7)
Missing = NoSuchGlobal
-- Garbage enough to show whether the collector runs.
for i = 1, 200000 do local t = { i, i, i, i } end
Held = collectgarbage("count")
)");
    // Kept to check that the second script receives this same state.
    lua_State* used = nullptr;
    {
        LuaScript first;
        used = first.GetState();
        ASSERT_EQ(first.LoadFile("leaves.lua"), 0);
        first.PushNil(); // left on the stack
    }
    LuaScript second;
    ASSERT_EQ(second.GetState(), used) << "the state is taken again from the pool";
    // The nil left pushed by first must be gone.
    EXPECT_EQ(second.GetTop(), 0);
    ASSERT_EQ(second.LoadFile("reads.lua"), 0);
    LuaStackGuard guard(second.GetState());
    for (const char* name : {"SawLeft", "SawExtra", "Missing", "Left", "Own"})
        EXPECT_TRUE(second.GetGlobal(name).IsNil()) << name;
    EXPECT_FLOAT_EQ(second.GetGlobal("Floor").GetNumber(), 2.0f);
    EXPECT_EQ(second.GetGlobal("Upper").GetString(), "A");
    EXPECT_FLOAT_EQ(second.GetGlobal("Inserted").GetByIndex(1).GetNumber(), 7.0f);
    // 200000 four-element tables stay under 4096 KB only if the collector is running again.
    EXPECT_LT(second.GetGlobal("Held").GetNumber(), 4096.0f) << "kilobytes: the collector was left stopped";
    EXPECT_TRUE(second.GetScriptGlobal("string").IsNil()) << "the library's own table again";
}

TEST_F(ReusedStateTest, AFileReadAgainRunsItsCurrentTextWithTheScriptsGlobals)
{
    // The chunk gives itself other globals halfway: kept and run again, it must start from the script's.
    TestSupport::WriteFile("again.lua", "Value = 1\nsetfenv(1, {})\nHidden = 2\n");
    // Four runs of the cached file must each assign Value in the script's globals, while Hidden
    // goes into the chunk's replacement table.
    for (int read = 0; read < 4; ++read) {
        EXPECT_FLOAT_EQ(Run("again.lua", "Value"), 1.0f) << read;
        EXPECT_FLOAT_EQ(Run("again.lua", "Hidden"), -1.0f) << read;
    }
    // Changed to a text of the same length, then to one that does not compile.
    TestSupport::WriteFile("again.lua", "Value = 5\nsetfenv(1, {})\nHidden = 2\n");
    // Same length as before, so the change must be found from the text itself, not from its size.
    EXPECT_FLOAT_EQ(Run("again.lua", "Value"), 5.0f);
    int status = 0;
    TestSupport::WriteFile("again.lua", "Value = \n");
    // The failed compile gives status 1, and the fresh state holds no Value from the last run.
    EXPECT_FLOAT_EQ(Run("again.lua", "Value", &status), -1.0f);
    EXPECT_EQ(status, 1);
    // A long text is kept from its first run on; it too follows a change.
    const std::string padding = "-- " + std::string(20000, 'x') + "\n";
    TestSupport::WriteFile("long.lua", padding + "Value = 1\n");
    EXPECT_FLOAT_EQ(Run("long.lua", "Value"), 1.0f);
    EXPECT_FLOAT_EQ(Run("long.lua", "Value"), 1.0f);
    TestSupport::WriteFile("long.lua", padding + "Value = 2\n");
    EXPECT_FLOAT_EQ(Run("long.lua", "Value"), 2.0f);
}

TEST_F(ReusedStateTest, ScriptsAliveTogetherAndOnOtherThreadsHaveStatesOfTheirOwn)
{
    TestSupport::WriteFile("a.lua", "A = 1\n");
    TestSupport::WriteFile("counter.lua", "Count = (Count or 0) + 1\n");
    LuaScript outer;
    ASSERT_EQ(outer.LoadFile("a.lua"), 0);
    {
        LuaScript inner;
        // Two scripts alive at once cannot share a state, so neither sees the other's globals.
        EXPECT_NE(inner.GetState(), outer.GetState());
        ASSERT_EQ(inner.LoadFile("counter.lua"), 0);
        LuaStackGuard guard(inner.GetState());
        EXPECT_TRUE(inner.GetGlobal("A").IsNil());
    }
    LuaStackGuard guard(outer.GetState());
    EXPECT_FLOAT_EQ(outer.GetGlobal("A").GetNumber(), 1.0f);
    EXPECT_TRUE(outer.GetGlobal("Count").IsNil());

    // Every run starts from nothing, whichever thread hands its state back first.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&wrong] {
            for (int i = 0; i < 100; ++i)
                if (Run("counter.lua", "Count") != 1.0f)
                    ++wrong;
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
