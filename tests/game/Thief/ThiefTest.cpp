// The thieves: the start schedule against the level clock, the target list, stealing and interrupted
// thefts, the cage that only quick clicks close, the catch, and the thief's and the schedule's records.

#include "../Level/LevelFixture.h"

#include <cstdlib>

#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Game/GameTables.h"
#include "Game/SaveLoadManager.h"
#include "Game/TableCost.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleDrawQueue.h"
#include "Particle/ParticleSystem.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefBag.h"
#include "Pers/ThiefCage.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/SkeletonManager.h"

using namespace LevelFixture;

namespace {

constexpr uint8_t kStorehouse = 10;

class Thieves : public World {
protected:
    Thieves()
    {
        InitGameTables();
        main.GetAchievementSystem()->LoadData();
        // The catch's and the bush's effects.
        effects.Load();
        Corvane::SeedRandom(7);
        AsciiLevel farm = Farm();
        // One thief out at 0:40 on the left, one at 1:30 on the right, both on the storehouse's floor.
        farm.Contents().thieves = {{{0, 40, 3, 16}, {1, 30, 12, 16}}};
        Build(farm);
        manager = level->GetPersManager()->GetThiefManager();
    }
    ~Thieves() override
    {
        // The level's characters hold skeletons from the caches below, which go before the base's level.
        level.reset();
        FreeGameTables();
    }

    PersRunThief& Thief(uint32_t n) { return *manager->GetThieves()[n]; }
    EntityStorehouse& Storehouse() { return *dynamic_cast<EntityStorehouse*>(level->GetEntityManager()->GetByType(kStorehouse)); }
    // Out of his bush and on his way: started, then through his hiding animations to his first walk.
    PersRunThief& Roaming(uint32_t n)
    {
        PersRunThief& thief = Thief(n);
        thief.SetActive(true);
        thief.SetIJ(n == 0 ? 3 : 12, 16);
        for (const char* step : {"firstrun", "bush", "tremble", "standshort"}) {
            thief.SetAnimation(step, Pers::kKeepDirection);
            thief.EndAnimation();
        }
        return thief;
    }
    // Arrived at the storehouse's cell.
    void AtStorehouse(PersRunThief& thief)
    {
        int32_t i = 0, j = 0;
        Storehouse().GetIJ(i, j);
        thief.GetPath().clear();
        thief.SetIJ(i + 2, j);
        thief.GetDestination().Set(uint32_t(i + 2), uint32_t(j), &Storehouse());
        thief.EndPathAnimation(i + 2, j);
    }
    // A click on the thief alone, through the input as a player makes it.
    bool ClickOn(PersRunThief& thief)
    {
        const Corvane::Vector2 at = thief.RootPosition() + Corvane::Vector2(0.0f, -20.0f);
        Input(at.x, at.y, true);
        thief.ResetHover();
        thief.HitTest(at);
        const bool taken = thief.OnClick();
        Input(at.x, at.y, false);
        return taken;
    }
    size_t Goods() { return Storehouse().GetCells().CountGoods()['T']; }

    // The thief's animation set and skeletons, which the level reads when it loads.
    Corvane::SkeletonManager skeletons;
    PersAnimationManager sets;
    PersThiefManager* manager = nullptr;
};

} // namespace

TEST_F(Thieves, StartsFallDueAfterTheirSecondAndTheScheduleRepeatsFromTheClock)
{
    ASSERT_EQ(manager->GetThiefCount(), 2u);
    manager->Update(0, 40, 0.02f);
    EXPECT_EQ(manager->GetStartCount(), 0u);
    manager->Update(0, 41, 0.02f);
    EXPECT_EQ(manager->GetStartCount(), 1u);
    EXPECT_TRUE(Thief(0).IsActive());
    EXPECT_EQ(Thief(0).GetCurrentAnimation(), "firstrun");
    EXPECT_EQ(Thief(0).GetDirection(), Pers::kRight);
    manager->Update(1, 31, 0.02f);
    EXPECT_EQ(Thief(1).GetDirection(), Pers::kLeft);
    EXPECT_EQ(manager->GetStartCount(), 2u);

    // Nothing pending: 17 seconds later the schedule comes back, counted from the clock then.
    manager->Update(2, 35, 10.0f);
    EXPECT_TRUE(manager->GetStarts().empty());
    manager->Update(2, 35, 7.5f);
    ASSERT_EQ(manager->GetStarts().size(), 2u);
    EXPECT_EQ(manager->GetStarts().front().minutes, 3);
    EXPECT_EQ(manager->GetStarts().front().seconds, 15);
    EXPECT_EQ(manager->GetStarts().back().minutes, 4);
    EXPECT_EQ(manager->GetStarts().back().seconds, 5);

    // Both thieves still out: the start finds nobody and is lost.
    manager->Update(3, 16, 0.02f);
    EXPECT_EQ(manager->GetStartCount(), 2u);
    EXPECT_EQ(manager->GetStarts().size(), 1u);

    // Two starts due at once go out on consecutive frames, in their order.
    manager->Update(4, 6, 0.02f);
    manager->Update(4, 6, 17.1f);
    ASSERT_EQ(manager->GetStarts().size(), 2u);
    Thief(0).SetActive(false);
    Thief(1).SetActive(false);
    manager->Update(9, 0, 0.02f);
    EXPECT_EQ(manager->GetStartCount(), 3u);
    EXPECT_TRUE(Thief(0).IsActive());
    EXPECT_FALSE(Thief(1).IsActive());
    manager->Update(9, 0, 0.02f);
    EXPECT_EQ(manager->GetStartCount(), 4u);
    EXPECT_TRUE(Thief(1).IsActive());

    // A clock near the saved field's end: the re-armed minutes stay at 255 and still fall due.
    manager->Update(254, 50, 17.1f);
    ASSERT_EQ(manager->GetStarts().size(), 2u);
    EXPECT_EQ(manager->GetStarts().front().minutes, 255);
    EXPECT_EQ(manager->GetStarts().front().seconds, 30);
    EXPECT_EQ(manager->GetStarts().back().minutes, 255);
    EXPECT_EQ(manager->GetStarts().back().seconds, 20);
    manager->Update(255, 21, 0.02f);
    EXPECT_EQ(manager->GetStarts().size(), 1u);
}

TEST_F(Thieves, TheScheduleComesBackSeventeenSecondsAfterItsLastStart)
{
    manager->Update(0, 41, 0.02f);
    manager->Update(1, 31, 0.02f);
    ASSERT_TRUE(manager->GetStarts().empty());
    manager->Update(1, 48, 16.9f);
    EXPECT_TRUE(manager->GetStarts().empty());
    manager->Update(1, 48, 0.2f);
    ASSERT_EQ(manager->GetStarts().size(), 2u);
    EXPECT_EQ(std::make_pair(manager->GetStarts().front().minutes, manager->GetStarts().front().seconds), std::make_pair(uint8_t(2), uint8_t(28)));
    EXPECT_EQ(std::make_pair(manager->GetStarts().back().minutes, manager->GetStarts().back().seconds), std::make_pair(uint8_t(3), uint8_t(18)));
}

TEST_F(Thieves, TargetsAndTheftsWithOneThiefToACell)
{
    // The shop stands twice, once a side; the start places are targets too.
    std::vector<std::pair<uint8_t, uint8_t>> targets;
    for (const PersThiefManager::ThiefPath& path : manager->GetShelves())
        targets.emplace_back(path.target->GetType(), path.side);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), std::make_pair(uint8_t(17), uint8_t(1))), 1);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), std::make_pair(uint8_t(17), uint8_t(2))), 1);
    EXPECT_EQ(std::count_if(targets.begin(), targets.end(), [](auto t) { return t.first == 155; }), 2);

    ASSERT_TRUE(Storehouse().GetCells().PutItem('T'));
    ASSERT_TRUE(Storehouse().GetCells().PutItem('T'));
    PersRunThief& first = Roaming(0);
    PersRunThief& second = Roaming(1);
    AtStorehouse(first);
    EXPECT_EQ(first.GetCurrentAnimation(), "stealing");
    // The second arrives on the same cell while the first steals: he moves on.
    AtStorehouse(second);
    EXPECT_NE(second.GetCurrentAnimation(), "stealing");

    // The theft is done at the end of the stealing, one unit.
    first.EndAnimation();
    EXPECT_EQ(Goods(), 1u);

    // A click while he steals stops him: the storehouse keeps its goods.
    AtStorehouse(first);
    ASSERT_EQ(first.GetCurrentAnimation(), "stealing");
    EXPECT_TRUE(ClickOn(first));
    EXPECT_EQ(first.GetCurrentAnimation(), "stand");
    EXPECT_EQ(Goods(), 1u);
}

TEST_F(Thieves, OnlyQuickClicksCatchAThiefWhoLeavesOneBag)
{
    PersRunThief& thief = Thief(0);
    thief.SetActive(true);
    thief.SetIJ(3, 16);
    thief.SetAnimation("firstrun", Pers::kKeepDirection);
    // Hidden in his bush: no click reaches him.
    EXPECT_FALSE(ClickOn(thief));
    EXPECT_EQ(thief.GetCage().GetFrame(), 0.0f);

    Roaming(0);
    ASSERT_EQ(thief.IsUnclickable(), 0);
    for (int n = 0; n < 20; ++n) {
        EXPECT_TRUE(ClickOn(thief));
        thief.GetCage().Decay(1.0f);
    }
    EXPECT_TRUE(thief.IsActive());
    EXPECT_EQ(thief.GetCage().GetFrame(), 0.0f);

    auto* bags = dynamic_cast<ThiefBag*>(level->GetByName("ThiefBagList"));
    const size_t running = effects.GetQueue()->GetCount();
    const Corvane::Vector2 where = thief.GetPosition();
    const Corvane::Vector2 root = thief.RootPosition();
    int clicks = 0;
    while (thief.IsActive() && clicks < 30) {
        ClickOn(thief);
        thief.GetCage().Decay(0.1f);
        ++clicks;
    }
    EXPECT_FALSE(thief.IsActive());
    EXPECT_EQ(clicks, 9); // 0.6 of a frame net per click, past the cage's 5 frames
    ASSERT_EQ(bags->GetBags().size(), 1u);
    EXPECT_EQ(bags->GetBags().front().mPos.x, where.x - 30.0f);
    EXPECT_EQ(bags->GetBags().front().mPos.y, where.y - 30.0f);
    EXPECT_EQ(effects.GetQueue()->GetCount(), running + 1);
    // The effect that runs is the thief's vanishing, over where he stood; and the catch is heard.
    Corvane::ParticleSystem* vanish = effects.GetSystem(PARTICLE_DELETE_THIEF);
    ASSERT_TRUE(vanish && vanish->GetBaseCount() > 0);
    EXPECT_EQ(vanish->GetBaseParticleSystem(0)->GetPosition(), root + Corvane::Vector2(0.0f, -40.0f));
    EXPECT_TRUE(Heard("catch_thief"));
    EXPECT_EQ(main.GetAchievementSystem()->GetAchievement(PersRunThief::kCatchAchievement)->GetProgress(), 1u);
    // Caught, he is hidden again with his cage open, ready for a later start.
    EXPECT_EQ(thief.IsUnclickable(), 1);
    EXPECT_EQ(thief.GetCage().GetFrame(), 0.0f);
    EXPECT_EQ(manager->FindIdleThief(), &thief);
}

TEST_F(Thieves, RecordsReadBackAndDamagedOnesChangeNothing)
{
    PersRunThief& thief = Roaming(0);
    ClickOn(thief);
    SaveWriter writer;
    thief.Save(writer);
    const std::vector<uint8_t> bytes = writer.GetBytes();

    // Caught and reset, then the record read back: on his way again with the cage as it was.
    thief.SetActive(false);
    SaveReader reader(bytes);
    thief.Load(reader);
    ASSERT_TRUE(reader.Finished());
    EXPECT_EQ(thief.IsUnclickable(), 0);
    EXPECT_FLOAT_EQ(thief.GetCage().GetFrame(), ThiefCage::kClickFrames);

    // A side past the shop's two, a cage past its frames.
    for (const auto& [at, value] : {std::make_pair(bytes.size() - 5, uint8_t(3)), std::make_pair(bytes.size() - 1, uint8_t(0x42))}) {
        std::vector<uint8_t> broken = bytes;
        broken[at] = value;
        thief.SetActive(false);
        SaveReader bad(broken);
        thief.Load(bad);
        EXPECT_TRUE(bad.Failed());
        EXPECT_EQ(thief.IsUnclickable(), 1);
        EXPECT_EQ(thief.GetCage().GetFrame(), 0.0f);
    }

    // The schedule: more pending starts than the level has, or a second past 59, are refused.
    SaveWriter schedule;
    manager->Save(schedule);
    std::vector<uint8_t> starts = schedule.GetBytes();
    ASSERT_EQ(starts.size(), 12u + 2 * 10);
    starts[12 + 9] = 60;
    SaveReader late(starts);
    manager->Load(late);
    EXPECT_TRUE(late.Failed());
    EXPECT_EQ(manager->GetStarts().front().seconds, 40);
    std::vector<uint8_t> outside = schedule.GetBytes();
    outside[12 + 10 + 4] = 200; // the second start's row, below the grid
    SaveReader below(outside);
    manager->Load(below);
    EXPECT_TRUE(below.Failed());
    EXPECT_EQ(manager->GetStarts().back().j, 16u);
    std::vector<uint8_t> many = schedule.GetBytes();
    many[8] = 3;
    many.resize(12 + 3 * 10);
    SaveReader tooMany(many);
    manager->Load(tooMany);
    EXPECT_TRUE(tooMany.Failed());
    EXPECT_EQ(manager->GetStarts().size(), 2u);
}

TEST(ThiefCage, ItsLookFollowsTheUpgradesUpToTheLastAndNoTargetsPickNone)
{
    TableCost costs;
    CostRecord* record = costs.LogItem(ThiefCage::kCostId);
    ASSERT_NE(record, nullptr);
    ThiefCage cage;
    for (const auto& [level, look] : {std::pair<uint16_t, uint16_t>{0, 0}, {2, 2}, {7, 2}}) {
        record->SetLevel(level);
        cage.Reset();
        EXPECT_EQ(cage.GetLevel(), look) << level;
    }
    // Without its pictures the cage still counts frames: one click never shuts it.
    EXPECT_EQ(cage.GetFrameCount(), ThiefCage::kFallbackFrames);
    EXPECT_FALSE(cage.AddFrames(ThiefCage::kClickFrames));

    SaveLoadManager registry;
    PersThiefManager empty;
    uint8_t side = 9;
    EXPECT_EQ(empty.PickShelf(side), nullptr);
    EXPECT_EQ(side, 0);
}
