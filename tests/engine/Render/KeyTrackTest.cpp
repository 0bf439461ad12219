/*
 * Checks how a two-value key track moves a time and rate past its ends under each end rule, how it
 * interpolates between keys (including keys that share a time), and how it reads keys from a Lua
 * table. Each test builds a track and calls Advance with a step, a time and rate passed by
 * reference, an end rule and a clamp flag. It then reads back the time, the rate and the
 * interpolated current values.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "Render/KeyTrack.h"
#include "Script/LuaScript.h"

using namespace Corvane;

namespace {
using Track = KeyTrack<2>; // {a, b, time}

// Key 0 holds (0, 10) at time 0 and key 1 holds (100, 20) at lastTime, so any time at or past
// lastTime shows 100 in value 0.
Track TwoKeys(float lastTime = 2.0f)
{
    Track track;
    track.Add({0.0f, 10.0f, 0.0f});
    track.Add({100.0f, 20.0f, lastTime});
    return track;
}
} // namespace


TEST(KeyTrack, StopRuleHoldsTheEndAndStaysStopped)
{
    Track track = TwoKeys();
    float time = 0.0f, rate = 1.0f;
    track.Advance(2.5f, time, rate, Track::EndRule::Stop, true);
    EXPECT_FLOAT_EQ(time, 2.0f);
    EXPECT_FLOAT_EQ(rate, 0.0f);
    EXPECT_FLOAT_EQ(track.GetCurrent()[0], 100.0f);
    for (int k = 0; k < 5; ++k)
        track.Advance(0.5f, time, rate, Track::EndRule::Stop, true);
    EXPECT_FLOAT_EQ(time, 2.0f);
    EXPECT_FLOAT_EQ(rate, 0.0f);
    EXPECT_FLOAT_EQ(track.GetCurrent()[0], 100.0f);
}


TEST(KeyTrack, HoldRuleKeepsTheRate)
{
    Track track = TwoKeys();
    float time = 0.0f, rate = 2.0f;
    track.Advance(3.0f, time, rate, Track::EndRule::Hold, false);
    EXPECT_FLOAT_EQ(time, 2.0f);
    EXPECT_FLOAT_EQ(rate, 2.0f);
}

TEST(KeyTrack, OtherModesRunPastTheEndOnTheLastKey)
{
    Track track = TwoKeys();
    float time = 0.0f, rate = 1.0f;
    track.Advance(5.0f, time, rate, Track::EndRule::None, false);
    EXPECT_FLOAT_EQ(time, 5.0f);
    EXPECT_FLOAT_EQ(track.GetCurrent()[0], 100.0f);
}

TEST(KeyTrack, NegativeTimeRestartsOnlyWhenClamped)
{
    Track track = TwoKeys();
    float time = 1.0f, rate = -1.0f;
    // Time 1 at rate -1 over a step of 2 would reach -1. With clamping it restarts at 0 with the
    // rate turned to 1, while Repeat without clamping below keeps -1 and the rate.
    track.Advance(2.0f, time, rate, Track::EndRule::Stop, true);
    EXPECT_FLOAT_EQ(time, 0.0f);
    EXPECT_FLOAT_EQ(rate, 1.0f);

    time = 1.0f;
    rate = -1.0f;
    track.Advance(2.0f, time, rate, Track::EndRule::Repeat, false);
    EXPECT_FLOAT_EQ(time, -1.0f);
    EXPECT_FLOAT_EQ(rate, -1.0f);
}

TEST(KeyTrack, KeysWithTheSameTimeDivideByOne)
{
    Track track;
    track.Add({0.0f, 0.0f, 1.0f});
    track.Add({10.0f, 0.0f, 1.0f});
    track.Add({50.0f, 0.0f, 3.0f});
    float time = 0.0f, rate = 1.0f;
    // Before the first key: key 0 and key 1 with a span of 0 counted as 1.
    track.Advance(0.5f, time, rate, Track::EndRule::Stop, true);
    // Time 0.5 lies before both keys at time 1. The fraction (0.5 - 1) / 1 = -0.5, applied to the
    // move from 0 to 10, gives -5.
    EXPECT_FLOAT_EQ(track.GetCurrent()[0], -5.0f);
}

TEST(KeyTrack, LoadingSkipsMalformedEntriesAndShowsTheFirstKey)
{
    LuaScript script;
    // Only {5, 6, 0} and {9, 10, 4} are three numbers. The entry with a string value, the bare
    // string and the two-number entry are dropped, which leaves two keys.
    ASSERT_EQ(luaL_dostring(script.GetState(), "Keys = { {5, 6, 0}, {1, 'x', 1}, 'bad', {7, 8}, {9, 10, 4} }"), 0);
    Track track;
    int top = script.GetTop();
    track.AddFromTable(script.GetGlobal("Keys"));
    script.Pop();
    // GetGlobal pushes the table and Pop removes it, so equal tops show that AddFromTable leaves
    // the Lua stack as it found it.
    EXPECT_EQ(script.GetTop(), top);
    ASSERT_EQ(track.GetCount(), 2u);
    EXPECT_FLOAT_EQ(track.GetCurrent()[0], 5.0f);
    EXPECT_FLOAT_EQ(track.GetCurrent()[1], 6.0f);
}
