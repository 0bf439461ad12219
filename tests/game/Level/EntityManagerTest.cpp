// The entity manager: lookups by type and serial, updates by ascending type, its three draw passes and its
// effects; and the customers' signposts, drawn pointing into the field in the backdrop's look.

#include "LevelFixture.h"

#include <algorithm>

#include "Entity/BuyersArrow.h"
#include "Entity/EntityManager.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleDrawQueue.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedSprite.h"

using namespace LevelFixture;

namespace {

// Fixture that gives each test its own entity manager and a shared journal; every Probe appends
// its update and draw calls to that journal, so tests check call order by comparing strings.
class Manager : public World {
protected:
    Manager()
    {
        // The manager's effects and the signposts' picture, from the shipped content.
        entities.Load();
    }
    // Hands the probe to the manager under the given type and returns it, so tests can compare it
    // against what the lookups return.
    Probe* Add(uint8_t type, const std::string& name)
    {
        auto* probe = new Probe(type, name, &journal);
        entities.AddEntity(type, probe);
        return probe;
    }
    // Each call starts over from ResetDrawPass and advances `pass` times, so DrawPass(2) means a
    // reset, two NextDrawPass calls, then Draw; passes never carry over between calls.
    void DrawPass(uint16_t pass)
    {
        entities.ResetDrawPass();
        for (uint16_t p = 0; p < pass; ++p)
            entities.NextDrawPass();
        entities.Draw();
    }

    std::vector<std::string> journal;
    EntityManager entities;
};

} // namespace

// Entities of one type come back in insertion order, and serials rise by one per addition; serial
// 3 and the unused type 17 find nothing.
TEST_F(Manager, FindsEntitiesByTypeInTheOrderAddedAndBySerial)
{
    Probe* first = Add(5, "a");
    Probe* second = Add(5, "b");
    Add(10, "store");
    EXPECT_EQ(entities.GetByType(5), first);
    EXPECT_EQ(second->GetSerial(), first->GetSerial() + 1);
    std::vector<Entity*> gardens;
    // GetRange yields a begin/end iterator pair whose ->second is the Entity pointer.
    for (auto [it, end] = entities.GetRange(5); it != end; ++it)
        gardens.push_back(it->second);
    EXPECT_EQ(gardens, (std::vector<Entity*>{first, second}));
    EXPECT_EQ(entities.GetBySerial(second->GetSerial()), second);
    EXPECT_EQ(entities.GetBySerial(3), nullptr);
    EXPECT_EQ(entities.GetByType(17), nullptr);
}

// Added out of order, the probes must still update by ascending type: 2, 3, 5, 10, 14, 17, 26
// gives entry, exit, bed, store, well, shop, mill.
TEST_F(Manager, UpdatesByAscendingTypeWhateverTheOrderAdded)
{
    for (auto [type, name] : std::vector<std::pair<uint8_t, std::string>>{
             {26, "mill"}, {17, "shop"}, {3, "exit"}, {10, "store"}, {5, "bed"}, {2, "entry"}, {14, "well"}})
        Add(type, name);
    entities.Update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update entry", "update exit", "update bed", "update store",
                                                 "update well", "update shop", "update mill"}));
}

// Pass 0 draws only type 5, pass 1 draws every type except 10 (the type 5 probes again, then the
// shop), and pass 2 draws only type 10.
TEST_F(Manager, DrawsTheBedsThenEverythingButTheStorehouseThenTheStorehouse)
{
    Add(5, "bed");
    Add(17, "shop");
    Add(10, "store");
    Add(5, "bed2");
    for (uint16_t pass : {0, 1, 2})
        DrawPass(pass);
    EXPECT_EQ(journal, (std::vector<std::string>{"draw bed 0", "draw bed2 0", "draw bed 1", "draw bed2 1",
                                                 "draw shop 1", "draw store 0"}));

    // Without a storehouse, pass 2 draws the theft puffs only.
    EntityManager bare;
    bare.Load();
    bare.AddEntity(17, new Probe(17, "shop", &journal));
    // The theft effect goes into the manager's own particle queue, not the shared effects queue.
    bare.StartStealingPS(200, 300);
    ASSERT_EQ(bare.GetParticleQueue()->GetCount(), 1u);
    bare.Update(0.1f);
    journal.clear();
    bare.ResetDrawPass();
    bare.NextDrawPass();
    bare.NextDrawPass();
    // Vertices but no journal entries mean the particles were drawn while no entity was.
    EXPECT_FALSE(scene.Capture([&] { bare.Draw(); }).empty());
    EXPECT_TRUE(journal.empty());
}

// The five parts of the sparkle keep their spacing when moved: offsets are measured from part 0
// before any move, so at (400,300) part k lands at (400,300)+layout[k], and part 0 lands exactly
// there.
TEST_F(Manager, TheUpgradeSparkleMovesAsOneTheDustStartsToo)
{
    Corvane::ParticleSystem* sparkle = entities.GetUpgradeEffect();
    ASSERT_NE(sparkle, nullptr);
    ASSERT_EQ(sparkle->GetBaseCount(), 5u);
    std::vector<Corvane::Vector2> layout;
    for (uint32_t k = 0; k < 5; ++k)
        layout.push_back(sparkle->GetBaseParticleSystem(k)->GetPosition() - sparkle->GetBaseParticleSystem(0)->GetPosition());
    for (Corvane::Vector2 at : {Corvane::Vector2(400, 300), Corvane::Vector2(-20, 700)}) {
        const size_t running = effects.GetQueue()->GetCount();
        entities.AddUpgradePS(at.x, at.y);
        for (uint32_t k = 0; k < 5; ++k)
            EXPECT_EQ(sparkle->GetBaseParticleSystem(k)->GetPosition(), at + layout[k]) << k;
        EXPECT_EQ(effects.GetQueue()->GetCount(), running + 1);
    }
    entities.AddBuildingUpPS(500, 400);
    // Two upgrade sparkles plus one building dust make three queued effects.
    EXPECT_EQ(effects.GetQueue()->GetCount(), 3u);

}

// With no effect files, Load leaves the effects out, every effect call becomes a no-op, and no
// assert fires.
TEST(EntityManagerEffects, AMissingEffectFileOnlyLeavesItsEffectOut)
{
    TestSupport::AssertRecorder asserts;
    Corvane::FileSysManager files; // the scratch folder: no effect files
    Corvane::ParticleManager particles;
    GameParticleManager effects;
    EntityManager bare;
    bare.Load();
    EXPECT_EQ(bare.GetUpgradeEffect(), nullptr);
    bare.AddUpgradePS(1, 2);
    bare.AddBuildingUpPS(1, 2);
    bare.StartStealingPS(1, 2);
    EXPECT_EQ(effects.GetQueue()->GetCount(), 0u);
    EXPECT_EQ(bare.GetParticleQueue()->GetCount(), 0u);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(Manager, SignpostsPointIntoTheFieldInTheBackdropsLook)
{
    Build(Farm()); // a level of the winter backdrop
    // The cases mirror kind 2 at column 9 and kind 3 at column 7, while column 8 mirrors neither.
    Task().SetLevelKind(3);
    struct Case {
        uint8_t kind;
        int32_t column;
        bool mirrored;
    };
    for (const Case& c : {Case{2, 9, true}, Case{2, 7, false}, Case{3, 7, true}, Case{3, 9, false}, Case{2, 8, false},
                          Case{3, 8, false}}) {
        BuyersArrow post(c.kind);
        post.Load();
        post.SetIJ(c.column, 10);
        EXPECT_EQ(post.IsMirrored(), c.mirrored) << int(c.kind) << " at " << post.GetPosition().x;
        const std::vector<Corvane::Vertex> quad = scene.Capture([&] { post.Draw(); });
        ASSERT_EQ(quad.size(), 4u);
        float left = quad[0].x, top = quad[0].y, leftU = 1.0f;
        for (const Corvane::Vertex& v : quad) {
            left = std::min(left, v.x);
            top = std::min(top, v.y);
        }
        // The leftmost corner shows the frame's left edge, or its right edge when mirrored.
        for (const Corvane::Vertex& v : quad)
            if (v.x == left)
                leftU = v.u;
        // The quad's left edge sits at 64 pixels per column.
        EXPECT_EQ(left, float(64 * c.column));
        EXPECT_EQ(top, 40.0f + 240.0f - 49.0f);
        // An unmirrored post shows u from 0.75 at its left corner; a mirrored one shows 1.0 there.
        EXPECT_FLOAT_EQ(leftU, c.mirrored ? 1.0f : 0.75f) << int(c.kind) << " at " << post.GetPosition().x;
        // The sprite's own flag stays off, so mirroring exists only in the drawn vertices.
        EXPECT_FALSE(post.GetSprite()->GetMirrorH()); // mirroring goes with the draw
    }
    Cell cell;
    BuyersArrow post(3);
    post.SetIJ(11, 20);
    // SendPers writes the post's i and j into the cell and reports success.
    EXPECT_TRUE(post.SendPers(&cell, 1));
    EXPECT_EQ(std::make_pair(cell.i, cell.j), std::make_pair(11u, 20u));
}
