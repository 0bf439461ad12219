// The production buildings in a level: their panel buttons and what each costs, the worker's fetching and
// sale, the runs and their timing, the upgrade effect's place, and the record.

#include "../Level/LevelFixture.h"

#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Game/GameTables.h"
#include "Game/GoodsCodes.h"
#include "Gui/GuiButton.h"
#include "Render/AnimatedSprite.h"
#include "Gui/GuiContainer.h"
#include "Sound/Sound.h"
#include "TestCrew.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using namespace LevelFixture;

namespace {

constexpr uint8_t kJuicer = 30;
constexpr uint8_t kRoaster = 38;
constexpr uint8_t kMill = 26;

// A juicer with its boy at work (building cell (14, 8), served from (11, 8)), a roaster with its fairy
// not bought (cell (7, 8)), a mill for sale (cell (7, 12)) and the storehouse.
AsciiLevel Workshops()
{
    AsciiLevel level;
    level.Legend('J', 2, kJuicer).Legend('R', 2, kRoaster).Legend('m', 2, kMill - 1);
    level.Map({
        //         0123456789012345
        /*  7 */ "..............w.",
        /*  8 */ "....RRRR...JJJJ.",
        /*  9 */ "................",
        /* 10 */ "................",
        /* 11 */ "................",
        /* 12 */ "....mmmm........",
        /* 13 */ "................",
        /* 14 */ ".HH==SS==W===<>=",
        /* 15 */ "................",
        /* 16 */ "=1=2=3=4=5======",
    }, 7);
    return level;
}

class Workshops : public World {
protected:
    Workshops()
    {
        InitGameTables();
        panel.Load();
        Build(::Workshops());
        EntityManager* entities = level->GetEntityManager();
        juicer = dynamic_cast<EntityBuilding*>(entities->GetByType(kJuicer));
        roaster = dynamic_cast<EntityBuilding*>(entities->GetByType(kRoaster));
        mill = dynamic_cast<EntityBuilding*>(entities->GetByType(kMill));
        store = dynamic_cast<EntityStorehouse*>(entities->GetByType(EntityBuilding::kStorehouse));
    }
    ~Workshops() override { FreeGameTables(); }

    Corvane::GuiButton* PanelButton(const char* name)
    {
        return dynamic_cast<Corvane::GuiButton*>(panel.GetCurrentPanel()->GetByName(name));
    }
    uint32_t TaskPrice(EntityBuilding& building, uint8_t k)
    {
        return EntityTaskQueue::GetTaskPrice(uint8_t(building.GetKind()->taskBase + k));
    }

    TestCrew crew;
    EntityBuilding* juicer = nullptr;
    EntityBuilding* roaster = nullptr;
    EntityBuilding* mill = nullptr;
    EntityStorehouse* store = nullptr;
};

} // namespace

TEST_F(Workshops, TaskButtonsOpenWithTheLevelAndTheExactPriceEnablesThem)
{
    ASSERT_TRUE(juicer && roaster && mill && store);
    EXPECT_EQ(juicer->GetCapacity(), 1);
    const uint32_t price = TaskPrice(*juicer, 0);
    Task().SetMoney(price);
    juicer->ChangeGui();
    ASSERT_EQ(panel.GetCurrent(), GamePanel::kPageBuilding);
    EXPECT_FALSE(PanelButton("BUILDING_TASK1")->IsDisabled());
    EXPECT_TRUE(PanelButton("BUILDING_TASK2")->IsDisabled());
    EXPECT_TRUE(PanelButton("BUILDING_TASK3")->IsDisabled());
    Task().SetMoney(price - 1);
    juicer->ChangeGui();
    EXPECT_TRUE(PanelButton("BUILDING_TASK1")->IsDisabled());

    // One order at level 0; the second button is not open yet and takes nothing.
    Task().SetMoney(10000);
    juicer->PressButton("BUILDING_TASK1");
    EXPECT_EQ(juicer->GetCount(), 1u);
    EXPECT_TRUE(Heard("boy_ok"));
    juicer->PressButton("BUILDING_TASK1");
    juicer->PressButton("BUILDING_TASK2");
    EXPECT_EQ(juicer->GetCount(), 1u);
    EXPECT_EQ(Task().GetMoney(), 10000u - price);

    juicer->GetCostRecord().SetLevels(2, 2);
    juicer->PressButton("BUILDING_UPGRADE");
    EXPECT_EQ(juicer->GetCapacity(), 3);
    EXPECT_FALSE(PanelButton("BUILDING_TASK2")->IsDisabled());
    EXPECT_TRUE(PanelButton("BUILDING_TASK3")->IsDisabled());
    juicer->PressButton("BUILDING_UPGRADE");
    EXPECT_EQ(juicer->GetCapacity(), 5);
    EXPECT_FALSE(PanelButton("BUILDING_TASK3")->IsDisabled());
    // Each button shows the juice it orders, in its size (the icon sheet's frames 10..12), never a pail.
    const char* const tasks[] = {"BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3"};
    for (uint8_t k = 0; k < 3; ++k) {
        Corvane::AnimatedSprite* icon = PanelButton(tasks[k])->GetAniSprite(Corvane::GuiButton::LOOK_NORMAL);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetFrame(), 10 + k) << tasks[k];
    }
    // A building without its worker takes orders on no button.
    roaster->ChangeGui();
    EXPECT_TRUE(PanelButton("BUILDING_TASK1")->IsDisabled());
}

TEST_F(Workshops, RefusedPaidButtonsChargeNothing)
{
    // Each button in a state where it would be disabled: the money stays, and no sound plays.
    Pers* boy = juicer->GetPers();
    ASSERT_TRUE(boy && boy->IsActive());
    juicer->GetCostRecord().SetLevels(2, 1);
    boy->GetCostRecord().SetLevels(2, 0);
    struct Case {
        EntityBuilding* building;
        const char* button;
    };
    const Case cases[] = {
        {juicer, "TABBUILDING_BUY"},   // bought already
        {mill, "BUILDING_UPGRADE"},    // for sale
        {juicer, "BUILDING_TASK2"},    // above the level
        {juicer, "CHAR_BUY"},          // the boy works already
        {juicer, "CHAR_UPGRADE"},      // his next level is not open
        {roaster, "CHAR_SALE"},        // no fairy to sell
        {mill, "BUILDING_TASK1"},      // for sale
    };
    Task().SetMoney(5000);
    for (const Case& c : cases) {
        for (const char* name : {"click_button", "ConstructionOf", "buy_character"})
            sounds.GetByName(name, false)->Stop();
        c.building->PressButton(c.button);
        EXPECT_EQ(Task().GetMoney(), 5000u) << c.button;
        EXPECT_FALSE(Heard("click_button") || Heard("ConstructionOf") || Heard("buy_character")) << c.button;
    }
    // The level open and the highest reached: the upgrade takes nothing either.
    juicer->SetCurrentUpgrade(1);
    juicer->PressButton("BUILDING_UPGRADE");
    EXPECT_EQ(juicer->GetCurrentUpgrade(), 1);
    EXPECT_EQ(Task().GetMoney(), 5000u);
    // Short of money, the mill is not bought.
    Task().SetMoney(mill->GetCostRecord().GetStepValue(0) - 1u);
    mill->PressButton("TABBUILDING_BUY");
    EXPECT_TRUE(mill->IsForSale());
    Task().SetMoney(mill->GetCostRecord().GetStepValue(0));
    mill->PressButton("TABBUILDING_BUY");
    EXPECT_FALSE(mill->IsForSale());
    EXPECT_TRUE(mill->IsUnderConstruction());
    EXPECT_EQ(Task().GetMoney(), 0u);

    // At the highest stage the upgrade takes nothing, however far the levels are open.
    Task().SetMoney(5000);
    juicer->GetCostRecord().SetLevels(3, 3);
    juicer->SetCurrentUpgrade(2);
    juicer->PressButton("BUILDING_UPGRADE");
    EXPECT_EQ(juicer->GetCurrentUpgrade(), 2);
    EXPECT_EQ(Task().GetMoney(), 5000u);
    // A sale under way is not started again.
    juicer->PressButton("CHAR_SALE");
    Run(1.0f);
    const float selling = juicer->GetSaleTimer();
    ASSERT_GT(selling, 0.0f);
    sounds.GetByName("click_button", false)->Stop();
    juicer->PressButton("CHAR_SALE");
    EXPECT_EQ(juicer->GetSaleTimer(), selling);
    EXPECT_FALSE(Heard("click_button"));
}

TEST_F(Workshops, AFairyWaitsForBothInputsABoyForHisOne)
{
    Task().SetMoney(10000);
    roaster->PressButton("CHAR_BUY");
    Pers* fairy = roaster->GetPers();
    ASSERT_TRUE(fairy->IsActive());
    EXPECT_EQ(fairy->GetType(), Pers::kFairy);
    Run(1.0f);
    roaster->PressButton("BUILDING_TASK1");
    juicer->PressButton("BUILDING_TASK1");
    ASSERT_EQ(roaster->GetCount(), 1u);
    Run(1.0f);
    ASSERT_TRUE(roaster->IsAtPhase4() && juicer->IsAtPhase4());

    store->GetCells().AddItem(uint8_t(GetBuildingInput(kRoaster, 0)));
    Cell cell;
    EXPECT_FALSE(roaster->SendPers(&cell, 1));
    EXPECT_EQ(fairy->GetFrameIndexDream(), roaster->GetKind()->dream);
    store->GetCells().AddItem(uint8_t(GetBuildingInput(kRoaster, 1)));
    EXPECT_TRUE(roaster->SendPers(&cell, 1));
    EXPECT_EQ(cell.target, store);
    EXPECT_EQ(fairy->GetFrameIndexDream(), -1);

    EXPECT_FALSE(juicer->SendPers(&cell, 1));
    store->GetCells().AddItem(uint8_t(GetBuildingInput(kJuicer, 0)));
    EXPECT_TRUE(juicer->SendPers(&cell, 1));
    // Mode 0 is the door: the building's own cell, or three to the left on the right-hand side.
    juicer->SendPers(&cell, 0);
    EXPECT_EQ(cell.i, 11u);
    roaster->SendPers(&cell, 0);
    EXPECT_EQ(cell.i, 7u);
}

TEST_F(Workshops, ARunTakesTheRampThenItsLevelsTimeAndTheOrderCountsItsRuns)
{
    // The worker's take: runs left = the task's id less the kind's first.
    Task().SetMoney(10000);
    juicer->GetCostRecord().SetLevels(2, 2);
    juicer->SetCurrentUpgrade(2);
    juicer->Init();
    EXPECT_EQ(juicer->GetCapacity(), 5);
    juicer->PressButton("BUILDING_TASK3");
    ASSERT_EQ(juicer->GetTask(0), juicer->GetKind()->taskBase + 2);
    juicer->CancelTask(0, false);
    EXPECT_EQ(juicer->GetRunsLeft(), 2);
    // A refunded cancel drops the order while nothing has started.
    juicer->PressButton("BUILDING_TASK1");
    juicer->CancelTask(0, true);
    EXPECT_EQ(juicer->GetRunsLeft(), -1);

    juicer->PressButton("BUILDING_TASK1");
    juicer->CancelTask(0, false);
    juicer->StartWork();
    EXPECT_EQ(juicer->GetWorkRemaining(), 100.0f);
    Run(1.0f + 6.0f);
    EXPECT_GT(juicer->GetWorkRemaining(), 0.0f);
    EXPECT_FALSE(Heard("building_finish_work"));
    Run(0.35f);
    EXPECT_EQ(juicer->GetWorkRemaining(), 0.0f);
    EXPECT_TRUE(Heard("building_finish_work"));

    // A building placed bought at level 1 takes three orders.
    EntityBuilding placed(kJuicer);
    placed.SetIJ(3, 8);
    placed.SetCurrentUpgrade(1);
    placed.Init();
    EXPECT_EQ(placed.GetCapacity(), 3);
}

TEST_F(Workshops, TheWorkerIsSoldForHalfHisPriceAfterThreeSecondsOrKept)
{
    Pers* boy = juicer->GetPers();
    // An odd price: the half paid back is rounded down.
    ASSERT_NE(boy->GetCostRecord().GetStep(0), nullptr);
    boy->GetCostRecord().GetStep(0)->price = 151;
    Task().SetMoney(100);
    juicer->SetSelectState(1);
    juicer->PressButton("CHAR_SALE");
    EXPECT_EQ(panel.GetCurrent(), GamePanel::kPageWorker);
    Run(1.5f);
    juicer->PressButton("CHAR_CANCEL_CHARACTER");
    EXPECT_FALSE(PanelButton("CHAR_SALE")->IsDisabled());
    Run(3.0f);
    EXPECT_TRUE(boy->IsActive());
    EXPECT_EQ(Task().GetMoney(), 100u);

    // While the page shows it, the sale shows at least its first part (0.13) and ends that much sooner.
    juicer->PressButton("CHAR_SALE");
    Run(2.5f);
    EXPECT_TRUE(boy->IsActive());
    Run(0.3f);
    EXPECT_FALSE(boy->IsActive());
    EXPECT_EQ(Task().GetMoney(), 100u + 75u);
    EXPECT_EQ(juicer->GetSaleTimer(), -1.0f);
}

TEST_F(Workshops, TheUpgradeEffectStandsByKindAndSide)
{
    struct Row {
        uint8_t type;
        uint8_t side;
        uint16_t level;
        float x;
    };
    const Row rows[] = {{26, 0, 1, -168}, {26, 1, 1, -131}, {30, 1, 2, -149}, {42, 1, 1, -144},
                        {50, 0, 1, -154}, {50, 1, 1, -134}, {50, 0, 2, -164}, {50, 1, 2, -129}, {66, 0, 2, -169}};
    for (const Row& row : rows) {
        EntityBuilding building(row.type);
        building.SetServiceSide(row.side);
        EXPECT_EQ(building.GetOffsetForUpgradePS(row.level).x, row.x) << int(row.type) << " " << int(row.side);
        EXPECT_EQ(building.GetOffsetForUpgradePS(row.level).y, 0.0f);
    }
    EntityBuilding stray(27);
    stray.SetServiceSide(0);
    EXPECT_EQ(stray.GetOffsetForUpgradePS(1).x, 0.0f);
    EXPECT_EQ(EntityBuilding::NameOf(66), "FriedPotatoesB");
    EXPECT_EQ(EntityBuilding::NameOf(1), "Rope");
}

TEST_F(Workshops, TheRecordKeepsTheRunAndTheStagesTimeAndLoop)
{
    Task().SetMoney(10000);
    juicer->PressButton("BUILDING_TASK1");
    juicer->CancelTask(0, false);
    juicer->StartWork();
    Run(2.0f);
    BuildingStruct* stage = juicer->GetStage(0);
    ASSERT_TRUE(stage && stage->meshes->GetLoop());
    SaveWriter writer;
    juicer->Save(writer);

    EntityBuilding copy(kJuicer);
    copy.SetIJ(14, 8);
    copy.Load();
    SaveReader reader(writer.GetBytes());
    copy.Load(reader);
    ASSERT_TRUE(reader.Finished());
    EXPECT_EQ(copy.GetRunsLeft(), 0);
    EXPECT_EQ(copy.GetWorkRemaining(), juicer->GetWorkRemaining());
    EXPECT_EQ(copy.GetWorkRamp(), 1.0f);
    EXPECT_TRUE(copy.GetStage(0)->meshes->GetLoop());
    EXPECT_EQ(copy.GetStage(0)->meshes->GetTime(), stage->meshes->GetTime());

    // A level past the stages, or a ramp off its range, fails the record.
    std::vector<uint8_t> bytes = writer.GetBytes();
    ASSERT_GT(bytes.size(), 47u);
    const size_t ramp = bytes.size() - 47;
    bytes[ramp + 3] = 0x7F;
    SaveReader bad(bytes);
    EntityBuilding other(kJuicer);
    other.Load(bad);
    EXPECT_TRUE(bad.Failed());
    EXPECT_EQ(other.GetRunsLeft(), -1);
    // At another stage, that stage's own set is the one recorded.
    juicer->SetCurrentUpgrade(2);
    BuildingStruct* top = juicer->GetStage(2);
    ASSERT_TRUE(top && top != stage);
    top->meshes->SetLoop(false);
    top->meshes->SetTime(0.3f);
    SaveWriter upper;
    juicer->Save(upper);
    EntityBuilding second(kJuicer);
    second.SetIJ(14, 8);
    second.Load();
    second.GetStage(2)->meshes->SetLoop(true);
    SaveReader upperReader(upper.GetBytes());
    second.Load(upperReader);
    ASSERT_TRUE(upperReader.Finished());
    EXPECT_EQ(second.GetCurrentUpgrade(), 2);
    EXPECT_FALSE(second.GetStage(2)->meshes->GetLoop());
    EXPECT_FLOAT_EQ(second.GetStage(2)->meshes->GetTime(), 0.3f);
}
