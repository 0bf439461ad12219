// End to end on level 2 with the game's own gardener, garden, orders and water bought by clicks, money and
// goods by the cheat keys: idle at his place he plays his idle poses; a click on the garden marks him; a
// third crop ordered while both beds grow stays queued and paid until a bed is harvested, and is planted
// there; with the storehouse full he holds his crop in his complaint pose. Pictures under
// build/screenshots: gardener_idle, gardener_complains, gardener_third_crop.

#include <gtest/gtest.h>

#include "Entity/Plant.h"
#include "Pers/PersRunGardener.h"
#include "SustainedPlay.h"

using namespace PlayByClicks;
using namespace SustainedPlay;

namespace {

constexpr float kFrame = 0.05f;

bool Planted(const EntityGarden& garden, uint8_t bed)
{
    return garden.GetBed(bed)->GetType() != Plant::kEmpty;
}

} // namespace

TEST(GardenerAtWork, HeIdlesAndAThirdCropWaitsPaidForTheFirstFreeBed)
{
    GameDriver game({.frameTime = kFrame});
    Level* level = StartLevel(game, 2);
    ASSERT_NE(level, nullptr);
    auto* garden = Find<EntityGarden>(*level);
    auto* store = Find<EntityStorehouse>(*level);
    auto* well = Find<EntityWaterWell>(*level);
    ASSERT_TRUE(garden && store && well);
    LevelTaskInfo& task = *level->GetTaskInfo();
    game.PressKey(kMoneyKey, "m");

    // The garden bought, built, and its gardener hired.
    ASSERT_TRUE(garden->IsForSale());
    ASSERT_TRUE(Press(game, *garden, kOrdersPage, "TABGARDEN_BUY", kAboveBeds));
    ASSERT_TRUE(game.WaitUntil([&] { return !garden->IsForSale() && !garden->IsUnderConstruction(); }, 400));
    ASSERT_TRUE(Press(game, *garden, kWorkerPage, "CHAR_BUY", kAboveBeds));
    auto* gardener = dynamic_cast<PersRunGardener*>(garden->GetPers());
    ASSERT_TRUE(gardener && gardener->IsActive());
    ASSERT_TRUE(game.WaitUntil([&] { return gardener->IsVisible() == 0 && !gardener->IsBusy(); }, 800));

    // Nothing ordered: 30 seconds at his place, a third of them at least in his idle poses.
    {
        bool pictured = false;
        const IdleClock clock = WatchIdle(game, *gardener, 30.0f, kFrame, "gardener_idle", &pictured);
        EXPECT_GE(clock.idle, clock.total / 3.0f);
        EXPECT_TRUE(pictured);
    }

    // A click on the garden marks him.
    {
        const Corvane::Vector2 at = Middle(garden->GetHitRect(), kAboveBeds);
        game.Click(at.x, at.y);
        game.Step(2);
        EXPECT_GT(gardener->GetClick(), -1);
    }

    // Water for the two beds, then two carrots: both beds grow.
    while (well->GetCount() < 2)
        ASSERT_TRUE(Press(game, *well, kOrdersPage, "WAT_TASK1"));
    ASSERT_TRUE(Press(game, *garden, kOrdersPage, "GARDEN_TASK1", kAboveBeds));
    ASSERT_TRUE(game.WaitUntil([&] { return Planted(*garden, 0) && garden->GetCount() == 0; }, 600));
    ASSERT_TRUE(PressBeside(game, *garden, *gardener, kOrdersPage, "GARDEN_TASK1", kAboveBeds));
    ASSERT_TRUE(game.WaitUntil([&] { return Planted(*garden, 1) && garden->GetCount() == 0; }, 600));
    const uint8_t first = garden->GetBed(0)->GetType(), second = garden->GetBed(1)->GetType();

    // The third, paid, stays queued while both beds grow; nothing is planted over them.
    const uint32_t before = task.GetMoney();
    ASSERT_TRUE(PressBeside(game, *garden, *gardener, kOrdersPage, "GARDEN_TASK1", kAboveBeds));
    game.Step(2);
    const uint32_t paid = task.GetMoney();
    EXPECT_EQ(paid, before - 5);
    ASSERT_EQ(garden->GetCount(), 1u);
    game.StepFor(5.0f);
    EXPECT_EQ(garden->GetCount(), 1u);
    EXPECT_EQ(garden->GetBed(0)->GetType(), first);
    EXPECT_EQ(garden->GetBed(1)->GetType(), second);
    EXPECT_EQ(task.GetMoney(), paid);

    // The storehouse full before the first harvest: he holds his crop and complains in his crop's pose.
    ASSERT_TRUE(FillStorehouse(game, *store));
    std::string pose;
    ASSERT_TRUE(game.WaitUntil([&] {
        if (gardener->GetGoodsCode() != 0 && Playing(*gardener).rfind("idle_", 0) == 0 &&
            Playing(*gardener).rfind("idle_st", 0) != 0)
            pose = Playing(*gardener);
        return !pose.empty();
    }, 2400));
    std::printf("holding his crop by the full storehouse he plays %s\n", pose.c_str());
    EXPECT_EQ(gardener->GetFrameIndexDream(), 7);
    game.Screenshot("gardener_complains");
    EXPECT_EQ(garden->GetCount(), 1u);
    EXPECT_EQ(task.GetMoney(), paid);

    // A cell freed: he stores the crop, and the queued carrot goes into the bed the harvest emptied.
    // The player keeps the storehouse emptied through its window while the beds are picked.
    ASSERT_TRUE(FreeACell(game, *store, 85, true));
    bool emptied[2] = {!Planted(*garden, 0), !Planted(*garden, 1)};
    for (int frame = 0; frame < 1200 && garden->GetCount() > 0; ++frame) {
        game.Step(1);
        for (uint8_t bed = 0; bed < 2; ++bed)
            emptied[bed] = emptied[bed] || !Planted(*garden, bed);
        if (store->GetCells().IsFull()) {
            ASSERT_TRUE(FreeACell(game, *store, Plant::kCarrot, true));
        }
    }
    ASSERT_EQ(garden->GetCount(), 0u);
    int carrots = 0;
    for (uint8_t bed = 0; bed < 2; ++bed)
        if (emptied[bed] && garden->GetBed(bed)->GetType() == Plant::kCarrot)
            ++carrots;
    EXPECT_GE(carrots, 1);
    EXPECT_EQ(gardener->GetPersAnimated()->GetName().rfind("drip", 0), 0u) << Playing(*gardener);
    game.StepFor(1.0f);
    game.Screenshot("gardener_third_crop");
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
