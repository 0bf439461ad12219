/*
 * These tests cover BaseParticleSystem through Emitter, which builds a global Lua table Entry from
 * inline keys, loads the emitter from it, and steps it while keeping its own running time. Each
 * test sets keys and step lengths, then checks emission counts, motion, interpolation along the
 * size and colour lists, the end of the emission window, the particle pool and how broken data is
 * bounded. Steady supplies one particle per second with no spread of direction, so a single 1 s
 * step gives exactly one particle at the origin to follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <lua.hpp>

#include "Particle/BaseParticleSystem.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "TestSupport.h"
#include "Util/Random.h"

using namespace Corvane;

namespace {
// An emitter read from the keys of an inline ".particle" entry, stepped with its own system clock.
class Emitter {
public:
    explicit Emitter(const std::string& keys)
    {
        // luaL_dostring returns 0 when the chunk ran, so a key string that does not parse fails
        // here.
        EXPECT_EQ(luaL_dostring(mScript.GetState(), ("Entry = { " + keys + " }").c_str()), 0);
        LuaStackGuard guard(mScript.GetState());
        mEmitter.LoadFromTable(mScript.GetGlobal("Entry"), "test.particle");
    }
    void Step(float dt)
    {
        mTime += dt;
        // Update receives both the step length and the running total, which already includes this
        // step.
        mEmitter.Update(dt, mTime);
    }
    size_t Live() const { return mEmitter.GetLiveParticles().size(); }
    const Particle& At(size_t k) const { return *mEmitter.GetLiveParticles()[k]; }
    BaseParticleSystem* operator->() { return &mEmitter; }

private:
    LuaScript mScript;
    BaseParticleSystem mEmitter{nullptr};
    float mTime = 0.0f;
};

// Emits one particle per 1 s step for 1000 s, with no spread of direction; later keys override.
std::string Steady(const std::string& keys)
{
    return "ParticlesQuota = 50, PerSecond = 1, PartSysLifeTime = 1000, RandDirection = 0, " + keys;
}
} // namespace

TEST(BaseParticleSystem, EmissionCarriesFractionsToTheNextUpdate)
{
    // Cumulative emission is 2.5, 5, 7.5, 10 and 12.5, so carrying the fractions gives the counts
    // 2, 5, 7, 10 and 12. LifeTime -100 keeps every particle alive.
    Emitter e("ParticlesQuota = 100, PerSecond = 2.5, LifeTime = -100, PartSysLifeTime = 1000");
    for (size_t total : {2, 5, 7, 10, 12}) {
        e.Step(1.0f);
        EXPECT_EQ(e.Live(), total);
    }
}

TEST(BaseParticleSystem, DirectionVelocityAndGravityMoveTheParticle)
{
    // Direction 90 points along +x and 0 along +y. The first step emits at the origin; 100 px/s
    // for 0.01 s moves 1 px, and for 0.5 s moves 50 px.
    Emitter right(Steady("Direction = 90, Velocity = 100"));
    right.Step(1.0f);
    right.Step(0.01f);
    EXPECT_NEAR(right.At(0).position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(right.At(0).position.y, 0.0f, 1e-4f);
    Emitter down(Steady("Direction = 0, Velocity = 100"));
    down.Step(1.0f);
    down.Step(0.5f);
    EXPECT_NEAR(down.At(0).position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(down.At(0).position.y, 50.0f, 1e-4f);

    // 100 pixels per second squared to the right, applied to the velocity before the move.
    Emitter fall(Steady("Gravity = 200, GravityDirection = 90"));
    // Trace: the 1 s step emits. In the first 0.5 s step, velocity becomes 50 and x moves 25; in
    // the second, velocity becomes 100 and x moves 50, giving 75. Moving before updating the
    // velocity would give only 25.
    for (float dt : {1.0f, 0.5f, 0.5f})
        fall.Step(dt);
    EXPECT_NEAR(fall.At(0).velocity.x, 100.0f, 1e-3f);
    EXPECT_NEAR(fall.At(0).position.x, 75.0f, 1e-3f);
    EXPECT_NEAR(fall.At(0).velocity.y, 0.0f, 1e-3f);
}

TEST(BaseParticleSystem, SpeedFactorIsAWholeNumberUpToRandVelocity)
{
    Emitter e(Steady("ParticlesQuota = 2000, PerSecond = 1000, Velocity = 10, RandVelocity = 3"));
    // A fixed seed makes the 1000 draws repeatable. The factor takes only the whole values 1 and
    // 2, never RandVelocity's 3.
    SeedRandom(3);
    e.Step(1.0f);
    ASSERT_EQ(e.Live(), 1000u);
    int seen[4] = {};
    for (size_t k = 0; k < e.Live(); ++k) {
        float speed = e.At(k).velocity.Length();
        int factor = int(std::lround(speed / 10.0f));
        ASSERT_NEAR(speed, factor * 10.0f, 1e-3f);
        ASSERT_GE(factor, 1);
        ASSERT_LE(factor, 3);
        ++seen[factor];
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_EQ(seen[3], 0);
}

TEST(BaseParticleSystem, SizeAndColourFollowTheirListsOverTheLife)
{
    // With LifeTime 100, a 0.5 s step lands halfway between list times 0 and 100. Size goes from
    // (1,2) toward (3,4), giving (2,3). Red, blue and alpha each halve their distance, giving 0.5.
    Emitter e(Steady("LifeTime = 100, SizeList = { {100, 200, 0}, {300, 400, 100} },"
                     " ColourList = { {1, 0, 0, 1, 0}, {0, 0, 1, 0, 100} }"));
    e.Step(1.0f);
    EXPECT_EQ(e.At(0).size, Vector2(1.0f, 2.0f));
    e.Step(0.5f);
    const Particle& p = e.At(0);
    EXPECT_NEAR(p.size.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.size.y, 3.0f, 1e-5f);
    EXPECT_NEAR(p.colour.r, 0.5f, 1e-5f);
    EXPECT_NEAR(p.colour.b, 0.5f, 1e-5f);
    EXPECT_NEAR(p.colour.a, 0.5f, 1e-5f);
}

TEST(BaseParticleSystem, ImmortalParticlesRunLongAndRestOnTheLastOfSevenEntries)
{
    // One entry per second; the eighth entry is not kept.
    Emitter walk(Steady("LifeTime = -100, SizeList = { {0, 0, 0}, {100, 100, 100}, {200, 200, 200},"
                        " {300, 300, 300}, {400, 400, 400}, {500, 500, 500}, {600, 600, 600}, {700, 700, 700} }"));
    // With list times 100 apart and one entry reached per second, the particle ages 20 s and rests
    // on the seventh entry (600, so 6.0); the eighth entry is dropped.
    for (int k = 0; k < 21; ++k)
        walk.Step(1.0f);
    EXPECT_EQ(walk.At(0).size, Vector2(6.0f, 6.0f));

    Emitter e("ParticlesQuota = 20, PerSecond = 5, LifeTime = -100, PartSysLifeTime = 100000, Spin = 10,"
              " SizeList = { {100, 100, 0}, {50, 50, 30}, {20, 20, 60} },"
              " ColourList = { {1, 1, 1, 1, 0}, {1, 0, 0, 0.5, 200} }");
    // 20000 steps of 0.05 s make 1000 s, and the quota of 20 is full within 4 s. Each immortal
    // particle keeps life 1.0 and rests on the last size entry and the last colour entry.
    for (int k = 0; k < 20000; ++k)
        e.Step(0.05f);
    ASSERT_EQ(e.Live(), 20u);
    for (size_t k = 0; k < e.Live(); ++k) {
        const Particle& p = e.At(k);
        EXPECT_FLOAT_EQ(p.life, 1.0f);
        EXPECT_EQ(p.size, Vector2(0.2f, 0.2f));
        EXPECT_FLOAT_EQ(p.colour.g, 0.0f);
        EXPECT_FLOAT_EQ(p.colour.a, 0.5f);
    }
}

TEST(BaseParticleSystem, TheWindowsEndStopsTheEmitterOnceItsParticlesAreGone)
{
    Emitter empty("ParticlesQuota = 10");
    empty.Step(0.1f);
    EXPECT_FALSE(empty->IsActive()) << "a window of length 0 ends at the first update";

    // The window of 10 is still open after 0.5 s and over by 1.0 s, and immortal particles leave
    // with it.
    Emitter immortal("ParticlesQuota = 10, PerSecond = 10, LifeTime = -100, PartSysLifeTime = 10");
    immortal.Step(0.5f);
    EXPECT_TRUE(immortal->IsActive());
    immortal.Step(0.5f);
    EXPECT_FALSE(immortal->IsActive()) << "immortal particles vanish with the window";

    // One particle is emitted by 0.5 s, and LifeTime 100 outlives the window. Its life ends in the
    // third step and it is returned to the pool in the fourth, making the free count equal to the
    // quota of 10. The emitter turns inactive only one update after that.
    Emitter mortal("ParticlesQuota = 10, PerSecond = 2, LifeTime = 100, PartSysLifeTime = 10");
    mortal.Step(0.5f);
    mortal.Step(0.6f); // past the window: nothing new, the particle lives on
    EXPECT_EQ(mortal.Live(), 1u);
    EXPECT_TRUE(mortal->IsActive());
    mortal.Step(0.5f); // its life runs out
    mortal.Step(0.1f); // and it is returned
    EXPECT_EQ(mortal->GetFreeCount(), 10u);
    EXPECT_TRUE(mortal->IsActive());
    mortal.Step(0.1f);
    EXPECT_FALSE(mortal->IsActive());
}

TEST(BaseParticleSystem, LifeTimeZeroIsReportedAndNeverDividesByZero)
{
    TestSupport::AssertRecorder asserts;
    // LifeTime 0 is reported, yet the particle still lives through one 0.1 s step with finite
    // rotation and size, and is gone after the next.
    Emitter e(Steady("LifeTime = 0, Spin = 10, SizeList = { {1, 1, 0}, {2, 2, 1} }"));
    EXPECT_TRUE(asserts.Saw("test.particle ,LifeTime=0"));
    e.Step(1.0f);
    e.Step(0.1f);
    ASSERT_EQ(e.Live(), 1u);
    EXPECT_TRUE(std::isfinite(e.At(0).rotation));
    EXPECT_TRUE(std::isfinite(e.At(0).size.x));
    e.Step(0.1f);
    EXPECT_EQ(e.Live(), 0u);
}

TEST(BaseParticleSystem, PoolLimitsTheParticlesAndARunawayQuotaIsCapped)
{
    // 100 per second would give 100 particles, but the pool holds only the quota of 3.
    Emitter e(Steady("ParticlesQuota = 3, PerSecond = 100"));
    e.Step(1.0f);
    EXPECT_EQ(e.Live(), 3u);
    // The quota is clamped to the range 0 to 100000.
    EXPECT_EQ(Emitter("ParticlesQuota = 1e12")->GetQuota(), 100000u);
    EXPECT_EQ(Emitter("ParticlesQuota = -5")->GetQuota(), 0u);
}

TEST(BaseParticleSystem, APathFromBrokenDataMovesTheEmitterOnlyToBoundedWholePixels)
{
    // A NaN velocity, and keys far outside the int range: the emitter must not land at INT_MIN or beyond.
    for (const char* path : {"Velocity = 0/0, List2 = { {0, 0}, {100, 0} }",
                             "Velocity = 1e30, List2 = { {0, 0}, {1e30, -1e30} }",
                             "Velocity = 50, List2 = { {0, 0}, {0/0, 0/0} }"}) {
        Emitter e(Steady("MoveParticles = 1, Moveable = { " + std::string(path) + " }"));
        for (int k = 0; k < 3; ++k)
            e.Step(1.0f);
        const Vector2& at = e->GetPosition();
        EXPECT_FALSE(std::isnan(at.x)) << path;
        // Below 2^24 (16777216) every whole number is exactly representable as a float, so the
        // position must stay both bounded and integral.
        EXPECT_LE(std::fabs(at.x), float(1 << 24)) << path;
        EXPECT_LE(std::fabs(at.y), float(1 << 24)) << path;
        EXPECT_EQ(at.x, std::trunc(at.x)) << path;
    }
}
