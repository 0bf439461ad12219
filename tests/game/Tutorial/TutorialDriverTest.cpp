// End to end on the shipped content: level 1 played for the first time with the tips on, the test crew
// working the garden and the game's own customers. The tips show and move on as the player clicks them
// away, clicks the bed, orders two carrots through the panel, opens the storehouse too early and closes it
// empty, is sent back once a carrot is stored, opens the storehouse, reads its lesson and cancels, is sent
// back again, then puts one of the two carrots on the shop's shelves; the first customer comes in and is
// served. The welcome, the customer's tip and the money's hold the level's clock until they are clicked
// (pictures tutorial_welcome, tutorial_bed, tutorial_order, tutorial_shelves, tutorial_store (after Cancel),
// tutorial_customer and tutorial_money under build/screenshots/).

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
#include "Pers/PersManager.h"
#include "Pers/PersThiefManager.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"
#include "GUI/MapShopGui.h"
#include "Game/GameInfo.h"
#include "Gui/GuiContainer.h"
#include "Map.h"
#include "PlayByClicks.h"
#include "TestCrew.h"
#include "TipFollower.h"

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
    TestCrew crew(0.5f, TestCrew::kRealCustomers);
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

    // A carrot ordered through the garden's page, and a second one: the tip about the storehouse waits for
    // the carrots.
    ASSERT_TRUE(game.ClickElement("GARDEN_TASK1"));
    game.Step(3);
    EXPECT_EQ(manager.GetLocalIndex(), 3);
    ASSERT_TRUE(game.ClickElement("GARDEN_TASK1"));
    game.Step(3);
    EXPECT_FALSE(manager.IsEventPending());
    game.StepFor(0.5f);
    EXPECT_EQ(hints.GetCurrentName(), "");

    // A curious player opens the storehouse while the carrots still grow: it is empty, no lesson shows in
    // it, and closed again it leaves the storehouse's tip waiting for the carrot.
    EntityManager& entities = *Level::GetSingletonPtr()->GetEntityManager();
    auto* store = dynamic_cast<EntityStorehouse*>(entities.GetByType(EntityStorehouse::kType));
    auto* shop = dynamic_cast<EntityShop*>(entities.GetByType(EntityShop::kType));
    ASSERT_TRUE(store && shop);
    ASSERT_TRUE(store->GetCells().IsEmpty());
    const Corvane::Vector2 flag = Middle(store->GetFlagRect());
    game.Click(flag.x, flag.y);
    ASSERT_TRUE(game.WaitForWindow(0));
    game.StepFor(1.0f);
    EXPECT_EQ(hints.GetCurrentName(), "");
    ASSERT_TRUE(game.ClickElement("StoreShop_Cancel"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.Step(2);
    EXPECT_EQ(manager.GetGroupIndex(), 0);
    EXPECT_EQ(manager.GetLocalIndex(), 3);

    // The gardener grows the carrot and stores it: the storehouse's tip shows.
    ASSERT_TRUE(game.WaitUntil([&] { return store->GetCells().CountGoods()[Plant::kCarrot] == 1; }, 2000));
    game.Step(1);
    EXPECT_TRUE(manager.IsEventPending());
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Store"; }, 100));

    // The storehouse's flag opens its window, where the lesson about the shelves takes over; until its tip
    // is clicked away the window's rows and OK wait.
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

    // Cancel leaves the carrot stored and the shelves empty: back on the field the storehouse's tip shows
    // again. Opened again, the window has no lesson left.
    ASSERT_TRUE(game.ClickElement("StoreShop_Cancel"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Store"; }, 400)) << "20 s after Cancel";
    ASSERT_TRUE(game.WaitUntil([&] { return store->GetCells().CountGoods()[Plant::kCarrot] == 2; }, 2000));
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("tutorial_store").empty());
    EXPECT_GT(Paper(game, *hints.GetByName("Edu1Store")), 2000);
    game.Click(flag.x, flag.y);
    ASSERT_TRUE(game.WaitForWindow(0));
    game.StepFor(1.0f);
    EXPECT_EQ(hints.GetCurrentName(), "");

    // One carrot goes onto the shelves, the other stays stored; back on the field the storehouse's tip,
    // done, does not come back, and the customer's tip is next.
    const uint32_t money = task.GetMoney();
    const LevelTaskInfo::Obj* carrots = task.GetGoal(0);
    ASSERT_TRUE(carrots && carrots->type == Plant::kCarrot);
    const uint32_t wanted = carrots->remaining;
    ASSERT_TRUE(game.ClickElement("1_one"));
    game.Step(2);
    EXPECT_EQ(window->CountPending(StoreHouseGUI::kSalePage), 1u);
    ASSERT_TRUE(game.ClickElement("StoreShop_OK"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.Step(2);
    EXPECT_EQ(shop->GetCells().CountGoods()[Plant::kCarrot], 1);
    EXPECT_EQ(manager.GetGroupIndex(), 0);
    EXPECT_EQ(manager.GetLocalIndex(), 4);
    EXPECT_EQ(store->GetCells().CountGoods()[Plant::kCarrot], 1);
    EXPECT_FALSE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Store"; }, 40));

    // The shelves stocked, a customer comes in, and the customer's tip holds the game while he is shown.
    PersManager& characters = *Level::GetSingletonPtr()->GetPersManager();
    ASSERT_TRUE(game.WaitUntil([&] { return characters.GetBuyersIn() > 0; }, 300));
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Customer"; }, 100));
    EXPECT_TRUE(Education::IsTimeLocked());
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("tutorial_customer").empty());
    EXPECT_GT(Paper(game, *hints.GetByName("Edu1Customer")), 2000);
    const Corvane::Vector2 customer = Middle(hints.GetByName("Edu1Customer")->GetClickRect());
    game.Click(customer.x, customer.y);
    game.Step(2);
    EXPECT_EQ(manager.GetLocalIndex(), 5);
    EXPECT_FALSE(Education::IsTimeLocked());

    // Three seconds on, the money's tip, the last of the lesson; clicked away, the lesson is over.
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Money"; }, 150));
    EXPECT_TRUE(Education::IsTimeLocked());
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("tutorial_money").empty());
    const Corvane::Vector2 coins = Middle(hints.GetByName("Edu1Money")->GetClickRect());
    game.Click(coins.x, coins.y);
    game.Step(2);
    EXPECT_TRUE(manager.GetEducation()->GetGroups().at(0).IsFinished());
    EXPECT_FALSE(Education::IsTimeLocked());
    EXPECT_EQ(hints.GetCurrentName(), "");

    // The customer walks to the counter and is served the carrot.
    ASSERT_TRUE(game.WaitUntil([&] { return carrots->remaining < wanted; }, 1500));
    EXPECT_EQ(carrots->remaining, wanted - 1);
    EXPECT_EQ(task.GetMoney(), money + 60);
    EXPECT_EQ(shop->GetCells().CountGoods()[Plant::kCarrot], 0);
    EXPECT_FALSE(manager.IsEventPending());
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

// Level 3 for the first time (two levels won, the rope bought in the map's shop), tips on: the thief's tip shows when he hides in the bushes and is clicked
// away. Restarted from the game menu, the level starts a fresh tutorial: when the thief hides again, his
// tip shows again (picture tutorial_thief_restarted).
TEST(TutorialPlayed, TheThiefsTipComesBackWhenTheLevelIsRestarted)
{
    GameDriver::Options options;
    options.frameTime = 0.1f;
    options.tips = true;
    GameDriver game(options);
    ASSERT_TRUE(game.StartToMap());
    GameInfo& progress = *GameInfo::GetSingletonPtr();
    progress.SetReachedLevel(2);
    progress.SetMoney(1000);
    Map& map = *dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
    map.Init();
    game.Step(2);
    // The map shop's own tip answered, the rope bought.
    TipFollower tips(game);
    const Corvane::Vector2 plate = Middle(Map::GetLevelPlate(3));
    game.Click(plate.x, plate.y);
    ASSERT_TRUE(game.WaitUntil([&] { return tips.ShownTip() == "_shopEdu_1"; }, 60));
    ASSERT_TRUE(tips.Act());
    ASSERT_TRUE(game.WaitUntil([&] { return !map.GetShop()->GetGui()->IsDisabled(); }, 30));
    ASSERT_TRUE(game.ClickElement("button20"));
    game.StepFor(0.3f);
    ASSERT_TRUE(game.ClickElement("MAP_SHOP_OK"));
    ASSERT_TRUE(game.WaitUntil([&] { return !map.GetShop()->IsEnabled(); }, 30));
    ASSERT_TRUE(game.StartLevelFromMap(3));
    ASSERT_EQ(game.GetMain()->GetEducationManager()->GetScript(), "Education3.lua");
    HintManager& hints = *game.GetMain()->GetHintManager();
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu3Thief"; }, 1500));
    game.StepFor(0.5f);
    const Corvane::Vector2 note = Middle(hints.GetByName("Edu3Thief")->GetClickRect());
    game.Click(note.x, note.y);
    game.Step(2);
    EXPECT_NE(hints.GetCurrentName(), "Edu3Thief");

    ASSERT_TRUE(PlayByClicks::RestartLevel(game));
    ASSERT_EQ(game.GetMain()->GetEducationManager()->GetScript(), "Education3.lua");
    bool hidden = false;
    const bool tipped = game.WaitUntil([&] {
        const PersThiefManager* thieves = Level::GetSingletonPtr()->GetPersManager()->GetThiefManager();
        hidden = hidden || (thieves && thieves->IsThiefInBush());
        return hints.GetCurrentName() == "Edu3Thief";
    }, 1500);
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("tutorial_thief_restarted").empty());
    EXPECT_TRUE(hidden);
    ASSERT_TRUE(tipped) << "no thief's tip after the restart, at " << LevelTaskInfo::GetSingletonPtr()->GetTime() << " s";
    // Clicked away as the first time: the lesson ends and the level's clock runs on.
    const Corvane::Vector2 again = Middle(hints.GetByName("Edu3Thief")->GetClickRect());
    game.Click(again.x, again.y);
    game.Step(2);
    EXPECT_NE(hints.GetCurrentName(), "Edu3Thief");
    EXPECT_FALSE(Education::IsTimeLocked());
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
