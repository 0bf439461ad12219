// End to end on the shipped content, with the test crew for characters: a carrot ordered on level 1 by
// clicks is planted, watered from a free pail, harvested and stored by the gardener on his own (picture
// build/screenshots/workorder_carrot.png: the growing carrot and the winding well).

#include <gtest/gtest.h>

#include "Entity/Plant.h"
#include "Game/LevelTaskInfo.h"
#include "PlayByClicks.h"
#include "TestCrew.h"

using namespace PlayByClicks;

TEST(WorkOrderPlayed, ACarrotOrderedByClicksEndsUpInTheStorehouse)
{
    TestCrew crew(0.5f);
    GameDriver game({.frameTime = 0.05f});
    const auto [level, garden, store, well] = StartFirstYard(game);
    ASSERT_TRUE(level && garden && store && well);
    FakePers* gardener = crew.Find(Pers::kGardener);
    ASSERT_NE(gardener, nullptr);
    ASSERT_TRUE(gardener->IsActive());
    LevelTaskInfo& task = *level->GetTaskInfo();
    const uint32_t money = task.GetMoney();
    EXPECT_EQ(well->GetCount(), 3u);
    game.StepFor(0.5f);

    ASSERT_TRUE(Press(game, *garden, kOrdersPage, "GARDEN_TASK1", kAboveBeds));
    game.Step(2);
    EXPECT_EQ(task.GetMoney(), money - 5);

    // Planted and watered from the first free pail; the well winds the next one up meanwhile.
    bool watered = false;
    for (int k = 0; k < 400 && !watered; ++k) {
        game.Step(1);
        const Plant* bed = garden->GetBed(0);
        watered = bed->GetType() == Plant::kCarrot && bed->GetUnits() > 0;
    }
    ASSERT_TRUE(watered);
    EXPECT_EQ(well->GetCount(), 2u);
    game.StepFor(1.5f);
    ASSERT_FALSE(game.Screenshot("workorder_carrot").empty());

    bool stored = false;
    for (int k = 0; k < 1200 && !stored; ++k) {
        game.Step(1);
        stored = store->GetCells().CountGoods()[Plant::kCarrot] == 1;
    }
    EXPECT_TRUE(stored);
    EXPECT_EQ(task.GetMoney(), money - 5);
    EXPECT_EQ(gardener->GetGoodsCode(), 0);
}
