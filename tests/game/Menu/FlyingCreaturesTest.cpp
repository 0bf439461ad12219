// The butterflies: their flights between path points, the wobble that ends on the line, the mirroring,
// the perched one that flees the mouse, and the points a flock takes or refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "App/InputManager.h"
#include "GUI/FlyBody.h"
#include "GUI/FlyingCreatureList.h"
#include "Platform/Input.h"
#include "Render/AnimatedSprite.h"
#include "RenderTestSupport.h"
#include "Util/Random.h"

namespace {

// Frames 32 x 24; the spreads of V, A and W stay at their defaults, so the seed picks them. "Pair" repeats
// its first point's x and y (ignored); in "Stacked" the flight from the first point to the second has no
// length (the second lies a landing height below the first).
const char* const kFlies = R"(
Fly = { Image = "fly.png", SrcRect = { 0, 0, 128, 24 }, Animation = { FramesCols = 4 }, V = 40, A = 20, W = 2,
  LandingHeight = 20 }
Pair = { List2 = { { 100, 400, 1 }, { 500, 300, 2 }, { 100, 400, 3 } } }
Square = { List2 = { { 300, 300, 1 }, { 100, 300, 1 }, { 100, 100, 1 }, { 300, 100, 1 } } }
Stacked = { List2 = { { 100, 300, 1 }, { 100, 320, 1 } } }
)";

constexpr float kDt = 1.0f / 32.0f;

class FlyingCreaturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("fly.png", FlatPng(128, 24, 0xFFFFFFFFu));
        files.Put("fly.lua", kFlies);
        Corvane::SeedRandom(34);
    }
    void TearDown() override { Corvane::Platform::ResetInput(); }

    // The mouse at (x, y) for one frame of the flock.
    void FrameWithMouse(FlyingCreatureList& list, float x, float y)
    {
        Corvane::Platform::InjectMouseMove(x, y);
        input.Update();
        list.Update(kDt);
    }
    // Frames until the creature enters state (true), or a minute of frames without it (false).
    static bool RunTo(FlyingCreatureList& list, const FlyBody& body, uint32_t state)
    {
        for (int i = 0; i < 60 * 32; ++i) {
            list.Update(kDt);
            if (body.GetState() == state)
                return true;
        }
        return false;
    }

    TestSupport::AssertRecorder asserts;
    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
    Corvane::InputManager input{nullptr};
};

} // namespace

TEST_F(FlyingCreaturesTest, TwoPointsAlternateAndEveryFlightStartsAndEndsOnItsLine)
{
    FlyingCreatureList list;
    list.Load("fly.lua", "Fly", "Pair", 0.5f, 1);
    FlyBody& body = list.GetCreature(0);
    ASSERT_EQ(body.GetPath().size(), 2u);
    uint16_t expectedTo = 1;
    for (int flight = 0; flight < 6; ++flight) {
        ASSERT_TRUE(RunTo(list, body, FlyBody::kPerched));
        const Vector3& q = body.GetPath()[expectedTo];
        EXPECT_EQ(body.GetTo(), expectedTo);
        EXPECT_FLOAT_EQ(body.GetPosition().x, q.x);
        EXPECT_FLOAT_EQ(body.GetPosition().y, q.y);
        EXPECT_FLOAT_EQ(body.GetScale(), 0.5f * q.z);
        ASSERT_TRUE(RunTo(list, body, FlyBody::kFlying));
        ASSERT_EQ(body.GetFrom(), expectedTo);
        expectedTo = uint16_t(1 - expectedTo);
        ASSERT_EQ(body.GetTo(), expectedTo);

        // Offsets across the line from the point left to the point above the one aimed at, and along it.
        const Vector3& p = body.GetPath()[body.GetFrom()];
        const Vector3& aim = body.GetPath()[body.GetTo()];
        const double dx = aim.x - p.x, dy = aim.y - 20.0 - p.y, length = std::hypot(dx, dy);
        auto across = [&] {
            return std::fabs(((body.GetPosition().x - p.x) * dy - (body.GetPosition().y - p.y) * dx) / length);
        };
        auto along = [&] { return ((body.GetPosition().x - p.x) * dx + (body.GetPosition().y - p.y) * dy) / length; };
        EXPECT_LT(across(), 0.001) << "flight " << flight << " starts on its line";
        const float duration = body.GetStateDuration();
        double widest = 0.0;
        for (int i = 1; i < 16; ++i) {
            body.Update(duration / 16.0f);
            widest = std::max(widest, across());
        }
        EXPECT_GT(widest, 5.0) << "the wobble shows in mid-flight";
        body.Update(duration - body.GetStateTime() - 4e-6f);
        ASSERT_EQ(body.GetState(), FlyBody::kFlying);
        EXPECT_LT(across(), 0.001) << "flight " << flight << " ends on its line";
        EXPECT_NEAR(along(), length, 0.01);
    }
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(FlyingCreaturesTest, FlyingLeftMirrorsAndStraightUpOrDownKeepsTheLastMirroring)
{
    FlyingCreatureList list;
    list.Load("fly.lua", "Fly", "Square", 1.0f, 1);
    FlyBody& body = list.GetCreature(0);
    ASSERT_NE(body.GetSprite(), nullptr);
    int uprightKept = 0, mirroredKept = 0;
    for (int i = 0; i < 80; ++i) {
        const bool before = body.GetSprite()->GetMirrorH();
        ASSERT_TRUE(body.NextTarget(false));
        const float from = body.GetPath()[body.GetFrom()].x, to = body.GetPath()[body.GetTo()].x;
        const bool mirrored = body.GetSprite()->GetMirrorH();
        if (to == from) {
            EXPECT_EQ(mirrored, before);
            (before ? mirroredKept : uprightKept)++;
        } else {
            EXPECT_EQ(mirrored, to < from);
        }
    }
    EXPECT_GT(uprightKept, 0);
    EXPECT_GT(mirroredKept, 0);
}

TEST_F(FlyingCreaturesTest, APerchedOneFleesTheMouseOnlyWhileInteractiveTakingOffInOneFrame)
{
    FlyingCreatureList list;
    list.Load("fly.lua", "Fly", "Pair", 0.5f, 1);
    FlyBody& body = list.GetCreature(0);
    // The mouse on a landing creature does nothing.
    ASSERT_TRUE(RunTo(list, body, FlyBody::kLanding));
    scene.Capture([&] { list.Draw(); });
    FrameWithMouse(list, body.GetPosition().x, body.GetPosition().y);
    EXPECT_EQ(body.GetState(), FlyBody::kLanding);

    // Perched on (500, 300) at scale 1: the frame's 32 x 24 about it, the right and bottom edges outside.
    ASSERT_TRUE(RunTo(list, body, FlyBody::kPerched));
    scene.Capture([&] { list.Draw(); });
    ASSERT_FLOAT_EQ(body.GetScale(), 1.0f);
    FrameWithMouse(list, 516.0f, 300.0f);
    FrameWithMouse(list, 500.0f, 312.0f);
    EXPECT_EQ(body.GetState(), FlyBody::kPerched);
    list.SetInteractive(false);
    for (int i = 0; i < 8; ++i)
        FrameWithMouse(list, 484.0f, 288.0f);
    EXPECT_EQ(body.GetState(), FlyBody::kPerched) << "a window is open";
    list.SetInteractive(true);
    list.Update(kDt);
    EXPECT_EQ(body.GetState(), FlyBody::kTakingOff);
    EXPECT_EQ(body.GetFrom(), 1);
    EXPECT_EQ(body.GetTo(), 0);
    EXPECT_FLOAT_EQ(body.GetPosition().x, 500.0f);
    list.Update(kDt);
    EXPECT_EQ(body.GetState(), FlyBody::kFlying);
    EXPECT_FLOAT_EQ(body.GetStateTime(), 0.0f);
}

TEST_F(FlyingCreaturesTest, AFlockRefusesPointsPastItsCountAndDuplicatesAndAFlightOfNoLengthLandsAtOnce)
{
    FlyingCreatureList list;
    list.Load("fly.lua", "Fly", "Pair", 1.0f, 2);
    EXPECT_FALSE(list.AddPathPoint(2, Vector3(300.0f, 600.0f, 1.0f)));
    EXPECT_FALSE(list.AddPathPoint(1, Vector3(500.0f, 300.0f, 9.0f))) << "same x and y, another depth";
    EXPECT_TRUE(list.AddPathPoint(1, Vector3(300.0f, 600.0f, 1.0f)));
    EXPECT_EQ(list.GetCreature(0).GetPath().size(), 2u);
    ASSERT_EQ(list.GetCreature(1).GetPath().size(), 3u);
    // The new point takes part in the next choices.
    bool chosen = false;
    for (int i = 0; i < 40 && !chosen; ++i)
        chosen = list.GetCreature(1).NextTarget(false) && list.GetCreature(1).GetTo() == 2;
    EXPECT_TRUE(chosen);

    // A flight of no length lands at once; no position goes astray.
    FlyingCreatureList stacked;
    stacked.Load("fly.lua", "Fly", "Stacked", 1.0f, 1);
    FlyBody& body = stacked.GetCreature(0);
    bool emptyFlight = false;
    for (int i = 0; i < 90 * 32; ++i) {
        const bool flying = i > 0 && body.GetState() == FlyBody::kFlying && body.GetStateDuration() == 0.0f;
        stacked.Update(kDt);
        ASSERT_TRUE(std::isfinite(body.GetPosition().x) && std::isfinite(body.GetPosition().y));
        EXPECT_TRUE(!flying || body.GetState() == FlyBody::kLanding);
        emptyFlight = emptyFlight || flying;
    }
    EXPECT_TRUE(emptyFlight);
    EXPECT_EQ(asserts.Count(), 0u);
}
