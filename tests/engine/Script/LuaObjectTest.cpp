/*
 * Tests LuaObject, a handle on one stack slot of a LuaScript state, on the global table Sprite
 * from tables.lua. It checks type tests and conversions under Lua's coercions, lookups by index
 * and by name (including in values that are not tables), and GetNumbersN, which reads the first N
 * elements of an array into floats. Each lookup pushes one value. A LuaStackGuard in each test
 * takes those values back, and TearDown checks that the top is where SetUp left it.
 */
#include <gtest/gtest.h>


#include "File/FileSysManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {
// Reads the table "Sprite" of tables.lua; every test ends with the stack where the guards left it.
class LuaObjectTest : public ::testing::Test {
protected:
    // The scripts folder must be on the search path before LoadFile; mFiles is declared before
    // mScript, so it exists first. mTop is taken after GetGlobal has pushed Sprite, so that slot
    // counts as part of the baseline.
    void SetUp() override
    {
        mFiles.AddPath(TestSupport::DataPath("scripts"));
        ASSERT_EQ(mScript.LoadFile("tables.lua"), 0);
        mSprite = mScript.GetGlobal("Sprite");
        mTop = mScript.GetTop();
    }
    void TearDown() override { EXPECT_EQ(mScript.GetTop(), mTop); }

    // Pushes the value at key in Sprite; every call adds one slot to the stack.
    LuaObject Field(const char* key) { return mSprite.GetByName(key); }

    FileSysManager mFiles;
    LuaScript mScript;
    LuaObject mSprite;
    int mTop = 0;
};
} // namespace

TEST_F(LuaObjectTest, TypesNumbersAndStringsFollowLuasRules)
{
    LuaStackGuard guard(mScript.GetState());
    EXPECT_TRUE(Field("Count").IsString()); // a number is also a string
    EXPECT_TRUE(Field("Numeric").IsNumber()); // and a numeric string a number
    EXPECT_FALSE(Field("Name").IsNumber());
    EXPECT_TRUE(Field("Pos").IsTable());
    EXPECT_TRUE(Field("Absent").IsNil());
    // An index above the top holds no value, which is not nil.
    EXPECT_FALSE(LuaObject(mScript.GetState(), mScript.GetTop() + 1).IsNil());

    EXPECT_FLOAT_EQ(Field("Count").GetNumber(), 12.0f);
    EXPECT_FLOAT_EQ(Field("Numeric").GetNumber(), 42.0f);
    EXPECT_FLOAT_EQ(Field("Name").GetNumber(), 0.0f);
    EXPECT_EQ(Field("Name").GetString(), "grass");
    EXPECT_EQ(Field("Count").GetString(), "12");
    // Neither a string nor a number, so a table reads as the empty string.
    EXPECT_EQ(Field("Pos").GetString(), "");
}

TEST_F(LuaObjectTest, LookupsByIndexAndNameAndInValuesThatAreNoTables)
{
    LuaStackGuard guard(mScript.GetState());
    LuaObject frames = Field("Frames");
    EXPECT_EQ(frames.GetByIndex(3).GetString(), "c");
    EXPECT_TRUE(frames.GetByIndex(4).IsNil());

    int before = mScript.GetTop();
    LuaObject name = Field("Name");
    EXPECT_TRUE(name.GetByName("x").IsNil());
    EXPECT_TRUE(name.GetByIndex(1).IsNil());
    EXPECT_TRUE(Field("Absent").GetByName("deeper").IsNil());
    // Each lookup pushed exactly one value, as a found one would.
    EXPECT_EQ(mScript.GetTop(), before + 5);

    EXPECT_TRUE(LuaObject().GetByName("x").IsNil()) << "an object without a state";
}

// 1 push for Frames plus 500 lookups gives 501 slots, far past the few free slots a state starts
// with, so each lookup must grow the stack before it pushes.
TEST_F(LuaObjectTest, ManyLookupsGrowTheStackSafelyAndTheGuardTakesThemBack)
{
    int before = mScript.GetTop();
    {
        LuaStackGuard guard(mScript.GetState());
        LuaObject frames = Field("Frames");
        for (int k = 0; k < 500; ++k)
            ASSERT_EQ(frames.GetByIndex(1 + k % 3).GetString(), std::string(1, char('a' + k % 3)));
        EXPECT_EQ(mScript.GetTop(), before + 501);
    }
    EXPECT_EQ(mScript.GetTop(), before);
}

// Each call succeeds only if the value is a table whose first N elements all convert to numbers; a
// string such as "32" converts.
TEST_F(LuaObjectTest, EveryGetNumbersWidthReadsItsRowAndLeavesOutputsUntouchedOnFailure)
{
    LuaStackGuard guard(mScript.GetState());
    float v[9] = {};
    EXPECT_TRUE(Field("Size").GetNumbers2(v[0], v[1])); // "32" is a numeric string
    EXPECT_FLOAT_EQ(v[0], 64.5f);
    EXPECT_FLOAT_EQ(v[1], 32.0f);
    EXPECT_TRUE(Field("Record").GetNumbers3(v[0], v[1], v[2]) && v[2] == 9.0f);
    EXPECT_TRUE(Field("Rect").GetNumbers4(v[0], v[1], v[2], v[3]) && v[2] == 3.0f);
    EXPECT_TRUE(Field("Row5").GetNumbers5(v[0], v[1], v[2], v[3], v[4]) && v[4] == 5.0f);
    EXPECT_TRUE(Field("Row6").GetNumbers6(v[0], v[1], v[2], v[3], v[4], v[5]) && v[5] == 6.0f);
    EXPECT_TRUE(Field("Row9").GetNumbers9(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]));
    for (int k = 0; k < 9; ++k)
        EXPECT_FLOAT_EQ(v[k], float(k + 1));
    EXPECT_TRUE(Field("Row9").GetNumbers2(v[0], v[1])) << "a longer row gives its first elements";

    float a = -1, b = -1, c = -1, d = -1;
    EXPECT_FALSE(Field("Short").GetNumbers4(a, b, c, d)); // only three elements
    EXPECT_FALSE(Field("Mixed").GetNumbers4(a, b, c, d)); // a word among them
    EXPECT_FALSE(Field("Name").GetNumbers4(a, b, c, d));  // no table at all
    EXPECT_FALSE(Field("Absent").GetNumbers2(a, b));
    // Row5 has only five elements, so asking for six fails.
    EXPECT_FALSE(Field("Row5").GetNumbers6(a, b, c, d, v[4], v[5]));
    // None of the failures above wrote to a, b, c or d.
    EXPECT_EQ(std::vector<float>({a, b, c, d}), std::vector<float>(4, -1.0f));
}
