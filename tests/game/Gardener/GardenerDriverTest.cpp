// End to end on the shipped content with the real gardener: on level 1 he is let go and hired again by
// clicks, appears with his magic, and three carrots ordered by clicks are planted, watered from the well,
// harvested and stored by him (picture build/screenshots/gardener_harvest.png: the carrot coming out of
// the bed, the bed drawn over his legs).

#include <gtest/gtest.h>

#include "Entity/Plant.h"
#include "Game/LevelTaskInfo.h"
#include "PlayByClicks.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersRunGardener.h"

using namespace PlayByClicks;

TEST(GardenerPlayed, HiredByClicksHeGrowsThreeOrderedCarrotsIntoTheStorehouse)
{
    GameDriver game({.frameTime = 0.05f});
    const auto [level, garden, store, well] = StartFirstYard(game);
    ASSERT_TRUE(level && garden && store && well);
    auto* gardener = dynamic_cast<PersRunGardener*>(garden->GetPers());
    ASSERT_NE(gardener, nullptr);
    LevelTaskInfo& task = *level->GetTaskInfo();
    task.SetMoney(1000);
    game.StepFor(0.5f);

    // Let go and hired again on the gardener's page.
    ASSERT_TRUE(Press(game, *garden, kWorkerPage, "CHAR_SALE", kAboveBeds));
    ASSERT_TRUE(game.WaitUntil([&] { return !gardener->IsActive(); }, 200));
    ASSERT_TRUE(Press(game, *garden, kWorkerPage, "CHAR_BUY", kAboveBeds));
    ASSERT_TRUE(gardener->IsActive());
    ASSERT_TRUE(game.WaitUntil([&] { return gardener->GetPersAnimated()->GetName() == "magic"; }, 200));
    ASSERT_TRUE(game.WaitUntil([&] { return !gardener->IsBusy(); }, 200));

    bool split = false;
    for (uint32_t carrots = 1; carrots <= 3; ++carrots) {
        ASSERT_TRUE(Press(game, *garden, kOrdersPage, "GARDEN_TASK1", kAboveBeds)) << carrots;
        ASSERT_TRUE(game.WaitUntil([&] {
            if (!split && gardener->GetDrawSplit()) {
                split = true;
                EXPECT_FALSE(game.Screenshot("gardener_harvest").empty());
            }
            return store->GetCells().CountGoods()[Plant::kCarrot] == int32_t(carrots);
        }, 3000)) << carrots;
    }
    EXPECT_TRUE(split);
    EXPECT_EQ(gardener->GetGoodsCode(), 0);
    EXPECT_EQ(garden->GetCount(), 0u);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
