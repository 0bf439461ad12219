// End to end on the shipped levels with the real helpers, bought and ordered by clicks: on level 4 the
// juicer and its boy press three juices; on level 17 the oil press's boy, the fries kitchen's fairy and a
// gardener work at once, three errands each: the boy's oil lands in the storehouse and the fairy takes it
// from there with the sacks for her fries, the gardener grows carrots. Pictures under build/screenshots:
// helpers_boy, helpers_fairy_flight, helpers_fairy_store (the fairy over the storehouse's front).

#include <gtest/gtest.h>

#include <cmath>

#include "Entity/Plant.h"
#include "Game/GoodsCodes.h"
#include "Game/LevelTaskInfo.h"
#include "PlayByClicks.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersFairy.h"
#include "Pers/PersRunBoy.h"
#include "Pers/PersRunGardener.h"

using namespace PlayByClicks;

namespace {

constexpr uint8_t kOilPress = 50;
constexpr uint8_t kFriesKitchen = 66;

// The fries fairy's golden dress.
bool DressGold(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 215 && c.g > 165 && c.g < 220 && c.b < 90;
}

Corvane::Rect Around(const Corvane::Vector2& at)
{
    return Corvane::Rect(at.x - 16.0f, at.y - 24.0f, at.x + 16.0f, at.y + 16.0f);
}

} // namespace

TEST(HelpersPlayed, TheBoyBoughtByClicksPressesThreeJuices)
{
    GameDriver game({.frameTime = 0.05f});
    const JuicerLevel four = StartJuicerLevel(game);
    ASSERT_TRUE(four.juicer && four.store);
    EntityBuilding* juicer = four.juicer;
    EntityStorehouse* store = four.store;
    four.level->GetTaskInfo()->SetMoney(5000);
    Pers* boy = BuyWithHelper(game, *juicer);
    ASSERT_TRUE(boy && boy->IsActive());
    ASSERT_NE(dynamic_cast<PersRunBoy*>(boy), nullptr);
    // He walks to his building and becomes its worker there.
    ASSERT_TRUE(game.WaitUntil([&] { return boy->IsVisible() == 0; }, 800));
    EXPECT_EQ(boy->GetPersAnimated() ? boy->GetPersAnimated()->GetId() : 0, kJuicer);

    const uint8_t carrot = uint8_t(GetBuildingInput(kJuicer, 0)), juice = GetBuildingProduct(kJuicer);
    bool pictured = false;
    for (int32_t k = 1; k <= 3; ++k) {
        const int32_t before = Stored(*store, juice);
        ASSERT_TRUE(store->GetCells().AddItem(carrot));
        ASSERT_TRUE(Press(game, *juicer, kOrdersPage, "BUILDING_TASK1")) << k;
        ASSERT_TRUE(game.WaitUntil([&] {
            if (!pictured && boy->GetGoodsCode() != 0 && boy->IsBusy()) {
                game.StepFor(0.4f);
                pictured = !game.Screenshot("helpers_boy").empty();
            }
            return Stored(*store, juice) > before;
        }, 2400)) << k;
        // Sold, as it were, so that the shelves keep room.
        store->GetCells().RemoveItem(juice);
    }
    EXPECT_TRUE(pictured);
    EXPECT_EQ(boy->GetGoodsCode(), 0);
    EXPECT_EQ(game.Asserts().Count(), 0u);
}

TEST(HelpersPlayed, ABoyAFairyAndAGardenerWorkThreeErrandsEachOnTheFriesLevel)
{
    GameDriver game({.frameTime = 0.05f});
    Level* level = StartLevel(game, 17);
    ASSERT_NE(level, nullptr);
    auto* press = Find<EntityBuilding>(*level, kOilPress);
    auto* kitchen = Find<EntityBuilding>(*level, kFriesKitchen);
    auto* garden = Find<EntityGarden>(*level);
    auto* store = Find<EntityStorehouse>(*level);
    ASSERT_TRUE(press && kitchen && garden && store);
    level->GetTaskInfo()->SetMoney(20000);

    // The level gives the press its boy; the fairy is bought.
    Pers* boy = BuyWithHelper(game, *press);
    auto* fairy = dynamic_cast<PersFairy*>(BuyWithHelper(game, *kitchen));
    ASSERT_TRUE(boy && dynamic_cast<PersRunBoy*>(boy) && fairy);
    auto* gardener = dynamic_cast<PersRunGardener*>(garden->GetPers());
    ASSERT_NE(gardener, nullptr);
    if (!gardener->IsActive()) {
        ASSERT_TRUE(Press(game, *garden, kWorkerPage, "CHAR_BUY", kAboveBeds));
    }
    ASSERT_TRUE(game.WaitUntil([&] { return boy->IsVisible() == 0 && fairy->IsVisible() == 0; }, 800));
    ASSERT_TRUE(game.WaitUntil([&] { return !gardener->IsBusy(); }, 400));

    // The press makes the oil the kitchen takes besides the sacks: each round the oil passes through the
    // storehouse and none is left there.
    const uint8_t sunflower = uint8_t(GetBuildingInput(kOilPress, 0)), oil = GetBuildingProduct(kOilPress);
    const uint8_t sacks = uint8_t(GetBuildingInput(kFriesKitchen, 0)), fries = GetBuildingProduct(kFriesKitchen);
    ASSERT_EQ(uint32_t(oil), GetBuildingInput(kFriesKitchen, 1));
    ASSERT_EQ(Stored(*store, oil), 0);
    const Corvane::Rect front = store->GetHitRect();
    int32_t overStore = -1, awayFromStore = -1;
    Corvane::Vector2 storeSpot;
    bool flightPictured = false;
    for (int32_t k = 1; k <= 3; ++k) {
        const int32_t friesBefore = Stored(*store, fries), carrotsBefore = Stored(*store, Plant::kCarrot);
        ASSERT_TRUE(store->GetCells().AddItem(sunflower) && store->GetCells().AddItem(sacks)) << k;
        ASSERT_TRUE(Press(game, *press, kOrdersPage, "BUILDING_TASK1")) << k;
        ASSERT_TRUE(Press(game, *kitchen, kOrdersPage, "BUILDING_TASK1")) << k;
        ASSERT_TRUE(Press(game, *garden, kOrdersPage, "GARDEN_TASK1", kAboveBeds)) << k;
        ASSERT_TRUE(game.WaitUntil([&] {
            // She takes the goods at the storehouse's door, in front of its lower half.
            const Corvane::Vector2 at = fairy->RootPosition();
            if (overStore < 0 && front.Contains(at.x, at.y) && at.y > (front.top + front.bottom) / 2.0f) {
                game.Capture();
                storeSpot = fairy->RootPosition();
                overStore = game.CountPixels(Around(storeSpot), DressGold);
                game.Screenshot("helpers_fairy_store");
            } else if (overStore >= 0 && awayFromStore < 0 && !front.Contains(at.x, at.y) &&
                       std::abs(at.x - storeSpot.x) + std::abs(at.y - storeSpot.y) > 120.0f) {
                game.Capture();
                awayFromStore = game.CountPixels(Around(storeSpot), DressGold);
            }
            if (!flightPictured && fairy->IsFlying() && fairy->GetGoodsCode() != 0 && fairy->GetFlyTime() > 0.45f &&
                fairy->GetFlyTime() < 0.6f) {
                game.Capture();
                EXPECT_GT(game.CountPixels(Around(fairy->RootPosition()), DressGold), 20);
                flightPictured = !game.Screenshot("helpers_fairy_flight").empty();
            }
            return Stored(*store, fries) > friesBefore && Stored(*store, Plant::kCarrot) > carrotsBefore &&
                   Stored(*store, oil) == 0 && boy->GetGoodsCode() == 0;
        }, 4000)) << k;
        store->GetCells().RemoveItem(fries);
        store->GetCells().RemoveItem(Plant::kCarrot);
    }
    EXPECT_TRUE(flightPictured);
    // Over the storehouse's front she is drawn after it, not hidden behind it.
    EXPECT_GT(overStore, 20);
    EXPECT_GT(overStore, awayFromStore + 20);
    EXPECT_FALSE(store->GetCells().HasGoods(sunflower));
    EXPECT_FALSE(store->GetCells().HasGoods(sacks));
    EXPECT_EQ(fairy->GetGoodsCode(), 0);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
