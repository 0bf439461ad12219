// End to end on level 1 with the game's own customers and heroine, carrots put on the shop's shelves by the
// cheat key: a customer catches what she throws at her pace (the shop's speed at its level 0), and goes
// back to his own pace once the catch is over. Picture build/screenshots/customer_catch.png.

#include <gtest/gtest.h>

#include "Entity/EntityShop.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "SustainedPlay.h"

using namespace PlayByClicks;
using namespace SustainedPlay;

TEST(CustomerCatch, HeCatchesAtTheShopsPaceAndWalksOffAtHisOwn)
{
    constexpr float kFrame = 0.05f;
    GameDriver game({.frameTime = kFrame});
    ASSERT_TRUE(game.StartFirstLevel());
    Level* level = Level::GetSingletonPtr();
    ASSERT_NE(level, nullptr);
    auto* shop = Find<EntityShop>(*level);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->GetCurrentUpgrade(), 0u);
    const float throwPace = shop->GetSpeedFactor();
    PersManager& manager = *level->GetPersManager();
    for (int n = 0; n < 3; ++n)
        game.PressKey(EntityShop::kKeyCarrot, "f");

    // Every frame of every catch, and the first frame after each.
    int catchFrames = 0, catches = 0, wrongPace = 0, after = 0, ownPaceAfter = 0;
    std::map<const Pers*, bool> catching;
    bool pictured = false;
    game.WaitUntil([&] {
        for (const auto& [key, pers] : manager.GetBuyers()) {
            if (!pers->IsActive())
                continue;
            const bool now = Playing(*pers).rfind("drope", 0) == 0;
            if (now) {
                ++catchFrames;
                if (pers->GetSpeedFactor() != throwPace)
                    ++wrongPace;
                if (!pictured && catchFrames > 3)
                    pictured = !game.Screenshot("customer_catch").empty();
            } else if (catching[pers]) {
                ++after;
                if (pers->GetSpeedFactor() == pers->GetBaseSpeedFactor() && pers->GetBaseSpeedFactor() == 2.0f)
                    ++ownPaceAfter;
            }
            if (now && !catching[pers])
                ++catches;
            catching[pers] = now;
        }
        return after >= 1;
    }, 3600);
    std::printf("%d catches over %d frames, %d at another pace than %.1f; %d of %d went on at 2.0\n", catches,
                catchFrames, wrongPace, throwPace, ownPaceAfter, after);
    EXPECT_GE(after, 1);
    EXPECT_GT(catchFrames, 2 * catches);
    EXPECT_EQ(wrongPace, 0);
    EXPECT_EQ(ownPaceAfter, after);
    EXPECT_TRUE(pictured);
}
