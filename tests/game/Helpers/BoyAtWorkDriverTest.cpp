// End to end on level 4 with the game's own juicer boy, bought and ordered by clicks, money and goods by
// the cheat keys: idle at his door he plays his idle poses; a click on the juicer marks him; with the
// storehouse full he keeps the juice in his complaint pose until a cell is freed through the storehouse
// window, then stores it and makes the next paid order; with no carrot in store his bubble shows the carrot
// he waits for. Pictures under build/screenshots: boy_idle, boy_selected, boy_full_store, boy_waits_for_carrot.

#include <gtest/gtest.h>

#include "Game/GoodsCodes.h"
#include "Pers/PersRunBoy.h"
#include "Render/AnimatedSprite.h"
#include "SustainedPlay.h"

using namespace PlayByClicks;
using namespace SustainedPlay;

namespace {

constexpr float kFrame = 0.05f;
constexpr uint8_t kTomato = 85;

// The selection mark's pale ring under a character's feet.
bool MarkPixel(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 200 && c.g > 140 && c.g < 215 && c.b < 90;
}

} // namespace

TEST(BoyAtWork, WithNoCarrotInStoreHisBubbleShowsTheCarrotHeWaitsFor)
{
    GameDriver game({.frameTime = kFrame, .drawEvery = 0});
    const JuicerLevel four = StartJuicerLevel(game);
    ASSERT_TRUE(four.juicer && four.store);
    EntityBuilding* juicer = four.juicer;
    game.PressKey(kMoneyKey, "m");
    Pers* boy = BuyWithHelper(game, *juicer);
    ASSERT_TRUE(boy && dynamic_cast<PersRunBoy*>(boy));
    ASSERT_TRUE(game.WaitUntil([&] { return boy->IsVisible() == 0 && !boy->IsBusy(); }, 800));
    const uint8_t carrot = uint8_t(GetBuildingInput(kJuicer, 0));
    ASSERT_EQ(Stored(*four.store, carrot), 0);

    // A juice ordered with the storehouse empty: he waits at his door, thinking of the carrot.
    ASSERT_TRUE(Press(game, *juicer, kOrdersPage, "BUILDING_TASK1"));
    ASSERT_TRUE(game.WaitUntil([&] {
        return boy->GetFrameIndexDream() == juicer->GetKind()->dream && !boy->IsBubbleHidden();
    }, 400)) << boy->GetFrameIndexDream();
    game.StepFor(0.5f);
    ASSERT_EQ(boy->GetFrameIndexDream(), juicer->GetKind()->dream);
    ASSERT_TRUE(boy->GetDreamSprite());
    EXPECT_EQ(boy->GetDreamSprite()->GetName(), "chars/dream.png");
    ASSERT_FALSE(game.Screenshot("boy_waits_for_carrot").empty());

    // Inside the bubble the carrot's own icon, not the juice he makes nor another bottle.
    const Corvane::Vector2 icon = boy->GetBubblePosition() + Corvane::Vector2(26.0f, 7.0f);
    const float carrotShown = GoodsShown(game, carrot, icon);
    const float juiceShown = GoodsShown(game, GetBuildingProduct(kJuicer), icon);
    const float ketchupShown = GoodsShown(game, GetBuildingProduct(34), icon);
    std::printf("bubble at (%.0f, %.0f): carrot %.2f, juice %.2f, ketchup %.2f\n", boy->GetBubblePosition().x,
                boy->GetBubblePosition().y, carrotShown, juiceShown, ketchupShown);
    EXPECT_GT(carrotShown, 0.8f);
    EXPECT_LT(juiceShown, 0.5f);
    EXPECT_LT(ketchupShown, 0.5f);

    // A carrot in store, and he goes for it: the bubble goes.
    game.PressKey(kGoodsKey, "d");
    ASSERT_TRUE(game.WaitUntil([&] { return boy->GetGoodsCode() == carrot; }, 400));
    EXPECT_EQ(boy->GetFrameIndexDream(), -1);
    EXPECT_EQ(game.Asserts().Count(), 0u);
}

TEST(BoyAtWork, HeIdlesIsMarkedByHisBuildingAndKeepsHisJuiceUntilTheStorehouseHasRoom)
{
    // Only the pictures the test takes are drawn.
    GameDriver game({.frameTime = kFrame, .drawEvery = 0});
    const JuicerLevel four = StartJuicerLevel(game);
    ASSERT_TRUE(four.juicer && four.store);
    EntityBuilding* juicer = four.juicer;
    EntityStorehouse* store = four.store;
    LevelTaskInfo& task = *four.level->GetTaskInfo();
    game.PressKey(kMoneyKey, "m");
    ASSERT_GE(task.GetMoney(), 10000u);
    Pers* boy = BuyWithHelper(game, *juicer);
    ASSERT_TRUE(boy && dynamic_cast<PersRunBoy*>(boy));
    ASSERT_TRUE(game.WaitUntil([&] { return boy->IsVisible() == 0 && !boy->IsBusy(); }, 800));

    // Nothing ordered: 30 seconds at his door, a third of them at least in his idle poses.
    {
        bool pictured = false;
        const IdleClock clock = WatchIdle(game, *boy, 30.0f, kFrame, "boy_idle", &pictured);
        EXPECT_GE(clock.idle, clock.total / 3.0f);
        EXPECT_TRUE(pictured);
    }

    // A click on the juicer marks its boy; a click on the empty field takes the mark away.
    {
        game.ClickMiddle(juicer->GetHitRect());
        game.Step(2);
        EXPECT_GT(boy->GetClick(), -1);
        game.Capture();
        const Corvane::Vector2 feet = boy->RootPosition();
        const Corvane::Rect ring(feet.x - 40.0f, feet.y - 25.0f, feet.x + 40.0f, feet.y + 25.0f);
        const int marked = game.CountPixels(ring, MarkPixel);
        game.Screenshot("boy_selected");
        game.Click(850.0f, 600.0f);
        game.Step(2);
        EXPECT_EQ(boy->GetClick(), -1);
        game.Capture();
        const int unmarked = game.CountPixels(ring, MarkPixel);
        std::printf("mark pixels: %d selected, %d not\n", marked, unmarked);
        EXPECT_GT(marked, unmarked + 40);
    }

    // A juice made while the storehouse fills to its last cell.
    const uint8_t carrot = uint8_t(GetBuildingInput(kJuicer, 0)), juice = GetBuildingProduct(kJuicer);
    game.PressKey(kGoodsKey, "d");
    ASSERT_TRUE(Press(game, *juicer, kOrdersPage, "BUILDING_TASK1"));
    ASSERT_TRUE(game.WaitUntil([&] { return boy->GetGoodsCode() == carrot; }, 400));
    // Filled once the run has started: the carrot's cell is free again by then.
    ASSERT_TRUE(game.WaitUntil([&] { return juicer->GetWorkRamp() > 0.0f; }, 400));
    ASSERT_TRUE(FillStorehouse(game, *store));
    ASSERT_TRUE(game.WaitUntil([&] { return boy->GetGoodsCode() == juice; }, 1200));
    // He finds no room, goes back to his door and keeps the juice in his complaint pose.
    ASSERT_TRUE(game.WaitUntil([&] { return Playing(*boy).rfind("idle_p", 0) == 0; }, 600)) << Playing(*boy);
    EXPECT_EQ(boy->GetFrameIndexDream(), 7);
    EXPECT_EQ(boy->GetGoodsCode(), juice);
    game.Screenshot("boy_full_store");
    // The next juice is paid for; it waits while his hands are full.
    const uint32_t paid = task.GetMoney();
    ASSERT_TRUE(Press(game, *juicer, kOrdersPage, "BUILDING_TASK1"));
    game.Step(2);
    ASSERT_LT(task.GetMoney(), paid);
    game.StepFor(10.0f);
    EXPECT_EQ(boy->GetGoodsCode(), juice);
    EXPECT_EQ(juicer->GetCount(), 1u);
    EXPECT_EQ(Stored(*store, juice), 0);

    // A tomato's cell freed through the window (the carrot stays for the next order): within 15 seconds
    // the juice is stored and the next order fetched.
    ASSERT_TRUE(FreeACell(game, *store, kTomato));
    float waited = 0.0f;
    ASSERT_TRUE(game.WaitUntil([&] {
        waited += kFrame;
        return Stored(*store, juice) == 1 && juicer->GetCount() == 0;
    }, int(15.0f / kFrame))) << waited;
    std::printf("the juice stored and the next order fetched %.2f s after the cell was freed\n", waited);
    // ... and made: a second juice lands in the cell its carrot left.
    ASSERT_TRUE(game.WaitUntil([&] { return Stored(*store, juice) == 2; }, 1200));
    EXPECT_EQ(boy->GetGoodsCode(), 0);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
