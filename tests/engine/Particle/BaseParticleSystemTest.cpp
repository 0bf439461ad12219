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
// An emitter read from an inline ".particle" entry, stepped with its own system clock.
class Emitter {
public:
    explicit Emitter(const std::string& keys)
    {
        EXPECT_EQ(luaL_dostring(mScript.GetState(), ("Entry = " + keys).c_str()), 0);
        LuaStackGuard guard(mScript.GetState());
        mEmitter.LoadFromTable(mScript.GetGlobal("Entry"), "test.particle");
    }

    void Step(float dt)
    {
        mTime += dt;
        mEmitter.Update(dt, mTime);
    }
    size_t Live() const { return mEmitter.GetLiveParticles().size(); }
    const Particle& At(size_t k) const { return *mEmitter.GetLiveParticles()[k]; }
    BaseParticleSystem* operator->() { return &mEmitter; }
    BaseParticleSystem& Get() { return mEmitter; }

private:
    LuaScript mScript;
    BaseParticleSystem mEmitter{nullptr};
    float mTime = 0.0f;
};

// A seed after which the first draw gives the value.
uint32_t SeedGiving(int value)
{
    for (uint32_t seed = 0;; ++seed) {
        SeedRandom(seed);
        if (Random() == value) {
            SeedRandom(seed);
            return seed;
        }
    }
}

// Emits one particle per 1 s step for 100 s, with no spread of direction.
const char* kSteady = "ParticlesQuota = 50, PerSecond = 1, PartSysLifeTime = 1000, RandDirection = 0";
} // namespace

TEST(BaseParticleSystem, WindowOfLengthZeroEndsAtTheFirstUpdate)
{
    Emitter e("{ ParticlesQuota = 10 }");
    EXPECT_TRUE(e->IsActive());
    e.Step(0.1f);
    EXPECT_FALSE(e->IsActive());
    EXPECT_EQ(e.Live(), 0u);
}

TEST(BaseParticleSystem, EmissionCarriesFractionsToTheNextUpdate)
{
    Emitter e("{ ParticlesQuota = 100, PerSecond = 2.5, LifeTime = -100, PartSysLifeTime = 1000 }");
    size_t expected[] = {2, 5, 7, 10, 12};
    for (size_t total : expected) {
        e.Step(1.0f);
        EXPECT_EQ(e.Live(), total);
    }
}

TEST(BaseParticleSystem, DirectionAndVelocityGiveTheParticleSpeed)
{
    Emitter right(std::string("{ ") + kSteady + ", Direction = 90, Velocity = 100 }");
    right.Step(1.0f);
    ASSERT_EQ(right.Live(), 1u);
    right.Step(0.01f);
    EXPECT_NEAR(right.At(0).position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(right.At(0).position.y, 0.0f, 1e-4f);

    Emitter down(std::string("{ ") + kSteady + ", Direction = 0, Velocity = 100 }");
    down.Step(1.0f);
    down.Step(0.5f);
    EXPECT_NEAR(down.At(0).position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(down.At(0).position.y, 50.0f, 1e-4f);
}

TEST(BaseParticleSystem, SpeedFactorIsAWholeNumberUpToRandVelocity)
{
    Emitter e(std::string("{ ") + kSteady + ", ParticlesQuota = 2000, PerSecond = 1000, Velocity = 10, RandVelocity = 3 }");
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

    // Only the largest draw reaches the top factor.
    Emitter top(std::string("{ ") + kSteady + ", Velocity = 10, RandVelocity = 3 }");
    SeedGiving(kRandomMax);
    top.Step(1.0f);
    ASSERT_EQ(top.Live(), 1u);
    EXPECT_NEAR(top.At(0).velocity.Length(), 30.0f, 1e-3f);
}

TEST(BaseParticleSystem, GravityAcceleratesInItsDirection)
{
    Emitter e(std::string("{ ") + kSteady + ", Gravity = 200, GravityDirection = 90 }");
    e.Step(1.0f);
    e.Step(0.5f);
    e.Step(0.5f);
    // 100 pixels per second squared to the right, applied to the velocity before the move.
    EXPECT_NEAR(e.At(0).velocity.x, 100.0f, 1e-3f);
    EXPECT_NEAR(e.At(0).position.x, 75.0f, 1e-3f);
    EXPECT_NEAR(e.At(0).velocity.y, 0.0f, 1e-3f);
}

TEST(BaseParticleSystem, SizeAndColourFollowTheirListsOverTheLife)
{
    Emitter e(std::string("{ ") + kSteady + ", LifeTime = 100,"
              " SizeList = { {100, 200, 0}, {300, 400, 100} },"
              " ColourList = { {1, 0, 0, 1, 0}, {0, 0, 1, 0, 100} } }");
    e.Step(1.0f);
    ASSERT_EQ(e.Live(), 1u);
    EXPECT_EQ(e.At(0).size, Vector2(1.0f, 2.0f));
    e.Step(0.5f);
    const Particle& p = e.At(0);
    EXPECT_NEAR(p.size.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.size.y, 3.0f, 1e-5f);
    EXPECT_NEAR(p.colour.r, 0.5f, 1e-5f);
    EXPECT_NEAR(p.colour.b, 0.5f, 1e-5f);
    EXPECT_NEAR(p.colour.a, 0.5f, 1e-5f);
}

TEST(BaseParticleSystem, ListsKeepOnlySevenEntries)
{
    // Immortal particles walk the list one entry per second and rest on the last kept entry.
    Emitter e(std::string("{ ") + kSteady + ", LifeTime = -100, SizeList = { {0, 0, 0}, {100, 100, 100},"
              " {200, 200, 200}, {300, 300, 300}, {400, 400, 400}, {500, 500, 500}, {600, 600, 600},"
              " {700, 700, 700} } }");
    e.Step(1.0f);
    for (int k = 0; k < 20; ++k)
        e.Step(1.0f);
    EXPECT_EQ(e.At(0).size, Vector2(6.0f, 6.0f));
}

TEST(BaseParticleSystem, ImmortalParticlesRunLongWithoutLeavingTheirLists)
{
    Emitter e("{ ParticlesQuota = 20, PerSecond = 5, LifeTime = -100, PartSysLifeTime = 100000, Spin = 10,"
              " SizeList = { {100, 100, 0}, {50, 50, 30}, {20, 20, 60} },"
              " ColourList = { {1, 1, 1, 1, 0}, {1, 0, 0, 0.5, 200} } }");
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

TEST(BaseParticleSystem, ImmortalParticlesVanishWhenTheWindowEnds)
{
    Emitter e("{ ParticlesQuota = 10, PerSecond = 10, LifeTime = -100, PartSysLifeTime = 10 }");
    e.Step(0.5f);
    EXPECT_EQ(e.Live(), 5u);
    EXPECT_TRUE(e->IsActive());
    e.Step(0.5f);
    EXPECT_FALSE(e->IsActive());
}

TEST(BaseParticleSystem, MortalParticlesOutliveTheWindowThenTheEmitterStops)
{
    Emitter e("{ ParticlesQuota = 10, PerSecond = 2, LifeTime = 100, PartSysLifeTime = 10 }");
    e.Step(0.5f);
    EXPECT_EQ(e.Live(), 1u);
    e.Step(0.6f); // past the window: nothing new, the particle lives on
    EXPECT_EQ(e.Live(), 1u);
    EXPECT_TRUE(e->IsActive());
    e.Step(0.5f); // its life runs out
    e.Step(0.1f); // and it is returned
    EXPECT_EQ(e.Live(), 0u);
    EXPECT_EQ(e->GetFreeCount(), 10u);
    EXPECT_TRUE(e->IsActive());
    e.Step(0.1f);
    EXPECT_FALSE(e->IsActive());
}

TEST(BaseParticleSystem, NothingHappensBeforeTheStartTime)
{
    Emitter e("{ ParticlesQuota = 10, PerSecond = 10, PartSysStartTime = 10, PartSysLifeTime = 10 }");
    e.Step(0.5f);
    EXPECT_EQ(e.Live(), 0u);
    EXPECT_TRUE(e->IsActive());
    e.Step(0.5f);
    EXPECT_EQ(e.Live(), 5u);
}

TEST(BaseParticleSystem, LoopingEmitterIgnoresItsWindow)
{
    Emitter e("{ ParticlesQuota = 10, PerSecond = 1, Loop = 1, PartSysStartTime = 100 }");
    e.Step(1.0f);
    EXPECT_EQ(e.Live(), 1u);
    e->SetLoop(false);
    e.Step(1.0f);
    EXPECT_EQ(e.Live(), 1u); // before the start time nothing moves or dies
}

TEST(BaseParticleSystem, LifeTimeZeroIsReportedAndNeverDividesByZero)
{
    TestSupport::AssertRecorder asserts;
    Emitter e(std::string("{ ") + kSteady + ", LifeTime = 0, Spin = 10, SizeList = { {1, 1, 0}, {2, 2, 1} } }");
    EXPECT_TRUE(asserts.Saw("test.particle ,LifeTime=0"));
    e.Step(1.0f);
    ASSERT_EQ(e.Live(), 1u);
    e.Step(0.1f);
    const Particle& p = e.At(0);
    EXPECT_TRUE(std::isfinite(p.rotation));
    EXPECT_TRUE(std::isfinite(p.size.x));
    e.Step(0.1f);
    EXPECT_EQ(e.Live(), 0u);
}

TEST(BaseParticleSystem, PoolLimitsTheParticlesOnScreen)
{
    Emitter none("{ PerSecond = 100, PartSysLifeTime = 1000 }");
    none.Step(1.0f);
    EXPECT_EQ(none.Live(), 0u);

    Emitter e(std::string("{ ") + kSteady + ", ParticlesQuota = 3, PerSecond = 100 }");
    e.Step(1.0f);
    EXPECT_EQ(e.Live(), 3u);
    EXPECT_EQ(e->GetFreeCount(), 0u);
    e->SetQuota(2);
    EXPECT_EQ(e->GetQuota(), 3u);
    e->SetQuota(5);
    EXPECT_EQ(e->GetFreeCount(), 2u);
    e.Step(0.01f);
    EXPECT_EQ(e.Live(), 4u);
}

TEST(BaseParticleSystem, RunawayQuotaIsCapped)
{
    Emitter e("{ ParticlesQuota = 1e12 }");
    EXPECT_EQ(e->GetQuota(), 100000u);
    Emitter negative("{ ParticlesQuota = -5 }");
    EXPECT_EQ(negative->GetQuota(), 0u);
}


TEST(BaseParticleSystem, RandPosSpreadsToOneSide)
{
    Emitter e(std::string("{ ") + kSteady + ", ParticlesQuota = 500, PerSecond = 500, RandPos = {40, 0} }");
    e->SetPosition(Vector2(100, 100));
    e.Step(1.0f);
    for (size_t k = 0; k < e.Live(); ++k) {
        EXPECT_GE(e.At(k).position.x, 100.0f);
        EXPECT_LE(e.At(k).position.x, 140.0f);
        EXPECT_FLOAT_EQ(e.At(k).position.y, 100.0f);
    }
}

TEST(BaseParticleSystem, SpinDirectionTurnsParticlesAlongTheirFlight)
{
    Emitter e(std::string("{ ") + kSteady + ", Direction = 90, SpinDirection = 1, Spin = 20, LifeTime = 200 }");
    e.Step(1.0f);
    EXPECT_NEAR(e.At(0).rotation, -1.5707963f, 1e-5f);
    EXPECT_FLOAT_EQ(e.At(0).spinRate, 1.0f);
}


TEST(BaseParticleSystem, MoveParticlesDragsLiveParticlesAlongThePath)
{
    Emitter e(std::string("{ ") + kSteady + ", MoveParticles = 1,"
              " Moveable = { Velocity = 10, List2 = { {0, 0}, {100, 0} } } }");
    e.Step(1.0f);
    ASSERT_EQ(e.Live(), 1u);
    EXPECT_EQ(e.At(0).position, Vector2(10, 0));
    e.Step(1.0f);
    EXPECT_EQ(e.At(0).position, Vector2(20, 0));
}


