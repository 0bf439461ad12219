/*
 * Tests the manager that loads the game's particle effects and starts copies of them at points on
 * a draw queue. SetUp writes one .particle file per effect whose particles stand still, so the
 * centres of the captured quads show exactly where each emitter of a running copy sits. Each test
 * loads the manager, starts effects through AddParticleToDQ, advances the queue or the timer, and
 * compares draws, queue counts or log lines. The fixture declares the scene, sprites and particle
 * manager before the effects manager, so C++ builds them first and destroys them after it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "App/TimerManager.h"
#include "Game/GameParticleManager.h"
#include "Particle/ParticleDrawQueue.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Platform/Clock.h"
#include "RenderTestSupport.h"

namespace {

// One emitter at (x, y) whose particles stand still where they are emitted, for half a second.
std::string Emitter(float x, float y)
{
    // Each emitter string ends in a comma and newline so several can be joined inside one table;
    // std::to_string writes fixed decimals, so 5 becomes "5.000000", which Lua reads as a plain
    // number.
    return "{ Sprite = { Pos = {" + std::to_string(x) + ", " + std::to_string(y) +
           "}, SrcRect = {0, 0, 8, 8} }, PartSysLifeTime = 5, ParticlesQuota = 20, PerSecond = 10, "
           "LifeTime = 100, RandDirection = 0, Velocity = 0 },\n";
}

std::string Effect(const std::string& table, const std::string& emitters)
{
    // Effect("bagblast", e) gives "bagblast = {\n" + e + "}\n", a global whose name the manager
    // must find in the file; EffectFilesWithoutTheirTableStartNothing breaks exactly this.
    return table + " = {\n" + emitters + "}\n";
}

// Where the particles stand: the centres of the drawn quads.
std::set<std::pair<float, float>> Centres(const std::vector<Vertex>& vertices)
{
    // A set drops duplicates and draw order, so two particles on one point count once and the
    // comparison does not depend on which copy draws first.
    std::set<std::pair<float, float>> centres;
    // The q + 3 bound stops at the last complete quad, so stray trailing vertices are ignored
    // rather than read past the end.
    for (size_t q = 0; q + 3 < vertices.size(); q += 4) {
        float x = 0, y = 0;
        for (size_t k = 0; k < 4; ++k) {
            // Summing quarters averages the four corners: an 8 by 8 quad from x 96 to 104 gives a
            // centre x of 100.
            x += vertices[q + k].x / 4;
            y += vertices[q + k].y / 4;
        }
        centres.insert({x, y});
    }
    return centres;
}

using Points = std::set<std::pair<float, float>>;

class GameParticleManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Point effects with one emitter, the placed ones with two, laid out as in their files.
        for (const char* name : {"Professor", "DeleteThiefPS", "BushThief", "SalePersPS", "bagblast"})
            files.Put(std::string(name) + ".particle", Effect(name, Emitter(5, 5)));
        // Emitters at (0, 0) and (10, -5): started at (100, 200), the first lands on the point and
        // the second keeps its offset, giving (110, 195).
        files.Put("CompleteOneGoodsPS.particle", Effect("CompleteOneGoodsPS", Emitter(0, 0) + Emitter(10, -5)));
        // Here the second emitter sits (-10, 20) from the first, so a start at (-20, 7) puts it at
        // (-30, 27).
        for (const char* name :
             {"ShopStoreUpgrade", "WaterwellUpgrade", "RopeUpgrade", "StorehouseUpgrade", "BuildingUpgrade"})
            files.Put(std::string(name) + ".particle", Effect(name, Emitter(40, 60) + Emitter(30, 80)));
    }

    // A finished copy takes a few updates to leave: its last particles die, it stops, it goes.
    void RunOut()
    {
        // Four updates of 2.0 add up to 8, more than the emitters' PartSysLifeTime of 5, after
        // which the tests expect the queue to be empty.
        for (int i = 0; i < 4; ++i)
            effects.GetQueue()->Update(2.0f);
    }

    Points Running()
    {
        // The step is taken before capturing so the returned centres come from particles the
        // running copies have already emitted.
        effects.GetQueue()->Update(0.15f);
        return Centres(scene.Capture([&] { effects.Draw(); }));
    }

    TestSupport::AssertRecorder asserts;
    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
    ParticleManager particles;
    // Declared last, so it is constructed after the objects above and destroyed before them.
    GameParticleManager effects;
};

const char* const kLongError =
    "! Error in GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 particlePosition)";

} // namespace

TEST_F(GameParticleManagerTest, PlacedEffectsKeepTheirLayoutWithTheFirstEmitterAtThePoint)
{
    effects.Load();
    // Eleven files give twelve systems because SalePersPS yields both PARTICLE_SALE_PERS and
    // PARTICLE_SALE_PERS_CHARACTER.
    ASSERT_EQ(effects.GetSystemCount(), 12u);
    EXPECT_FALSE(asserts.Count());

    EXPECT_TRUE(effects.AddParticleToDQ(PARTICLE_COMPLETE_ONE_GOODS, Vector2(100, 200)));
    EXPECT_EQ(Running(), (Points{{100, 200}, {110, 195}}));
    RunOut();
    // The queue must be empty before the restart, so the second start below works from the loaded
    // effect, not from a leftover copy.
    ASSERT_EQ(effects.GetQueue()->GetCount(), 0u);

    // The loaded effect keeps its layout from start to start.
    EXPECT_TRUE(effects.AddParticleToDQ(PARTICLE_COMPLETE_ONE_GOODS, Vector2(100, 200)));
    EXPECT_EQ(Running(), (Points{{100, 200}, {110, 195}}));
    RunOut();
    EXPECT_TRUE(effects.AddParticleToDQ(PARTICLE_BUILDING_UPGRADE, Vector2(-20, 7)));
    EXPECT_EQ(Running(), (Points{{-20, 7}, {-30, 27}}));
}

TEST_F(GameParticleManagerTest, PointEffectsRunOneCopyPerStartAtTheirOwnPoints)
{
    effects.Load();
    EXPECT_TRUE(effects.AddParticleToDQ(PARTICLE_PROFESSOR, Vector2(300, 50)));
    EXPECT_TRUE(effects.AddParticleToDQ(PARTICLE_PROFESSOR, Vector2(20, 400)));
    // Each start adds its own copy, so the same effect can run at two points at once.
    EXPECT_EQ(effects.GetQueue()->GetCount(), 2u);
    EXPECT_EQ(Running(), (Points{{300, 50}, {20, 400}}));

    // The two sale effects come from one file but are two systems.
    ParticleSystem* sale = effects.GetSystem(PARTICLE_SALE_PERS);
    ParticleSystem* characterSale = effects.GetSystem(PARTICLE_SALE_PERS_CHARACTER);
    ASSERT_NE(sale, nullptr);
    EXPECT_NE(sale, characterSale);
    EXPECT_TRUE(effects.AddParticleToDQ(PARTICLE_SALE_PERS, Vector2(1, 2)));
    EXPECT_TRUE(effects.AddParticleToDQ(PARTICLE_SALE_PERS_CHARACTER, Vector2(3, 4)));
    // Each system's first emitter reports its own start point, showing that starting one sale
    // effect does not move the other.
    EXPECT_EQ(sale->GetBaseParticleSystem(0)->GetPosition(), Vector2(1, 2));
    EXPECT_EQ(characterSale->GetBaseParticleSystem(0)->GetPosition(), Vector2(3, 4));
}

TEST_F(GameParticleManagerTest, CopiesRunOnTheTimersFrameTimeAndLeaveWhenFinished)
{
    int64_t now = 0;
    // The counter now reads `now`, so every timer update sees exactly the time the test adds; the
    // source is reset after the timer's block ends.
    Corvane::Platform::SetCounterSource([&] { return now; });
    {
        TimerManager timer;
        effects.Load();
        effects.AddParticleToDQ(PARTICLE_BAG_BLAST, Vector2(10, 10));
        // The level's own time (0 while a window is shown) does not hold the effects.
        now += Corvane::Platform::PerformanceFrequency() / 4;
        timer.Update();
        // Passing 0.0 still advances and reports running copies, because copies follow the timer's
        // frame time.
        EXPECT_TRUE(effects.Update(0.0f));
        EXPECT_EQ(Centres(scene.Capture([&] { effects.Draw(); })), (Points{{10, 10}}));
        // Twelve more frames of 0.25 bring the total to 3.25, after which the copy must have left
        // the queue.
        for (int frame = 0; frame < 12; ++frame) {
            now += Corvane::Platform::PerformanceFrequency() / 4;
            timer.Update();
            effects.Update(0.0f);
        }
        EXPECT_EQ(effects.GetQueue()->GetCount(), 0u);
    }
    Corvane::Platform::SetCounterSource(nullptr);
}

TEST_F(GameParticleManagerTest, UnknownOrEmptyEffectsAreRefusedWithTheirLogLine)
{
    // Before loading there is no effect at all.
    EXPECT_FALSE(effects.AddParticleToDQ(PARTICLE_PROFESSOR, Vector2(0, 0)));
    effects.Load();
    // 12 equals the loaded system count; -1 and 1000 lie further outside, and all three are
    // refused without starting anything.
    for (int32_t type : {12, -1, 1000}) {
        EXPECT_FALSE(effects.AddParticleToDQ(NameParticles(type), Vector2(0, 0)));
    }
    EXPECT_TRUE(log.Has(kLongError));
    // A null system is refused with the shorter log line, which kLongError's text also starts
    // with.
    EXPECT_FALSE(effects.AddParticleToDQ(nullptr));
    EXPECT_TRUE(log.Has("! Error in GameParticleManager::AddParticleToDQ"));
    EXPECT_EQ(effects.GetQueue()->GetCount(), 0u);

    // A system handed in is started where it stands.
    ParticleSystem* own = particles.Create("Professor.particle", "Professor");
    EXPECT_TRUE(effects.AddParticleToDQ(own));
    EXPECT_EQ(Running(), (Points{{5, 5}}));
}

TEST_F(GameParticleManagerTest, EffectFilesWithoutTheirTableStartNothing)
{
    // One file names another table and one gives a number instead of a table; both effects then
    // refuse to start, while other effects still start.
    files.Put("bagblast.particle", "Other = {}\n");
    files.Put("RopeUpgrade.particle", "RopeUpgrade = 5\n");
    effects.Load();
    EXPECT_TRUE(log.Has("Warning: bagblast.particle gives no effect bagblast: it shows nothing"));
    EXPECT_FALSE(effects.AddParticleToDQ(PARTICLE_BAG_BLAST, Vector2(1, 1)));
    EXPECT_FALSE(effects.AddParticleToDQ(PARTICLE_ROPE_UPGRADE, Vector2(1, 1)));
    EXPECT_TRUE(log.Has(kLongError));
    EXPECT_EQ(effects.GetQueue()->GetCount(), 0u);
    EXPECT_TRUE(effects.AddParticleToDQ(PARTICLE_WATERWELL_UPGRADE, Vector2(1, 1)));
}

TEST(GameParticleManagerLife, GivesItsSystemsAndRunningCopiesBack)
{
    TestFiles files;
    files.Put("Professor.particle", Effect("Professor", Emitter(0, 0)));
    RecordingScene scene;
    SpriteManager sprites;
    ParticleManager particles;
    TestSupport::AssertRecorder asserts;
    ParticleSystem* professor = nullptr;
    {
        GameParticleManager effects;
        // Constructing the manager makes it the one _GetGameParticleManager returns; after its
        // block that call gives null and records the assert text checked below.
        EXPECT_EQ(_GetGameParticleManager(), &effects);
        effects.Load();
        // The count stays 12 after a second load, not 24.
        effects.Load(); // a second load replaces the first set
        EXPECT_EQ(effects.GetSystemCount(), 12u);
        professor = effects.GetSystem(PARTICLE_PROFESSOR);
        effects.AddParticleToDQ(PARTICLE_PROFESSOR, Vector2(1, 1));
        // The loaded professor and its running copy each hold one sprite, and both are gone once
        // the manager's block ends.
        EXPECT_EQ(sprites.GetCount(), 2u); // the loaded professor and its running copy
    }
    EXPECT_EQ(sprites.GetCount(), 0u);
    EXPECT_FALSE(particles.Delete(professor));
    // Clearing first makes Saw match only the report from the call that follows.
    asserts.Clear();
    EXPECT_EQ(_GetGameParticleManager(), nullptr);
    EXPECT_TRUE(asserts.Saw("GameParticleManager::mSingleton==NULL"));
}
