// End to end on the shipped content, level 1: a carrot in the storehouse goes onto the shop's shelves
// through the storehouse window by clicks, and a customer of the test crew wanting a carrot is served at
// the counter by the heroine (pictures build/screenshots/shop_sale_page.png, shop_buy_page.png and
// shop_heroine_carrying.png).

#include <gtest/gtest.h>

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Pers/PersAnimatedManager.h"
#include "TestCrew.h"

TEST(ShopPlayed, ACarrotMovedByClicksIsSoldToACustomer)
{
    TestCrew crew;
    GameDriver game;
    ASSERT_TRUE(game.StartFirstLevel());
    Level* level = Level::GetSingletonPtr();
    ASSERT_NE(level, nullptr);
    EntityManager& entities = *level->GetEntityManager();
    auto* store = dynamic_cast<EntityStorehouse*>(entities.GetByType(EntityStorehouse::kType));
    auto* shop = dynamic_cast<EntityShop*>(entities.GetByType(EntityShop::kType));
    ASSERT_TRUE(store && shop);
    LevelTaskInfo& task = *level->GetTaskInfo();
    ASSERT_TRUE(store->GetCells().PutItem('T'));
    ASSERT_TRUE(store->GetCells().PutItem('U'));
    game.StepFor(0.3f);

    const Corvane::Rect& flag = store->GetFlagRect();
    game.Click((flag.left + flag.right) / 2.0f, (flag.top + flag.bottom) / 2.0f);
    ASSERT_TRUE(game.WaitForWindow(0));
    auto* window = dynamic_cast<StoreHouseGUI*>(GameDialog::FindGameWindow(0));
    ASSERT_NE(window, nullptr);
    game.StepFor(0.6f);
    ASSERT_TRUE(game.ClickElement("1_one"));
    game.Step(2);
    ASSERT_FALSE(game.Screenshot("shop_sale_page").empty());
    // The picture shows the carrot pending on the left shelf and the tomato's row beside its coin.
    const Corvane::Rect cell = window->CellArea(StoreHouseGUI::kSalePage, 0);
    EXPECT_GT(game.CountPixels(cell, [](uint32_t p) { return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 180 && (p & 0xFF) < 120; }), 20);
    EXPECT_EQ(window->CountPending(StoreHouseGUI::kSalePage), 1u);
    ASSERT_TRUE(game.ClickElement("StoreShop_OK"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(shop->GetCells().CountGoods()['T'], 1);
    EXPECT_EQ(store->GetCells().CountGoods()['T'], 0);

    // Level 1 offers nothing to buy; with potatoes offered the buy page shows them.
    window->AddLevelGoods(86);
    task.SetMoney(1000);
    {
        game.Click((flag.left + flag.right) / 2.0f, (flag.top + flag.bottom) / 2.0f);
        ASSERT_TRUE(game.WaitForWindow(0));
        game.StepFor(0.6f);
        game.Click(700.0f, 50.0f);
        game.Step(2);
        ASSERT_TRUE(game.ClickElement("1_one"));
        game.Step(2);
        EXPECT_EQ(window->GetPage(), StoreHouseGUI::kBuyPage);
        ASSERT_FALSE(game.Screenshot("shop_buy_page").empty());
        ASSERT_TRUE(game.ClickElement("StoreShop_Cancel"));
        ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    }

    const uint32_t money = task.GetMoney();
    // Level 1 asks for carrots.
    const LevelTaskInfo::Obj* carrots = nullptr;
    for (uint16_t n = 0; n < task.GetGoalCount(); ++n)
        if (task.GetGoal(n)->type == 84)
            carrots = task.GetGoal(n);
    ASSERT_NE(carrots, nullptr);
    const uint32_t remaining = carrots->remaining;
    ASSERT_GT(remaining, 0u);
    FakeBuyer buyer(1, 'T');
    buyer.Reach(shop, 1);
    bool carrying = false;
    for (int frame = 0; frame < 2000 && buyer.GetFinished() == 0; ++frame) {
        buyer.Update(0.0f);
        game.Step(1);
        if (!carrying && shop->GetGoodsHeld() == 'T' && shop->GetHeroine()->GetName() == "left3") {
            game.StepFor(0.3f);
            ASSERT_FALSE(game.Screenshot("shop_heroine_carrying").empty());
            carrying = true;
        }
    }
    EXPECT_TRUE(carrying);
    ASSERT_EQ(buyer.GetFinished(), 1u);
    EXPECT_TRUE(game.WaitUntil([&] { return shop->IsSelling() == 0; }, 600));
    EXPECT_EQ(task.GetMoney(), money + 60);
    EXPECT_EQ(buyer.GetGoodsCode(), 'T');
    EXPECT_EQ(carrots->remaining, remaining - 1);
}
