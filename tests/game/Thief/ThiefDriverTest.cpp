// End to end on a shipped level with three thieves: they come out at their times, roam the real targets
// and rob them, and clicks through the platform layer catch them; a bag clicked pays, and the cage, a bag
// and the flying money show on the field.

#include <gtest/gtest.h>

#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "GUI/MoneyAnimation.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefBag.h"
#include "Pers/ThiefCage.h"

namespace {

constexpr uint8_t kStorehouse = 10;

// Clicks where the thief stands (he may walk on between clicks).
void ClickThief(GameDriver& game, PersRunThief& thief)
{
    const Corvane::Vector2 at = thief.RootPosition() + Corvane::Vector2(0.0f, -20.0f);
    game.Click(at.x, at.y);
}

} // namespace

TEST(ThievesPlayed, ThievesRobTheTargetsAndQuickClicksCatchThem)
{
    GameDriver game;
    ASSERT_TRUE(game.StartFirstLevel(39));
    Level* level = Level::GetSingletonPtr();
    ASSERT_NE(level, nullptr);
    PersThiefManager& manager = *level->GetPersManager()->GetThiefManager();
    ASSERT_EQ(manager.GetThiefCount(), 3u);
    auto* storehouse = dynamic_cast<EntityStorehouse*>(level->GetEntityManager()->GetByType(kStorehouse));
    ASSERT_NE(storehouse, nullptr);
    for (int n = 0; n < 6; ++n)
        storehouse->GetCells().PutItem('T');
    auto goods = [&] { return storehouse->GetCells().CountGoods()['T']; };
    const int stocked = goods();

    // The clock past every start: one thief a frame comes out, hides, and sets off.
    level->GetTaskInfo()->SetTime(201.0f);
    ASSERT_TRUE(game.Step(3));
    EXPECT_EQ(manager.GetStartCount(), 3u);
    EXPECT_TRUE(manager.IsThiefInBush() || manager.GetThieves()[0]->GetCurrentAnimation() == "firstrun");
    ASSERT_TRUE(game.WaitUntil([&] {
        for (PersRunThief* thief : manager.GetThieves())
            if (thief->IsUnclickable())
                return false;
        return true;
    }, 900));
    // Left alone, they rob what there is.
    EXPECT_TRUE(game.WaitUntil([&] { return goods() < stocked; }, 2400));

    PersRunThief& first = *manager.GetThieves()[0];
    PersRunThief& second = *manager.GetThieves()[1];
    PersRunThief& third = *manager.GetThieves()[2];
    auto catchByClicks = [&](PersRunThief& thief) {
        for (int n = 0; n < 30 && thief.IsActive(); ++n)
            ClickThief(game, thief);
        return !thief.IsActive();
    };
    auto* bags = dynamic_cast<ThiefBag*>(level->GetByName("ThiefBagList"));
    ASSERT_TRUE(catchByClicks(first));
    ASSERT_EQ(bags->GetBags().size(), 1u);
    ASSERT_TRUE(catchByClicks(second));
    ASSERT_EQ(bags->GetBags().size(), 2u);

    // The first bag clicked: its money flies.
    ASSERT_TRUE(game.WaitUntil([&] { return bags->GetBags().front().mSpeedY > 0.0f; }, 120));
    const uint32_t money = level->GetTaskInfo()->GetMoney();
    const ThiefBagItem bag = bags->GetBags().front();
    game.Click(bag.mPos.x + 30.0f, bag.mPos.y + 45.0f);
    EXPECT_GE(level->GetTaskInfo()->GetMoney(), money + 50);
    EXPECT_EQ(bags->GetBags().size(), 1u);

    // The third caged halfway.
    for (int n = 0; n < 5; ++n)
        ClickThief(game, third);
    EXPECT_TRUE(third.IsActive());
    EXPECT_GT(third.GetCage().GetFrame(), 1.0f);
    auto* flying = dynamic_cast<MoneyAnimation*>(level->GetByName("MoneyAnimation"));
    EXPECT_FALSE(flying->GetItems().empty());
    ASSERT_FALSE(game.Screenshot("thief_cage_bag_money").empty());

    EXPECT_TRUE(catchByClicks(third));
    EXPECT_EQ(manager.FindIdleThief(), &first);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
