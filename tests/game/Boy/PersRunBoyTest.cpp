// The helper boy at his mill: the magic that makes him its worker, the errand's steps as his walks and
// animations end, the full storehouse, the last order, his names, speeds and record.

#include "HelperWorld.h"

#include <cstdlib>
#include <tuple>
#include <vector>

#include "Particle/ParticleSystem.h"
#include "Pers/PersRunBoy.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using namespace HelperWorld;

namespace {

constexpr uint8_t kGrain = 'X';
constexpr uint8_t kFlour = 'b';

class Boy : public World {
protected:
    Boy() { boy = mill ? dynamic_cast<PersRunBoy*>(mill->GetPers()) : nullptr; }

    // Stands him at the cell, bound for its entity and awaited there, and ends the walk.
    void ArriveAt(const Cell& cell)
    {
        boy->SetIJ(int32_t(cell.i), int32_t(cell.j));
        boy->GetDestination() = cell;
        boy->GetPath().clear();
        boy->SetWaiting(1);
        boy->EndPathAnimation(int32_t(cell.i), int32_t(cell.j));
    }
    // The magic at the door, played to its end.
    void MakeWorker()
    {
        const Cell door = DoorOf(*mill);
        boy->SetIJ(int32_t(door.i), int32_t(door.j));
        boy->EndAnimation();
        boy->EndAnimation();
    }

    // Steps the level until the condition holds (false when the time runs out).
    template <typename Condition>
    bool Until(Condition condition)
    {
        for (int k = 0; k < 3000 && !condition(); ++k)
            Run(1.0f / 60.0f);
        return condition();
    }

    PersRunBoy* boy = nullptr;
};

} // namespace

TEST_F(Boy, MagicAtTheDoorThenInAndOutOfTheMillIntoTheStorehouse)
{
    ASSERT_TRUE(mill && store && boy);
    ASSERT_TRUE(boy->IsActive());
    EXPECT_EQ(boy->IsVisible(), 1);
    EXPECT_EQ(boy->GetPersAnimated()->GetId(), Pers::kBoy);

    // Away from the door the magic waits.
    boy->SetIJ(2, 14);
    boy->EndAnimation();
    EXPECT_EQ(boy->IsVisible(), 1);

    const Cell door = DoorOf(*mill);
    boy->SetIJ(int32_t(door.i), int32_t(door.j));
    boy->EndAnimation();
    EXPECT_EQ(boy->IsVisible(), 0);
    EXPECT_EQ(Playing(*boy), "magic");
    EXPECT_EQ(boy->GetPersAnimated()->GetId(), kMill);
    EXPECT_TRUE(Heard("pers_magic"));
    ASSERT_NE(boy->GetMagicParticle(), nullptr);
    EXPECT_TRUE(boy->GetMagicParticle()->IsActive());
    EXPECT_EQ(boy->GetWaiting(), 1);
    // Reaching the door while the magic plays, even with the grain, he does not go in.
    boy->SetGoodsCode(kGrain);
    ArriveAt(door);
    EXPECT_EQ(Playing(*boy), "magic");
    boy->SetGoodsCode(0);
    boy->EndAnimation();
    EXPECT_EQ(Playing(*boy), "stand");
    EXPECT_EQ(boy->GetWaiting(), 0);
    EXPECT_EQ(boy->GetWorkFlag(), 0);

    // At the storehouse with an order queued: he takes the grain and the order.
    store->GetCells().AddItem(kGrain);
    Order(*mill);
    ASSERT_EQ(mill->GetCount(), 1u);
    ArriveAt(DoorOf(*store));
    EXPECT_EQ(boy->GetGoodsCode(), kGrain);
    EXPECT_EQ(mill->GetCount(), 0u);
    EXPECT_NE(mill->GetRunsLeft(), EntityBuilding::kNoOrder);
    EXPECT_EQ(boy->GetWaiting(), 0);

    // At the door he goes in with it; when "in_house1" ends the mill works.
    ArriveAt(door);
    EXPECT_EQ(Playing(*boy), "in_house1");
    EXPECT_EQ(boy->GetDirection(), mill->GetServiceSide());
    EXPECT_EQ(mill->IsBusy(), 1);
    boy->EndAnimation();
    EXPECT_EQ(boy->GetGoodsCode(), 0);
    EXPECT_EQ(mill->IsBusy(), 0);
    EXPECT_GT(mill->GetWorkRemaining(), 0.0f);
    EXPECT_EQ(Playing(*boy), "stand");

    // The flour is ready: out he comes with it and heads for the storehouse, where it lands.
    boy->StartAction(7);
    EXPECT_EQ(Playing(*boy), "stand");
    boy->StartAction(0);
    EXPECT_EQ(Playing(*boy), "out_house");
    EXPECT_EQ(mill->IsBusy(), 1);
    boy->EndAnimation();
    EXPECT_EQ(boy->GetGoodsCode(), kFlour);
    EXPECT_EQ(mill->IsBusy(), 0);
    EXPECT_EQ(boy->GetWaiting(), 1);
    EXPECT_EQ(boy->GetDestination().target, store);
    const int32_t before = Stored(kFlour);
    ArriveAt(DoorOf(*store));
    EXPECT_EQ(Stored(kFlour), before + 1);
    EXPECT_EQ(boy->GetGoodsCode(), 0);
    EXPECT_TRUE(Heard("adding_goods_to_storehouse"));
    // That was the last order: nothing more is fetched.
    EXPECT_EQ(mill->GetCount(), 0u);
    EXPECT_EQ(Playing(*boy), "stand");
}

TEST_F(Boy, CarryingNamesAndSpeeds)
{
    ASSERT_TRUE(boy);
    // The mill's boy with flour plays the "2" forms, with anything else the "1" forms; any other boy
    // always the "1" forms.
    EXPECT_EQ(boy->GetAnimName("run"), "run");
    boy->SetGoodsCode(kFlour);
    EXPECT_EQ(boy->GetAnimName("run"), "run2");
    boy->SetGoodsCode(kGrain);
    EXPECT_EQ(boy->GetAnimName("run"), "run1");
    PersRunBoy juicer(30);
    juicer.SetGoodsCode(kFlour);
    EXPECT_EQ(juicer.GetAnimName("run"), "run1");
    EXPECT_STREQ(PersRunBoy::WorkerListOf(30), "boy_juicer_list.lua");
    EXPECT_EQ(PersRunBoy::WorkerListOf(38), nullptr);

    // Upgrades: 3.0, 4.2, 6.0; no level past the bought ones.
    boy->SetActive(true);
    EXPECT_FLOAT_EQ(boy->GetBaseSpeedFactor(), 3.0f);
    boy->GetCostRecord().SetLevels(2, 2);
    ASSERT_TRUE(boy->Upgrade());
    EXPECT_FLOAT_EQ(boy->GetBaseSpeedFactor(), 4.2f);
    ASSERT_TRUE(boy->Upgrade());
    EXPECT_FLOAT_EQ(boy->GetBaseSpeedFactor(), 6.0f);
    EXPECT_FALSE(boy->Upgrade());
    EXPECT_FLOAT_EQ(boy->GetBaseSpeedFactor(), 6.0f);
    boy->SetActive(true);
    EXPECT_FLOAT_EQ(boy->GetBaseSpeedFactor(), 3.0f);
}

TEST_F(Boy, AFullStorehouseKeepsTheProductAndHeComplains)
{
    ASSERT_TRUE(boy && store);
    MakeWorker();
    store->GetCells().AddItem(kGrain);
    FillStore('Y');
    ASSERT_TRUE(store->GetCells().IsFull());
    Order(*mill);

    boy->SetGoodsCode(kFlour);
    ArriveAt(DoorOf(*store));
    EXPECT_EQ(boy->GetGoodsCode(), kFlour);
    EXPECT_EQ(boy->GetFrameIndexDream(), 7);
    // No fetch while his hands are full.
    EXPECT_EQ(mill->GetCount(), 1u);
    EXPECT_EQ(Stored(kGrain), 1);

    boy->UpdateIdle(0.03f);
    EXPECT_EQ(Playing(*boy), "idle_p2");
    EXPECT_EQ(boy->GetWaiting(), 1);
    EXPECT_EQ(boy->GetWorkFlag(), 1);
    // The reminder sounds after 10.5 s and not before.
    Silence("boy_no");
    boy->Update(10.4f);
    EXPECT_FALSE(Heard("boy_no"));
    boy->Update(0.2f);
    EXPECT_TRUE(Heard("boy_no"));
    EXPECT_FLOAT_EQ(boy->GetNoSoundTimer(), 0.0f);

    // The pose ends with the storehouse still full: he waits where he is.
    boy->SetWorkFlag(1);
    boy->EndAnimation();
    EXPECT_EQ(boy->GetWaiting(), 0);
    EXPECT_EQ(boy->GetFrameIndexDream(), 7);
    // A cell frees: the next end sends him to the storehouse.
    store->GetCells().RemoveItem('Y');
    boy->SetIJ(8, 14);
    boy->SetWorkFlag(1);
    boy->EndAnimation();
    EXPECT_EQ(boy->GetFrameIndexDream(), -1);
    EXPECT_EQ(boy->GetWaiting(), 1);
    EXPECT_EQ(boy->GetGoodsCode(), kFlour);

    // Idle without a full storehouse: one of the three fidgets.
    boy->SetFrameIndexDream(-1);
    boy->SetGoodsCode(0);
    boy->UpdateIdle(0.03f);
    const std::string fidget = Playing(*boy);
    EXPECT_TRUE(fidget == "idle1" || fidget == "idle2" || fidget == "idle3") << fidget;
}

TEST_F(Boy, TheRecordCarriesAnErrandOverAndABadOneIsRefused)
{
    ASSERT_TRUE(boy);
    MakeWorker();
    boy->SetGoodsCode(kFlour);
    boy->SetFrameIndexDream(7);
    boy->Update(3.25f);
    SaveWriter writer;
    boy->Save(writer);

    boy->SetGoodsCode(0);
    boy->SetFrameIndexDream(-1);
    boy->Update(1.0f);
    SaveReader reader(writer.GetBytes());
    boy->Load(reader);
    ASSERT_FALSE(reader.Failed());
    EXPECT_TRUE(reader.Finished());
    EXPECT_EQ(boy->GetGoodsCode(), kFlour);
    EXPECT_EQ(boy->GetFrameIndexDream(), 7);
    EXPECT_FLOAT_EQ(boy->GetNoSoundTimer(), 3.25f);
    EXPECT_EQ(boy->GetPersAnimated()->GetId(), kMill);

    // A timer that is no number, or a record cut short, fails the reader.
    std::vector<uint8_t> bytes = writer.GetBytes();
    for (size_t k = bytes.size() - 4; k < bytes.size(); ++k)
        bytes[k] = 0xFF;
    SaveReader bad(bytes);
    boy->Load(bad);
    EXPECT_TRUE(bad.Failed());
    EXPECT_FLOAT_EQ(boy->GetNoSoundTimer(), 3.25f);
    bytes.resize(bytes.size() - 2);
    SaveReader cut(bytes);
    boy->Load(cut);
    EXPECT_TRUE(cut.Failed());
}

TEST_F(Boy, ALevelSavedMidErrandGoesOnAsItWould)
{
    // The mill on the storehouse's floor, so that he walks his errand.
    AsciiLevel yard;
    yard.Legend('M', 2, kMill);
    yard.Map({
        //         0123456789012345
        /* 13 */ "............w...",
        /* 14 */ "HHSS12345MMMM<>=",
    }, 13);
    Build(yard);
    mill = dynamic_cast<EntityBuilding*>(level->GetEntityManager()->GetByType(kMill));
    store = dynamic_cast<EntityStorehouse*>(level->GetEntityManager()->GetByType(EntityBuilding::kStorehouse));
    boy = mill ? dynamic_cast<PersRunBoy*>(mill->GetPers()) : nullptr;
    ASSERT_TRUE(boy && store);
    MakeWorker();
    store->GetCells().AddItem(kGrain);
    Order(*mill);
    // On his way back from the storehouse with the grain.
    ASSERT_TRUE(Until([&] { return boy->GetGoodsCode() == kGrain && !boy->GetPath().empty(); }));
    Run(0.3f);
    SaveWriter saved;
    level->SaveState(saved);

    // What the player sees of the errand, of the mill and of the storehouse, through to the flour stored.
    using Seen = std::tuple<float, float, std::string, uint8_t, uint8_t, float, int32_t, int32_t>;
    auto play = [&] {
        Corvane::SeedRandom(5);
        std::vector<Seen> seen;
        for (int k = 0; k < 90; ++k) {
            Run(0.5f);
            seen.emplace_back(boy->GetPosition().x, boy->GetPosition().y, Playing(*boy), boy->GetGoodsCode(), mill->IsBusy(),
                              mill->GetWorkRemaining(), Stored(kGrain), Stored(kFlour));
        }
        return seen;
    };
    const std::vector<Seen> played = play();
    EXPECT_EQ(std::get<7>(played.back()), 1);
    SaveReader reader(saved.GetBytes());
    ASSERT_TRUE(level->LoadState(reader));
    EXPECT_EQ(play(), played);
}

TEST_F(Boy, EverySetHoldsWhatItsBoyPlays)
{
    for (uint8_t code : {26, 30, 34, 46, 50, 62}) {
        PersRunBoy kind(code);
        kind.Load();
        ASSERT_EQ(kind.GetPersAnimatedCount(), 2u) << int(code);
        for (uint16_t state : {0, 1}) {
            kind.SetPersAnimated(state);
            for (const char* name : {"stand", "stand1", "run", "run1", "run2", "magic", "in_house1", "out_house", "idle1",
                                     "idle2", "idle3", "idle_p", "idle_p1", "idle_p2", "moveup_rope1", "movedown_ladder1"}) {
                kind.GetPersAnimated()->SetAnimation(name);
                EXPECT_EQ(Playing(kind), name) << int(code) << " state " << state;
            }
        }
    }
}
