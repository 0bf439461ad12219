// End to end on the shipped content: level 1 played for the first time with the tips on, the test crew
// working the garden. The tips show and move on as the player clicks them away, clicks the bed, orders a
// carrot through the panel, finds it stored, opens the storehouse and puts it on the shop's shelves; the
// welcome holds the level's clock until it is clicked. The customer's tip waits for a customer, and none
// comes in yet (pictures tutorial_welcome, tutorial_bed, tutorial_order, tutorial_store and
// tutorial_shelves under build/screenshots/).

#include <gtest/gtest.h>

#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/Plant.h"
#include "GUI/GameDialog.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/Education.h"
#include "Game/EducationManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Main.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"
#include "TestCrew.h"

namespace {

Corvane::Vector2 Middle(const Corvane::Rect& rect)
{
    return Corvane::Vector2((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f);
}

// The hint's frame drawn over the game: its paper colour fills much of its rectangle.
int Paper(GameDriver& game, const HintItem& hint)
{
    return game.CountPixels(hint.GetClickRect(), [](uint32_t p) { return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 190; });
}

} // namespace

TEST(TutorialPlayed, TheFirstLevelsTipsMoveOnAsThePlayerClicks)
{
    TestCrew crew(0.5f);
    GameDriver::Options options;
    options.frameTime = 0.05f;
    options.tips = true;
    GameDriver game(options);
    ASSERT_TRUE(game.StartFirstLevel());
    EducationManager& manager = *game.GetMain()->GetEducationManager();
    ASSERT_EQ(manager.GetScript(), "Education1.lua");
    HintManager& hints = *game.GetMain()->GetHintManager();
    LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();

    // The welcome shows after its second and holds the clock while it waits for its click.
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Welcome"; }, 100));
    EXPECT_EQ(manager.GetGroupIndex(), 0);
    EXPECT_EQ(manager.GetLocalIndex(), 0);
    game.StepFor(0.5f);
    const float stopped = task.GetTime();
    game.StepFor(0.5f);
    EXPECT_EQ(task.GetTime(), stopped);
    ASSERT_FALSE(game.Screenshot("tutorial_welcome").empty());
    const Corvane::Vector2 welcome = Middle(hints.GetByName("Edu1Welcome")->GetClickRect());
    game.Click(welcome.x, welcome.y);
    game.Step(2);
    EXPECT_EQ(manager.GetLocalIndex(), 1);
    EXPECT_FALSE(Education::IsTimeLocked());
    game.StepFor(0.5f);
    EXPECT_GT(task.GetTime(), stopped);

    // The bed's tip points at the garden; a click on the garden moves on to ordering a crop.
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Bed"; }, 100));
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("tutorial_bed").empty());
    auto* garden = dynamic_cast<EntityGarden*>(Level::GetSingletonPtr()->GetEntityManager()->GetByType(EntityGarden::kType));
    ASSERT_NE(garden, nullptr);
    const Corvane::Vector2 bed = Middle(garden->GetHitRect());
    game.Click(bed.x, bed.y - 30.0f);
    game.Step(2);
    EXPECT_EQ(manager.GetLocalIndex(), 2);
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Order"; }, 100));
    game.StepFor(0.3f);
    game.Screenshot("tutorial_order");

    // A carrot ordered through the garden's page: the tip about the storehouse waits for the carrot.
    ASSERT_TRUE(game.ClickElement("GARDEN_TASK1"));
    game.Step(3);
    EXPECT_EQ(manager.GetLocalIndex(), 3);
    EXPECT_FALSE(manager.IsEventPending());
    game.StepFor(0.5f);
    EXPECT_EQ(hints.GetCurrentName(), "");

    // The gardener grows the carrot and stores it: the storehouse's tip shows.
    EntityManager& entities = *Level::GetSingletonPtr()->GetEntityManager();
    auto* store = dynamic_cast<EntityStorehouse*>(entities.GetByType(EntityStorehouse::kType));
    auto* shop = dynamic_cast<EntityShop*>(entities.GetByType(EntityShop::kType));
    ASSERT_TRUE(store && shop);
    ASSERT_TRUE(game.WaitUntil([&] { return store->GetCells().CountGoods()[Plant::kCarrot] == 1; }, 2000));
    game.Step(1);
    EXPECT_TRUE(manager.IsEventPending());
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Store"; }, 100));
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("tutorial_store").empty());
    EXPECT_GT(Paper(game, *hints.GetByName("Edu1Store")), 2000);

    // The storehouse's flag opens its window, where the lesson about the shelves takes over; until its tip
    // is clicked away the window's rows and OK wait.
    const Corvane::Vector2 flag = Middle(store->GetFlagRect());
    game.Click(flag.x, flag.y);
    ASSERT_TRUE(game.WaitForWindow(0));
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Shelves"; }, 100));
    EXPECT_EQ(manager.GetGroupIndex(), 1);
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("tutorial_shelves").empty());
    EXPECT_GT(Paper(game, *hints.GetByName("Edu1Shelves")), 2000);
    auto* window = GameDialog::GetGameWindow<StoreHouseGUI>(0);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.ClickElement("1_one"));
    EXPECT_EQ(window->CountPending(StoreHouseGUI::kSalePage), 0u);
    const Corvane::Vector2 shelves = Middle(hints.GetByName("Edu1Shelves")->GetClickRect());
    game.Click(shelves.x, shelves.y);
    game.Step(2);
    EXPECT_FALSE(manager.IsEventPending());
    EXPECT_EQ(hints.GetCurrentName(), "");

    // The carrot goes onto the shelves; back on the field the customer's tip is next and waits for one.
    ASSERT_TRUE(game.ClickElement("1_one"));
    game.Step(2);
    EXPECT_EQ(window->CountPending(StoreHouseGUI::kSalePage), 1u);
    ASSERT_TRUE(game.ClickElement("StoreShop_OK"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.Step(2);
    EXPECT_EQ(shop->GetCells().CountGoods()[Plant::kCarrot], 1);
    EXPECT_EQ(manager.GetGroupIndex(), 0);
    EXPECT_EQ(manager.GetLocalIndex(), 4);
    game.StepFor(2.0f);
    EXPECT_FALSE(manager.IsEventPending());
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
