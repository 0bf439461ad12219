/*
 * These tests cover ParticleDrawQueue. Add copies a ParticleSystem template with its settings and
 * elapsed time, but gives the copy its own sprites and none of the template's live particles.
 * Update steps every copy and drops the finished ones, and Draw sends their vertices to the
 * recording device that ParticleScene captures. The scene member is declared before queue, so it
 * is destroyed after queue, and the queue's copies give their sprites back while the sprite
 * manager still exists.
 */
#include <gtest/gtest.h>

#include "Particle/ParticleDrawQueue.h"
#include "Particle/ParticleSystem.h"
#include "ParticleScene.h"
#include "Render/AnimatedSprite.h"

using namespace Corvane;

namespace {

class ParticleDrawQueueTest : public ::testing::Test {
protected:
    ParticleScene scene;
    ParticleDrawQueue queue;
};

size_t LiveParticles(const ParticleSystem& system)
{
    size_t live = 0;
    // The live particles are summed over every base system of a ParticleSystem.
    for (uint32_t n = 0; n < system.GetBaseCount(); ++n)
        live += system.GetBaseParticleSystem(n)->GetLiveParticles().size();
    return live;
}

} // namespace

TEST_F(ParticleDrawQueueTest, CopyHasItsOwnSpritesAndTheTemplateSettingsAndGivesThemBack)
{
    ParticleSystem fountain("effects.particle", "Fountain");
    fountain.Update(0.5f);
    {
        ParticleDrawQueue local;
        ParticleSystem* copy = local.Add(&fountain);
        local.Add(&fountain);
        ASSERT_NE(copy, nullptr);
        EXPECT_FLOAT_EQ(copy->GetTime(), 0.5f);
        ASSERT_EQ(copy->GetBaseCount(), 2u);
        // Two sprites belong to the template and two to each of the two copies; once local is
        // destroyed, only the template's 2 remain.
        EXPECT_EQ(scene.Sprites().GetCount(), 6u);
        for (uint32_t n = 0; n < 2; ++n) {
            BaseParticleSystem* from = fountain.GetBaseParticleSystem(n);
            BaseParticleSystem* to = copy->GetBaseParticleSystem(n);
            EXPECT_NE(to->GetSprite(), from->GetSprite());
            EXPECT_EQ(to->GetQuota(), from->GetQuota());
            EXPECT_TRUE(to->GetLiveParticles().empty());
        }
        // Adding null makes no copy and returns null.
        EXPECT_EQ(local.Add(nullptr), nullptr);
    }
    EXPECT_EQ(scene.Sprites().GetCount(), 2u);
}

TEST_F(ParticleDrawQueueTest, CopiesOfAnUnstartedTemplateRunTheirWholeWindow)
{
    ParticleSystem burst("effects.particle", "Burst");
    ParticleSystem* copy = queue.Add(&burst);
    // The copy emits 5 particles by 0.5 s and 9 by 0.9 s, while the template, never updated after
    // the Add, emits nothing.
    queue.Update(0.5f);
    EXPECT_EQ(LiveParticles(*copy), 5u);
    queue.Update(0.4f);
    EXPECT_EQ(LiveParticles(*copy), 9u);
    EXPECT_EQ(LiveParticles(burst), 0u);

    // A template past its window gives a copy that never emits and goes at the second update.
    burst.Update(2.0f);
    ParticleDrawQueue late;
    late.Add(&burst);
    late.Update(0.1f);
    ASSERT_EQ(late.GetCount(), 1u);
    EXPECT_TRUE(scene.Capture([&] { late.Draw(); }).empty());
    late.Update(0.1f);
    EXPECT_EQ(late.GetCount(), 0u);
}

TEST_F(ParticleDrawQueueTest, FinishedCopyIsDeletedWithoutAnotherUpdate)
{
    ParticleSystem burst("effects.particle", "Burst");
    ParticleSystem* copy = queue.Add(&burst);
    queue.Add(&burst);
    queue.Update(0.5f);
    // Two copies of 5 particles at 4 vertices per particle give 40. A copy set inactive is skipped
    // by Draw at once and removed at the next Update.
    EXPECT_EQ(scene.Capture([&] { queue.Draw(); }).size(), 2u * 5u * 4u);
    copy->SetActive(false);
    EXPECT_EQ(scene.Capture([&] { queue.Draw(); }).size(), 5u * 4u);
    queue.Update(0.1f);
    EXPECT_EQ(queue.GetCount(), 1u);
    // The other runs out: window over after 1 s, particles gone 0.3 s later, then one update to see it.
    for (int k = 0; k < 8; ++k)
        queue.Update(0.1f);
    EXPECT_EQ(queue.GetCount(), 1u);
    queue.Update(0.1f);
    queue.Update(0.1f);
    EXPECT_EQ(queue.GetCount(), 0u);
}

TEST_F(ParticleDrawQueueTest, CopiesRunIndependentlyOfEachOtherAndTheTemplate)
{
    ParticleSystem comet("effects.particle", "Comet");
    BaseParticleSystem* a = queue.Add(&comet)->GetBaseParticleSystem(0);
    BaseParticleSystem* b = queue.Add(&comet)->GetBaseParticleSystem(0);
    // Positions are per copy. After 0.5 s both copies sit at (25,0) on the path, so the path sets
    // the position from its own start and overrides a's SetPosition. The template's path and key
    // count stay untouched.
    a->SetPosition(Vector2(500, 500));
    EXPECT_EQ(b->GetPosition(), Vector2(0, 0));
    queue.Update(0.5f);
    // Both follow the path from its start; moving the first did not move the second or the template.
    EXPECT_EQ(a->GetPosition(), Vector2(25, 0));
    EXPECT_EQ(b->GetPosition(), Vector2(25, 0));
    EXPECT_EQ(comet.GetBaseParticleSystem(0)->GetPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(comet.GetBaseParticleSystem(0)->GetMoveable()->GetDistance(), 0.0f);
    a->GetMoveable()->Clear();
    EXPECT_EQ(b->GetMoveable()->GetKeyCount(), 3u);
    EXPECT_EQ(comet.GetBaseParticleSystem(0)->GetMoveable()->GetKeyCount(), 3u);
}
