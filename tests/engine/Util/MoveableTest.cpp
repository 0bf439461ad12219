#include <gtest/gtest.h>

#include <lua.hpp>

#include "File/FileSysManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "TestSupport.h"
#include "Util/Moveable.h"

using namespace Corvane;

namespace {
Moveable ThreeKeyPath()
{
    Moveable path;
    path.AddKey(Vector2(0, 0));
    path.AddKey(Vector2(30, 40));
    path.AddKey(Vector2(30, 100));
    return path;
}

// Runs "Path = <table>" and reads it into the mover.
void LoadPath(Moveable& path, const std::string& table)
{
    LuaScript script;
    ASSERT_EQ(luaL_dostring(script.GetState(), ("Path = " + table).c_str()), 0);
    LuaStackGuard guard(script.GetState());
    path.LoadFromTable(script.GetGlobal("Path"));
}
} // namespace

TEST(Moveable, KeysAccumulateStraightDistances)
{
    Moveable path = ThreeKeyPath();
    ASSERT_EQ(path.GetKeyCount(), 3u);
    EXPECT_FLOAT_EQ(path.GetKey(0), 0.0f);
    EXPECT_FLOAT_EQ(path.GetKey(1), 50.0f);
    EXPECT_FLOAT_EQ(path.GetKey(2), 110.0f);
}

TEST(Moveable, UpdateMovesAtConstantSpeedAlongThePath)
{
    Moveable path = ThreeKeyPath();
    Vector2 point;
    ASSERT_TRUE(path.Update(0.25f, &point));
    EXPECT_FLOAT_EQ(point.x, 15.0f);
    EXPECT_FLOAT_EQ(point.y, 20.0f);
    ASSERT_TRUE(path.Update(0.6f, &point));
    EXPECT_FLOAT_EQ(path.GetDistance(), 85.0f);
    EXPECT_FLOAT_EQ(point.x, 30.0f);
    EXPECT_FLOAT_EQ(point.y, 75.0f);
}

TEST(Moveable, PathWithoutLoopStopsAtItsEnd)
{
    Moveable path = ThreeKeyPath();
    Vector2 point(-1, -1);
    EXPECT_FALSE(path.Update(1.2f, &point));
    EXPECT_FLOAT_EQ(path.GetDistance(), 110.0f);
    EXPECT_EQ(point, Vector2(-1, -1));
    EXPECT_FALSE(path.Update(0.1f, &point));
    EXPECT_FLOAT_EQ(path.GetDistance(), 110.0f);
}

TEST(Moveable, LoopingPathShowsTheEndThenStartsAgain)
{
    Moveable path = ThreeKeyPath();
    path.SetLoop(true);
    Vector2 point;
    ASSERT_TRUE(path.Update(1.1f, &point));
    EXPECT_EQ(point, Vector2(30, 100));
    EXPECT_FLOAT_EQ(path.GetDistance(), 0.0f);
    ASSERT_TRUE(path.Update(0.25f, &point));
    EXPECT_FLOAT_EQ(point.x, 15.0f);
    EXPECT_FLOAT_EQ(point.y, 20.0f);
}

TEST(Moveable, SingleKeyPath)
{
    Moveable path;
    path.AddKey(Vector2(7, 8));
    Vector2 point;
    EXPECT_FALSE(path.Update(0.1f, &point));
    path.SetLoop(true);
    for (int k = 0; k < 3; ++k) {
        point = Vector2();
        ASSERT_TRUE(path.Update(0.1f, &point));
        EXPECT_EQ(point, Vector2(7, 8));
    }
}


TEST(Moveable, UpdateDistancesFollowsMovedPoints)
{
    Moveable path;
    LoadPath(path, "{ List3 = { {0, 0, 0}, {10, 0, 25}, {10, 10, 1} } }");
    EXPECT_FLOAT_EQ(path.GetKey(1), 25.0f);
    path.UpdateDistances();
    EXPECT_FLOAT_EQ(path.GetKey(0), 0.0f);
    EXPECT_FLOAT_EQ(path.GetKey(1), 10.0f);
    EXPECT_FLOAT_EQ(path.GetKey(2), 20.0f);
}

TEST(Moveable, TableGivesVelocityLoopAndMeasuredKeys)
{
    Moveable path;
    LoadPath(path, "{ Velocity = 40, Loop = 1, List2 = { {0, 0}, {3, 4}, 'bad', {1}, {3, 10} } }");
    EXPECT_FLOAT_EQ(path.GetVelocity(), 40.0f);
    EXPECT_TRUE(path.GetLoop());
    ASSERT_EQ(path.GetKeyCount(), 3u);
    EXPECT_FLOAT_EQ(path.GetKey(2), 11.0f);
    EXPECT_EQ(path.GetValue(2), Vector2(3, 10));
}

TEST(Moveable, LoopIsSetOnlyByExactlyOne)
{
    Moveable path;
    path.SetLoop(true);
    LoadPath(path, "{ Loop = 2 }");
    EXPECT_FALSE(path.GetLoop());
}

TEST(Moveable, List3GivesSegmentLengthsInsteadOfMeasuring)
{
    Moveable path;
    LoadPath(path, "{ List3 = { {0, 0, 0}, {10, 0, 25} } }");
    ASSERT_EQ(path.GetKeyCount(), 2u);
    EXPECT_FLOAT_EQ(path.GetKey(0), 0.0f);
    EXPECT_FLOAT_EQ(path.GetKey(1), 25.0f);
    // Half the given length is half way between the points.
    Vector2 point;
    path.SetVelocity(12.5f);
    ASSERT_TRUE(path.Update(1.0f, &point));
    EXPECT_FLOAT_EQ(point.x, 5.0f);
}


TEST(Moveable, OneKeyAheadOfTheMoverIsShownWithoutReadingPastIt)
{
    Moveable path;
    LoadPath(path, "{ List3 = { {4, 5, 30} } }");
    Vector2 point;
    ASSERT_TRUE(path.Update(0.1f, &point));
    EXPECT_EQ(point, Vector2(4, 5));
}

TEST(Moveable, CopiedPathMovesAtTheSourceSpeed)
{
    Moveable source = ThreeKeyPath();
    Moveable copy;
    copy.AddKey(Vector2(99, 99));
    copy.CopyPathFrom(source);
    ASSERT_EQ(copy.GetKeyCount(), 3u);
    for (uint32_t k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(copy.GetKey(k), source.GetKey(k));
    Vector2 a, b;
    for (int step = 0; step < 10; ++step) {
        ASSERT_EQ(source.Update(0.1f, &a), copy.Update(0.1f, &b));
        EXPECT_EQ(a, b);
    }
}

TEST(Moveable, IndexPastTheKeysIsAFatalCheckAndReadsZero)
{
    TestSupport::AssertRecorder asserts;
    Moveable path = ThreeKeyPath();
    EXPECT_EQ(path.GetValue(3), Vector2());
    EXPECT_TRUE(asserts.Saw("index>size (Moveable::GetValue)"));
    EXPECT_FLOAT_EQ(path.GetKey(7), 0.0f);
    EXPECT_TRUE(asserts.Saw("index>size (Moveable::GetKey)"));
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST(Moveable, LoadReadsTheNamedTableOfAFile)
{
    FileSysManager files;
    files.AddPath(TestSupport::DataPath("particles"));
    Moveable path;
    path.Load("Paths.lua", "Square");
    EXPECT_EQ(path.GetKeyCount(), 4u);
    EXPECT_FLOAT_EQ(path.GetKey(3), 30.0f);
}
