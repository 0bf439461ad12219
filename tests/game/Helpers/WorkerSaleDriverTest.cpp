// End to end by clicks and the developers' keys: a worker sold between taking his order's inputs and going
// in leaves them in the storehouse, the order paid back and his building ready for the next worker: level
// 4's juicer boy with his carrot, level 34's fries fairy with her sacks and oil bought in the storehouse
// window. Sold with the juice in his hands (the storehouse full), the boy loses it and the next boy works on.
// Pictures under build/screenshots: sale_inputs_back_<level>, sale_next_product_<level>.

#include <gtest/gtest.h>

#include "SustainedPlay.h"

using namespace PlayByClicks;
using namespace SustainedPlay;

namespace {

constexpr float kFrame = 0.05f;
// Clicks go to a building's upper half, above the helpers and gardeners passing its door.
constexpr float kAboveDoor = 50.0f;
const Corvane::Vector2 kBuyTab(762.0f, 50.0f);

bool PressOn(GameDriver& game, EntityBuilding& building, int32_t page, const char* button)
{
    return building.GetPers() && PressBeside(game, building, *building.GetPers(), page, button, kAboveDoor);
}

// Sells the worker on his page: the goods he held last while at work, 0 when the sale did not complete.
uint8_t SellHolding(GameDriver& game, EntityBuilding& building)
{
    Pers& worker = *building.GetPers();
    uint8_t held = 0;
    const bool sold = PressOn(game, building, kWorkerPage, "CHAR_SALE") && game.WaitUntil([&] {
        held = worker.IsActive() ? worker.GetGoodsCode() : held;
        return !worker.IsActive();
    }, 100);
    return sold ? held : 0;
}

// Hires the worker again and orders one run once he is at his door.
bool HireAndOrder(GameDriver& game, EntityBuilding& building)
{
    Pers& worker = *building.GetPers();
    return PressOn(game, building, kWorkerPage, "CHAR_BUY") &&
           game.WaitUntil([&] { return worker.IsVisible() == 0 && !worker.IsBusy(); }, 800) &&
           PressOn(game, building, kOrdersPage, "BUILDING_TASK1");
}

// The building's inputs into the storehouse as play puts them there: the goods key, or the window's sale tab.
bool StockInputs(GameDriver& game, EntityStorehouse& store, EntityBuilding& building)
{
    if (building.GetType() == kJuicer) {
        game.PressKey(kGoodsKey, "d");
        return true;
    }
    StoreHouseGUI* window = OpenStorehouseWindow(game, store);
    if (!window)
        return false;
    game.Click(kBuyTab.x, kBuyTab.y);
    game.Step(2);
    const auto& offered = window->GetLevelGoods();
    for (uint8_t n = 0; n < 2; ++n) {
        const auto found = offered.find(uint8_t(GetBuildingInput(building.GetType(), n)));
        if (found == offered.end() || !game.ClickElement(std::to_string(std::distance(offered.begin(), found) + 1) + "_one"))
            return false;
    }
    return game.ClickElement("StoreShop_OK") && game.WaitForWindow(GameDriver::kNoWindow);
}

} // namespace

TEST(WorkerSold, WithTheInputsTheyGoBackAndTheNextWorkerMakesTheOrder)
{
    for (const auto& [number, type] : {std::pair<uint16_t, uint8_t>{4, kJuicer}, {34, 66}}) {
        SCOPED_TRACE("level " + std::to_string(number));
        GameDriver game({.frameTime = kFrame, .drawEvery = 0});
        Level* level = StartLevel(game, number);
        ASSERT_NE(level, nullptr);
        auto* building = Find<EntityBuilding>(*level, type);
        auto* store = Find<EntityStorehouse>(*level);
        ASSERT_TRUE(building && store);
        game.PressKey(kMoneyKey, "m");
        Pers* worker = BuyWithHelper(game, *building);
        ASSERT_TRUE(worker && game.WaitUntil([&] { return worker->IsVisible() == 0 && !worker->IsBusy(); }, 800));
        const uint8_t first = uint8_t(GetBuildingInput(type, 0)), second = uint8_t(GetBuildingInput(type, 1));
        const uint8_t product = GetBuildingProduct(type);
        ASSERT_TRUE(StockInputs(game, *store, *building));
        const int32_t firsts = Stored(*store, first), seconds = Stored(*store, second);
        const uint32_t money = Money();

        ASSERT_TRUE(PressOn(game, *building, kOrdersPage, "BUILDING_TASK1"));
        ASSERT_TRUE(game.WaitUntil([&] { return worker->GetGoodsCode() == first; }, 600));
        ASSERT_EQ(SellHolding(game, *building), first);
        game.StepFor(1.0f);
        game.Screenshot("sale_inputs_back_" + std::to_string(number));
        EXPECT_EQ(Stored(*store, first), firsts);
        EXPECT_EQ(Stored(*store, second), seconds);
        EXPECT_EQ(Money(), money + building->GetWorkerRefund());
        ASSERT_TRUE(HireAndOrder(game, *building));
        ASSERT_TRUE(game.WaitUntil([&] { return Stored(*store, product) == 1; }, 1800)) << building->GetRunsLeft();
        game.StepFor(1.0f);
        game.Screenshot("sale_next_product_" + std::to_string(number));
        EXPECT_EQ(Stored(*store, first), firsts - 1);
        EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
        if (type != kJuicer)
            continue;

        // Sold with the juice he keeps while the storehouse is full: it is lost, the next boy works on.
        ASSERT_TRUE(StockInputs(game, *store, *building) && PressOn(game, *building, kOrdersPage, "BUILDING_TASK1"));
        ASSERT_TRUE(game.WaitUntil([&] { return building->GetWorkRamp() > 0.0f; }, 600));
        ASSERT_TRUE(FillStorehouse(game, *store));
        ASSERT_TRUE(game.WaitUntil([&] { return Playing(*worker).rfind("idle_p", 0) == 0; }, 1200));
        ASSERT_EQ(SellHolding(game, *building), product);
        EXPECT_EQ(worker->GetGoodsCode(), 0);
        ASSERT_TRUE(HireAndOrder(game, *building));
        EXPECT_TRUE(game.WaitUntil([&] { return Stored(*store, product) == 2; }, 1200)) << building->GetRunsLeft();
    }
}
