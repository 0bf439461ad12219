/*
 * Tests Moveable, a path of 2D keys with cumulative distances. Update moves the distance by
 * velocity × time and writes the point at that distance. A non-looping path stops at its end, and
 * a looping one restarts after showing the end. The cases also cover reading keys, velocity and
 * loop from a Lua table, copying a path, recomputing distances, and index checks.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "TestSupport.h"
#include "Util/Moveable.h"

using namespace Corvane;

namespace {
// Keys 50 and 60 apart, at the default speed of 100.
Moveable ThreeKeyPath()
{
    Moveable path;
    // The segments are 50 and 60 long, so the cumulative keys are 0, 50 and 110.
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

TEST(Moveable, KeysAccumulateDistancesAndUpdateMovesAtConstantSpeed)
{
    Moveable path = ThreeKeyPath();
    ASSERT_EQ(path.GetKeyCount(), 3u);
    EXPECT_FLOAT_EQ(path.GetKey(1), 50.0f);
    EXPECT_FLOAT_EQ(path.GetKey(2), 110.0f);
    Vector2 point;
    // 0.25 s at speed 100 is 25, half of the first segment, which gives (15,20).
    ASSERT_TRUE(path.Update(0.25f, &point));
    EXPECT_EQ(point, Vector2(15, 20));
    // 25 + 60 = 85, which is 35 into the second segment, so y = 40 + 35 = 75.
    ASSERT_TRUE(path.Update(0.6f, &point));
    EXPECT_FLOAT_EQ(path.GetDistance(), 85.0f);
    EXPECT_FLOAT_EQ(point.x, 30.0f);
    EXPECT_FLOAT_EQ(point.y, 75.0f);
    // Without loop it stops at its end and leaves the point alone.
    point = Vector2(-1, -1);
    // 85 + 120 passes 110, so the distance clamps at the end, the call returns false and the point
    // is not written.
    EXPECT_FALSE(path.Update(1.2f, &point));
    EXPECT_FALSE(path.Update(0.1f, &point));
    EXPECT_FLOAT_EQ(path.GetDistance(), 110.0f);
    EXPECT_EQ(point, Vector2(-1, -1));
}

TEST(Moveable, LoopingPathShowsTheEndThenStartsAgain)
{
    Moveable path = ThreeKeyPath();
    path.SetLoop(true);
    Vector2 point;
    // 1.1 s reaches exactly 110, and the end point is shown.
    ASSERT_TRUE(path.Update(1.1f, &point));
    EXPECT_EQ(point, Vector2(30, 100));
    // After the end was shown, the distance restarts, so 25 lands at (15,20) again.
    ASSERT_TRUE(path.Update(0.25f, &point));
    EXPECT_EQ(point, Vector2(15, 20));

    Moveable single;
    single.AddKey(Vector2(7, 8));
    // A single key cannot move without loop, but with loop it returns that key each time.
    EXPECT_FALSE(single.Update(0.1f, &point));
    single.SetLoop(true);
    for (int k = 0; k < 3; ++k) {
        point = Vector2();
        ASSERT_TRUE(single.Update(0.1f, &point));
        EXPECT_EQ(point, Vector2(7, 8));
    }
}

TEST(Moveable, TableGivesVelocityLoopAndMeasuredKeys)
{
    Moveable path;
    // 'bad' and {1} are skipped. The keys are (0,0), (3,4) and (3,10), at distances 5 and 11.
    LoadPath(path, "{ Velocity = 40, Loop = 1, List2 = { {0, 0}, {3, 4}, 'bad', {1}, {3, 10} } }");
    EXPECT_FLOAT_EQ(path.GetVelocity(), 40.0f);
    EXPECT_TRUE(path.GetLoop());
    ASSERT_EQ(path.GetKeyCount(), 3u);
    EXPECT_FLOAT_EQ(path.GetKey(2), 11.0f);
    // Loop = 2 clears the loop flag that Loop = 1 set.
    LoadPath(path, "{ Loop = 2 }");
    EXPECT_FALSE(path.GetLoop()) << "only exactly 1 loops";
}

TEST(Moveable, List3GivesSegmentLengthsUntilTheDistancesAreMeasured)
{
    Moveable path;
    // Each third value is the segment's length, so the keys read 25 and 25 + 1 = 26.
    LoadPath(path, "{ List3 = { {0, 0, 0}, {10, 0, 25}, {10, 10, 1} } }");
    EXPECT_FLOAT_EQ(path.GetKey(1), 25.0f);
    EXPECT_FLOAT_EQ(path.GetKey(2), 26.0f);
    // Half the given length is half way between the points.
    Vector2 point;
    // 12.5 per second × 1 s = 12.5, half of the given 25, which puts x at half of 10.
    path.SetVelocity(12.5f);
    ASSERT_TRUE(path.Update(1.0f, &point));
    EXPECT_FLOAT_EQ(point.x, 5.0f);
    // Measured from the points, the segments are 10 and 10.
    path.UpdateDistances();
    EXPECT_FLOAT_EQ(path.GetKey(1), 10.0f);
    EXPECT_FLOAT_EQ(path.GetKey(2), 20.0f);

    // One key ahead of the mover is shown without reading past it.
    Moveable ahead;
    // A path with one key shows that key from the first Update.
    LoadPath(ahead, "{ List3 = { {4, 5, 30} } }");
    ASSERT_TRUE(ahead.Update(0.1f, &point));
    EXPECT_EQ(point, Vector2(4, 5));
}

TEST(Moveable, CopiedPathMovesAtTheSourceSpeed)
{
    Moveable source = ThreeKeyPath();
    Moveable copy;
    copy.AddKey(Vector2(99, 99));
    // The copy's own key is replaced, and the copied keys and speed make it move exactly like the
    // source.
    copy.CopyPathFrom(source);
    Vector2 a, b;
    for (int step = 0; step < 10; ++step) {
        ASSERT_EQ(source.Update(0.1f, &a), copy.Update(0.1f, &b));
        EXPECT_EQ(a, b);
    }
    EXPECT_FLOAT_EQ(copy.GetKey(2), source.GetKey(2));
}

TEST(Moveable, IndexPastTheKeysIsAFatalCheckAndReadsZero)
{
    TestSupport::AssertRecorder asserts;
    Moveable path = ThreeKeyPath();
    // Index 3 is one past the three keys: the check fires and a zero vector is returned.
    EXPECT_EQ(path.GetValue(3), Vector2());
    EXPECT_TRUE(asserts.Saw("index>size (Moveable::GetValue)"));
    // GetKey past the end also fires the check and returns 0.
    EXPECT_FLOAT_EQ(path.GetKey(7), 0.0f);
    EXPECT_TRUE(asserts.Saw("index>size (Moveable::GetKey)"));
    EXPECT_EQ(asserts.Count(), 2u);
}
