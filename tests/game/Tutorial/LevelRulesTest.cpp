// The lessons of levels 1, 2, 3, 4, 8 and 21 on the shipped levels and tutorials: each tip moves on, falls
// back or is armed on what the player does with the real entities and customers, and not before. The thief,
// who cannot answer yet, answers through the tutorial's own question.

#include <gtest/gtest.h>

#include "../Level/LevelFixture.h"
#include "../PersRun/WalkWorld.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityShop.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/Education.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"
#include "WindowManager.h"

using namespace LevelFixture;

namespace {

class ProbedTutorial : public Education {
public:
    using Education::Education;
    bool thiefInBush = false;

protected:
    bool ThiefInBush() const override { return thiefInBush; }
};

// The characters' looks are cached before the level and dropped after it.
class LevelRules : private WalkTest::SetCaches, public World {
protected:
    // The shipped level and its tutorial, both fresh.
    ProbedTutorial& Play(uint16_t number)
    {
        level = std::make_unique<Level>();
        EXPECT_TRUE(level->LoadLevel(number));
        level->InitLevel();
        return Restart(number);
    }
    ProbedTutorial& Restart(uint16_t number)
    {
        tutorial = std::make_unique<ProbedTutorial>("Education" + std::to_string(number) + ".lua");
        tutorial->Load();
        return *tutorial;
    }
    // One frame of the tutorial and the hints; the current tip after it.
    int32_t Step(float dt = 0.1f)
    {
        Input(5, 5, false);
        tutorial->Update(dt);
        main.GetHintManager()->Update(dt);
        return tutorial->GetLocalIndex();
    }
    Entity& Get(uint8_t type)
    {
        Entity* entity = level->GetEntityManager()->GetByType(type);
        EXPECT_NE(entity, nullptr) << "type " << int(type);
        return *entity;
    }
    // A click on the entity as the level hands it over: the button newly down over the part of it that
    // the hover state names.
    void Press(Entity& entity, int32_t hover = 0)
    {
        Input(5, 5, true);
        entity.SetSecondField(hover);
        entity.OnClick();
    }
    // A tip that asks for a click on the entity: clicked it moves on; unclicked before the next tip is
    // done, it comes back.
    void ClickMovesOn(Entity& entity, int32_t tip)
    {
        EXPECT_EQ(Step(), tip);
        Press(entity);
        EXPECT_EQ(Step(), tip + 1);
        entity.ResetClick();
        EXPECT_EQ(Step(), tip);
        Press(entity);
        EXPECT_EQ(Step(), tip + 1);
    }
    bool Finished(int32_t group) const { return tutorial->GetGroups().at(group).IsFinished(); }
    std::string Showing() { return main.GetHintManager()->GetCurrentName(); }

    std::unique_ptr<ProbedTutorial> tutorial;
};

} // namespace

TEST_F(LevelRules, LevelTwoLeadsFromTheBedForSaleToTheWell)
{
    Play(2);
    auto& bed = dynamic_cast<EntityGarden&>(Get(EntityGarden::kType));
    Entity& well = Get(14);
    ASSERT_TRUE(bed.IsForSale());
    Task().SetMoney(200);

    // Tips 0 and 1: the bed for sale clicked, then bought.
    ClickMovesOn(bed, 0);
    ASSERT_TRUE(bed.PressButton("TABGARDEN_BUY"));
    ASSERT_FALSE(bed.IsForSale());
    bed.ResetClick();
    // Tips 2 and 3: the bought bed clicked, then a crop ordered.
    ClickMovesOn(bed, 2);
    // Ordered without the money to go on: the tips about earning it, until 5 coins are there.
    Task().SetMoney(3);
    ASSERT_TRUE(bed.AddTask(0));
    EXPECT_EQ(Step(), 4);
    EXPECT_EQ(Step(), 4);
    Task().SetMoney(5);
    EXPECT_EQ(Step(), 6);

    // Tip 6 waits for the gardener at work, tip 7 for the bed's panel closed.
    ASSERT_NE(bed.GetPers(), nullptr);
    bed.GetPers()->SetActive(false);
    EXPECT_EQ(Step(), 6);
    bed.GetPers()->SetActive(true);
    EXPECT_EQ(Step(), 7);
    EXPECT_EQ(Step(), 7);
    bed.ResetClick();
    EXPECT_EQ(Step(), 8);

    // Tips 8 to 10 need 15 coins: below, the tip stays at 8 and hides. Tip 8 shows once the well's pails
    // are used up.
    while (well.GetCount() > 0)
        well.CancelTask(0, false);
    EXPECT_FALSE(tutorial->IsCurrentEventTimed());
    EXPECT_EQ(Step(), 8);
    EXPECT_EQ(Showing(), "");
    Task().SetMoney(15);
    EXPECT_EQ(Step(), 8);
    EXPECT_TRUE(tutorial->IsCurrentEventTimed());
    Press(well);
    EXPECT_EQ(Step(), 9);
    EXPECT_EQ(Step(), 10);
    Task().SetMoney(14);
    EXPECT_EQ(Step(), 8);
    Task().SetMoney(40);
    EXPECT_EQ(Step(), 9);
    EXPECT_EQ(Step(), 10);
    // Tip 10 ends the lesson when the well's orders grow, not while they stand still.
    EXPECT_EQ(Step(), 10);
    EXPECT_FALSE(Finished(0));
    ASSERT_TRUE(well.AddTask(0));
    Step();
    EXPECT_TRUE(Finished(0));
    EXPECT_EQ(tutorial->GetLocalIndex(), 10);

    // With an order placed and the money there, tip 3 moves on past the tips about earning at once.
    Restart(2);
    Task().SetMoney(200);
    Press(bed);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(Step(), 6);
}

TEST_F(LevelRules, LevelThreeTeachesTheRopeAboveItsPriceAndTheThiefFirst)
{
    Play(3);
    auto& rope = dynamic_cast<EntityRope&>(Get(EntityRope::kType));
    ASSERT_EQ(rope.GetTables().size(), 1u);

    // The thief's lesson comes first while a thief hides, and holds the game still.
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(tutorial->GetGroupIndex(), 0);
    tutorial->thiefInBush = true;
    Step();
    EXPECT_EQ(tutorial->GetGroupIndex(), 1);
    EXPECT_TRUE(tutorial->IsCurrentEventTimed());
    EXPECT_TRUE(Education::IsTimeLocked());
    tutorial->NextTip();
    EXPECT_FALSE(Education::IsTimeLocked());
    Step();
    EXPECT_EQ(tutorial->GetGroupIndex(), 0);

    // The rope's lesson, from its start.
    Restart(3);
    // Below the rope's price the tip hides and nothing moves on; the hint of an object under the pointer
    // still shows.
    Task().SetMoney(100);
    for (int i = 0; i < 15; ++i)
        Step();
    Press(rope, 1);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(Showing(), "");
    for (int i = 0; i < 20; ++i) {
        main.GetHintManager()->ShowHint("Edu3Thief", Corvane::Vector2(300, 300), HintManager::kPriorityNormal);
        Step();
    }
    EXPECT_EQ(Showing(), "Edu3Thief");
    // With the money, the rope's signboard clicked moves on; a click elsewhere goes back.
    Task().SetMoney(1000);
    EXPECT_EQ(Step(), 1);
    rope.ResetClick();
    EXPECT_EQ(Step(), 0);
    Press(rope, 1);
    EXPECT_EQ(Step(), 1);
    ASSERT_TRUE(rope.PressButton("TABROPE_BUY"));
    Step();
    EXPECT_TRUE(Finished(0));

    // A rope bought already skips the buying tip.
    Restart(3);
    Step();
    EXPECT_TRUE(Finished(0));
}

TEST_F(LevelRules, LevelFourTeachesTheJuicer)
{
    Play(4);
    auto& juicer = dynamic_cast<EntityBuilding&>(Get(30));
    ASSERT_TRUE(juicer.IsForSale());
    Task().SetMoney(450);

    ClickMovesOn(juicer, 0);
    ASSERT_TRUE(juicer.PressButton("TABBUILDING_BUY"));
    ASSERT_FALSE(juicer.IsForSale());
    EXPECT_EQ(Step(), 2);
    // Tip 2 shows while the bought juicer's panel is open and the juice is affordable.
    EXPECT_FALSE(tutorial->IsCurrentEventTimed());
    Task().SetMoney(69);
    EXPECT_EQ(Step(), 2);
    EXPECT_FALSE(tutorial->IsCurrentEventTimed());
    Task().SetMoney(70);
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(tutorial->IsCurrentEventTimed());
    EXPECT_EQ(Step(2.0f), 2);
    EXPECT_EQ(Showing(), "Edu4Order");
    juicer.ResetClick();
    Step();
    EXPECT_EQ(Showing(), "");
    ASSERT_TRUE(juicer.AddTask(0));
    Step();
    EXPECT_TRUE(Finished(0));
}

TEST_F(LevelRules, LevelEightPointsAtTheSleeperPausingOnHisWay)
{
    Play(8);
    PersManager& characters = *level->GetPersManager();
    PersRunBuyer* sleeper = nullptr;
    PersRunBuyer* peasant = nullptr;
    for (const auto& [key, pers] : characters.GetBuyers()) {
        auto* customer = dynamic_cast<PersRunBuyer*>(pers);
        ASSERT_NE(customer, nullptr);
        if (!sleeper && customer->GetTargetCode() == PersRunBuyer::kSleeper)
            sleeper = customer;
        if (!peasant && customer->GetTargetCode() == 139)
            peasant = customer;
    }
    ASSERT_TRUE(sleeper && peasant);
    // Their looks, as the level's loading gives them.
    sleeper->Load();
    peasant->Load();
    ASSERT_TRUE(sleeper->GetPersAnimated() && peasant->GetPersAnimated());
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_FALSE(tutorial->IsCurrentEventTimed());

    // Only a sleeper in play pausing counts: not one off the field, not another kind pausing, not the
    // sleeper walking on.
    sleeper->SetIJ(9, 18);
    sleeper->SetAnimation("walk_idle", Pers::kKeepDirection);
    Step();
    EXPECT_FALSE(tutorial->IsCurrentEventTimed());
    peasant->SetActive(true);
    peasant->SetIJ(5, 18);
    peasant->SetAnimation("walk_idle", Pers::kKeepDirection);
    sleeper->SetActive(true);
    sleeper->SetAnimation("walk", Pers::kKeepDirection);
    Step();
    EXPECT_FALSE(tutorial->IsCurrentEventTimed());

    sleeper->SetAnimation("walk_idle", Pers::kKeepDirection);
    Step();
    ASSERT_TRUE(tutorial->IsCurrentEventTimed());
    EXPECT_EQ(tutorial->GetCurrentEvent()->hintPos.x, sleeper->GetPosition().x);
    EXPECT_EQ(tutorial->GetCurrentEvent()->hintPos.y, sleeper->GetPosition().y - 50.0f);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(Showing(), "Edu8Buyer");
}

// Level 1's last tips on the shipped level: the customer's once one is let in, the money's three seconds
// after it is clicked away; both hold the game still.
TEST_F(LevelRules, LevelOneWaitsForTheFirstCustomerThenShowsTheMoney)
{
    Play(1);
    PersManager& characters = *level->GetPersManager();
    for (int tip = 0; tip < 4; ++tip)
        tutorial->NextTip();
    ASSERT_EQ(tutorial->GetLocalIndex(), 4);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Step(), 4);
    EXPECT_FALSE(tutorial->IsCurrentEventTimed());

    // A customer let in through the manager, as its timer lets one in once the shop has goods.
    auto* shop = dynamic_cast<EntityShop*>(&Get(EntityShop::kType));
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->GetCells().PutItem('T'));
    ASSERT_EQ(characters.GetBuyersIn(), 0);
    for (int k = 0; k < 60 && characters.GetBuyersIn() == 0; ++k)
        characters.Update(0.1f);
    ASSERT_EQ(characters.GetBuyersIn(), 1);
    Step();
    EXPECT_TRUE(Education::IsTimeLocked());
    Step(1.5f);
    EXPECT_EQ(Showing(), "Edu1Customer");
    // The customer's tip points at him; the money's is a note with no arrow.
    EXPECT_TRUE(main.GetHintManager()->GetByName("Edu1Customer")->HasArrow());
    EXPECT_FALSE(main.GetHintManager()->GetByName("Edu1Money")->HasArrow());
    tutorial->NextTip();
    Education::SetLocks(false);

    // The money tip counts three seconds, then shows locked.
    EXPECT_EQ(Step(1.0f), 5);
    EXPECT_FALSE(Education::IsTimeLocked());
    Step(1.0f);
    EXPECT_FALSE(Education::IsTimeLocked());
    Step(1.1f);
    Step(0.1f);
    EXPECT_TRUE(Education::IsTimeLocked());
    Step(1.5f);
    EXPECT_EQ(Showing(), "Edu1Money");
    tutorial->NextTip();
    EXPECT_TRUE(Finished(0));
    EXPECT_FALSE(Education::IsTimeLocked());
}

TEST_F(LevelRules, LevelTwentyOneTurnsToTheBuyPageInTheStorehouse)
{
    Play(21);
    // On the field the first lesson runs on its own time.
    Step(1.0f);
    EXPECT_EQ(tutorial->GetGroupIndex(), 0);
    EXPECT_TRUE(tutorial->IsCurrentEventTimed());
    Step(1.5f);
    Step(1.5f);
    EXPECT_EQ(Showing(), "Edu21Market");

    // The storehouse window closes the first lesson and shows the page tip until the buy page is open.
    auto* window = dynamic_cast<StoreHouseGUI*>(main.GetWindowManager()->GetWindow(0));
    ASSERT_NE(window, nullptr);
    main.ShowWindow(0);
    ASSERT_EQ(main.GetCurrentWindow(), 0);
    Step();
    EXPECT_TRUE(Finished(0));
    EXPECT_EQ(tutorial->GetGroupIndex(), 1);
    EXPECT_TRUE(tutorial->IsCurrentEventTimed());
    Step(1.5f);
    Step(1.5f);
    EXPECT_EQ(Showing(), "Edu21Page");
    EXPECT_FALSE(Finished(1));
    window->SetPage(StoreHouseGUI::kBuyPage);
    Step();
    EXPECT_TRUE(Finished(1));
    EXPECT_EQ(Showing(), "");
    main.ShowWindow(WindowManager::kNoWindow);
}
