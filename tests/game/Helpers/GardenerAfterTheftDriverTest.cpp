// End to end on level 3 with the game's own gardener and thief, orders by clicks: the rope down to the
// well is not bought, so the carrot he plants waits for water with him beside it, thinking of the rope; a
// second carrot, paid, stays queued. When the thief takes the planted carrot the gardener plants the
// queued one in the bed that was robbed. Picture build/screenshots/gardener_after_theft.png.

#include <gtest/gtest.h>

#include "Entity/Plant.h"
#include "Pers/PersRunGardener.h"
#include "SustainedPlay.h"

using namespace PlayByClicks;
using namespace SustainedPlay;

TEST(GardenerAfterTheft, TheQueuedCropGoesIntoTheBedTheThiefEmptied)
{
    constexpr float kFrame = 0.05f;
    GameDriver game({.frameTime = kFrame});
    Level* level = StartLevel(game, 3);
    ASSERT_NE(level, nullptr);
    auto* garden = Find<EntityGarden>(*level);
    ASSERT_NE(garden, nullptr);
    auto* gardener = dynamic_cast<PersRunGardener*>(garden->GetPers());
    ASSERT_TRUE(gardener && gardener->IsActive());
    LevelTaskInfo& task = *level->GetTaskInfo();
    ASSERT_TRUE(game.WaitUntil([&] { return gardener->IsVisible() == 0 && !gardener->IsBusy(); }, 800));

    ASSERT_TRUE(PressBeside(game, *garden, *gardener, kOrdersPage, "GARDEN_TASK1", kAboveBeds));
    ASSERT_TRUE(game.WaitUntil([&] { return garden->GetCount() == 0 && garden->GetBed(0)->GetType() == Plant::kCarrot; }, 600));
    // No way to the well: he stays by his bed and thinks of the rope.
    ASSERT_TRUE(game.WaitUntil([&] { return gardener->GetFrameIndexDream() == 33; }, 200));
    const uint32_t before = task.GetMoney();
    ASSERT_TRUE(PressBeside(game, *garden, *gardener, kOrdersPage, "GARDEN_TASK1", kAboveBeds));
    game.Step(2);
    ASSERT_EQ(garden->GetCount(), 1u);
    const uint32_t paid = task.GetMoney();
    EXPECT_EQ(paid, before - 5);

    // The thief comes out of his bush at 0:50 and takes the carrot; the queued one is planted there soon.
    ASSERT_TRUE(game.WaitUntil([&] { return garden->GetBed(0)->GetType() == Plant::kEmpty; }, int(180.0f / kFrame)));
    int32_t i = 0, j = 0, bi = 0, bj = 0;
    gardener->GetIJ(&i, &j);
    garden->GetBed(0)->GetIJ(bi, bj);
    std::printf("the carrot taken at %.0f s of the level, the gardener %d cell(s) from that bed\n",
                task.GetTime(), std::abs(i - bi));
    ASSERT_TRUE(game.WaitUntil([&] { return garden->GetCount() == 0; }, int(15.0f / kFrame)));
    EXPECT_EQ(garden->GetBed(0)->GetType(), Plant::kCarrot);
    game.StepFor(1.0f);
    game.Screenshot("gardener_after_theft");
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
