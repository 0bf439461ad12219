#include <gtest/gtest.h>

#include "Particle/ParticleSystem.h"
#include "ParticleScene.h"
#include "Render/AnimatedSprite.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {

// The fountain has sparks (placed at (100, 50), 4 frames) and looping smoke (at (10, 20)); the comet one
// emitter on a path.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleScene scene;
    ParticleSystem fountain{"effects.particle", "Fountain"};
    BaseParticleSystem* sparks = EmitterAt(fountain, Vector2(100, 50));
    BaseParticleSystem* smoke = EmitterAt(fountain, Vector2(10, 20));

    static BaseParticleSystem* EmitterAt(ParticleSystem& system, const Vector2& position)
    {
        for (uint32_t n = 0; n < system.GetBaseCount(); ++n)
            if (system.GetBaseParticleSystem(n)->GetPosition() == position)
                return system.GetBaseParticleSystem(n);
        return nullptr;
    }
};

} // namespace

TEST_F(ParticleSystemTest, EveryTableWithASpriteIsAnEmitterAtTheSpritePosition)
{
    ASSERT_EQ(fountain.GetBaseCount(), 2u);
    ASSERT_TRUE(sparks && smoke);
    EXPECT_EQ(sparks->GetQuota(), 40u);
    EXPECT_EQ(sparks->GetSprite()->GetFrameCount(), 4u);
    EXPECT_EQ(smoke->GetQuota(), 10u);
    EXPECT_EQ(scene.Sprites().GetCount(), 2u);
}

TEST_F(ParticleSystemTest, AMissingTableOrFileShowsNothingWithoutAFatalCheckAndAnEmitterIndexAtTheCountIsOne)
{
    TestSupport::AssertRecorder asserts;
    ParticleSystem missing("effects.particle", "Nowhere");
    EXPECT_EQ(missing.GetBaseCount(), 0u);
    EXPECT_FALSE(missing.IsActive());
    ParticleSystem noFile("gone.particle", "Fountain");
    EXPECT_EQ(noFile.GetBaseCount(), 0u);
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(fountain.GetBaseParticleSystem(2), nullptr);
    EXPECT_TRUE(asserts.Saw("index>size (ParticleSystem::GetBaseParticleSystem)"));
}

TEST_F(ParticleSystemTest, UpdateEmitsAndEndsTheWindowOfEachEmitter)
{
    fountain.Update(0.25f);
    EXPECT_EQ(sparks->GetLiveParticles().size(), 5u);
    EXPECT_EQ(smoke->GetLiveParticles().size(), 1u);
    for (int k = 0; k < 12; ++k)
        fountain.Update(0.25f);
    // Past its window and its particles' life the sparks are done; the looping smoke goes on.
    EXPECT_FALSE(sparks->IsActive());
    EXPECT_TRUE(smoke->IsActive());
    EXPECT_TRUE(fountain.IsActive());
    fountain.Start();
    EXPECT_FLOAT_EQ(fountain.GetTime(), 0.0f);
    EXPECT_TRUE(sparks->IsActive());
    EXPECT_TRUE(smoke->GetLiveParticles().empty());
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnAsTurnedScaledFramesInTheirColour)
{
    smoke->SetActive(false);
    fountain.Update(0.05f); // one spark
    ASSERT_EQ(sparks->GetLiveParticles().size(), 1u);
    fountain.Update(0.25f); // half its life: frame 2 of 4, half way along the size and colour lists
    const Particle& p = *sparks->GetLiveParticles()[0];
    EXPECT_FLOAT_EQ(p.frame, 2.0f);
    EXPECT_NEAR(p.size.x, 1.5f, 1e-5f);

    auto v = scene.Capture([&] { fountain.DrawAt(Vector2(1, 2)); });
    ASSERT_EQ(v.size(), 4 * sparks->GetLiveParticles().size());
    // The oldest particle is drawn first: frame 2 is the lower-left quarter of the sheet.
    EXPECT_FLOAT_EQ(v[3].u, 0.0f);
    EXPECT_FLOAT_EQ(v[3].v, 0.5f);
    EXPECT_FLOAT_EQ(v[1].u, 0.5f);
    EXPECT_FLOAT_EQ(v[1].v, 1.0f);
    float half = 16.0f * p.size.x;
    EXPECT_NEAR(v[3].x, p.position.x + 1 - half, 1e-3f);
    EXPECT_NEAR(v[3].y, p.position.y + 2 - half, 1e-3f);
    EXPECT_NEAR(v[1].x, p.position.x + 1 + half, 1e-3f);
    EXPECT_EQ(v[0].colour, p.colour.GetARGB());
    EXPECT_EQ(v[0].colour & 0x00FFFFFFu, 0x00FF8080u);
    fountain.SetActive(false);
    EXPECT_TRUE(scene.Capture([&] { fountain.Draw(); }).empty());
}

TEST_F(ParticleSystemTest, FrameAtTheCountIsDrawnAsTheLastFrame)
{
    fountain.Update(0.05f);
    fountain.Update(0.4f); // frame 3.2 capped at the last frame, 3
    // The sprite's list shrinks under the live particle: the draw keeps to the list.
    sparks->GetSprite()->SetFrameGrid(1, 2);
    auto v = scene.Capture([&] { sparks->Draw(Vector2()); });
    ASSERT_FALSE(v.empty());
    EXPECT_FLOAT_EQ(v[3].v, 0.5f); // the oldest particle shows the second of the two frames
    EXPECT_FLOAT_EQ(v[0].v, 1.0f);
}

TEST_F(ParticleSystemTest, LoopingSpriteAnimatesParticlesAtItsOwnSpeedAndWraps)
{
    ParticleSystem comet("effects.particle", "Comet");
    BaseParticleSystem* head = comet.GetBaseParticleSystem(0);
    comet.Update(0.1f);
    ASSERT_EQ(head->GetLiveParticles().size(), 1u);
    const Particle& p = *head->GetLiveParticles()[0];
    EXPECT_FLOAT_EQ(p.frameRate, 4.0f);
    comet.Update(0.25f);
    EXPECT_FLOAT_EQ(p.frame, 1.0f);
    comet.Update(0.25f); // at the count of 2: the first frame again
    EXPECT_FLOAT_EQ(p.frame, 0.0f);
}

TEST_F(ParticleSystemTest, EmitterFollowsItsPathUntilItEnds)
{
    ParticleSystem comet("effects.particle", "Comet");
    BaseParticleSystem* head = comet.GetBaseParticleSystem(0);
    comet.Update(1.0f);
    EXPECT_EQ(head->GetPosition(), Vector2(50, 0));
    comet.Update(2.0f);
    EXPECT_EQ(head->GetPosition(), Vector2(100, 50));
    for (int k = 0; k < 30; ++k)
        comet.Update(0.1f);
    EXPECT_FALSE(comet.IsActive());
}

TEST_F(ParticleSystemTest, PlacingAMovingEmitterAtAnUnusablePointKeepsItWithinWholePixels)
{
    ParticleSystem comet("effects.particle", "Comet");
    ASSERT_EQ(comet.GetBaseCount(), 1u);
    ASSERT_TRUE(comet.GetBaseParticleSystem(0)->GetMoveParticles());
    comet.SetPosition(Vector2(std::nanf(""), -1e30f));
    EXPECT_EQ(comet.GetBaseParticleSystem(0)->GetPosition(), Vector2(0.0f, -float(1 << 24)));
    comet.SetPosition(Vector2(12.7f, -3.2f));
    EXPECT_EQ(comet.GetBaseParticleSystem(0)->GetPosition(), Vector2(12.0f, -3.0f));
}
