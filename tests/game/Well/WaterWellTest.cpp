// The water well in a level: the free pails of the start, its buttons by level, the winch, the gardener's
// pail, theft, upgrades and its record.

#include "../Level/LevelFixture.h"

#include <cstring>

#include "Entity/EntityManager.h"
#include "Entity/EntityWaterWell.h"
#include "Game/GameTables.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Sound/Sound.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using namespace LevelFixture;

namespace {

// Each test builds a fresh farm level and finds its well by type; the game tables are set up first
// in the constructor and freed in the destructor.
class Wells : public World {
protected:
    Wells()
    {
        InitGameTables();
        panel.Load();
        AsciiLevel farm = Farm();
        // A money goal (file code 20) 40 above the start money: paying the free pails in and out would
        // meet it.
        farm.Contents().goals = {};
        // Clearing the goals first leaves this money goal as the only one; because it is 40 above
        // the start money, it is unmet when the level opens.
        farm.Contents().goals[0] = LevelFile::GoalSlot{20, farm.Contents().money + 40};
        Build(farm);
        // Null if the entity found for kType is not an EntityWaterWell; only the first test
        // asserts on it.
        well = dynamic_cast<EntityWaterWell*>(level->GetEntityManager()->GetByType(EntityWaterWell::kType));
    }
    ~Wells() override { FreeGameTables(); }

    Corvane::GuiButton* Button(const char* name)
    {
        Corvane::GuiContainer* page = panel.GetCurrentPanel();
        // Null when no page is current, or when nothing of that name on the page is a GuiButton.
        return page ? dynamic_cast<Corvane::GuiButton*>(page->GetByName(name)) : nullptr;
    }
    // The qualified call runs EntityTaskQueue's CancelTask, so no override in EntityWaterWell
    // takes part in emptying the queue.
    void Empty()
    {
        while (well->GetCount() > 0)
            well->EntityTaskQueue::CancelTask(0, false);
    }

    EntityWaterWell* well = nullptr;
};

} // namespace

TEST_F(Wells, ALevelStartsWithThreeFreePailsAndItsMoneyUntouched)
{
    ASSERT_NE(well, nullptr);
    EXPECT_EQ(well->GetCount(), 3u);
    for (uint8_t k = 0; k < 3; ++k)
        EXPECT_EQ(well->GetTask(k), EntityWaterWell::kFirstPail);
    EXPECT_EQ(well->GetCapacity(), 3);
    EXPECT_FALSE(Task().IsAllDone());
    // A full queue takes no order and no money.
    const uint32_t money = Task().GetMoney();
    well->PressButton("WAT_TASK1");
    EXPECT_EQ(Task().GetMoney(), money);
    EXPECT_EQ(well->GetCount(), 3u);
}

TEST_F(Wells, ALevelZeroWellSellsOnlyItsFirstPail)
{
    Empty();
    // Exactly 15 buys one first pail: afterwards the money reads 0 and the button shows disabled.
    Task().SetMoney(15);
    well->ChangeGui();
    EXPECT_EQ(panel.GetCurrent(), GamePanel::kPageWaterwell);
    ASSERT_NE(Button("WAT_TASK1"), nullptr);
    EXPECT_FALSE(Button("WAT_TASK1")->IsDisabled());
    EXPECT_TRUE(Button("WAT_TASK2")->IsDisabled());
    EXPECT_TRUE(Button("WAT_TASK3")->IsDisabled());
    // PressButton returns true for a well button even when nothing is ordered, as with the
    // disabled WAT_TASK2; a garden button gives false.
    EXPECT_TRUE(well->PressButton("WAT_TASK2"));
    EXPECT_EQ(well->GetCount(), 0u);
    EXPECT_TRUE(well->PressButton("WAT_TASK1"));
    EXPECT_EQ(well->GetCount(), 1u);
    EXPECT_EQ(Task().GetMoney(), 0u);
    EXPECT_TRUE(sounds.GetByName("WaterWellTask", false)->IsPlaying());
    EXPECT_TRUE(Button("WAT_TASK1")->IsDisabled());
    EXPECT_FALSE(well->PressButton("GARDEN_TASK1"));
}

TEST_F(Wells, TheWinchWindsAtSevenFramesASecondAndStopsAtItsLast)
{
    // Four steps of 0.25 s bring the winch time to 7, so the winch runs at 7 frames a second.
    // Three seconds more would reach 28, but it stops at 17.
    Run(1.0f, 0.25f);
    EXPECT_NEAR(well->GetWinchTime(), 7.0f, 1e-4f);
    EXPECT_EQ(well->GetWellFrame(), WellPailFrames0[7]);
    EXPECT_EQ(well->GetPailFrame(), WellWaterFrames0[7] - 1);
    Run(3.0f, 0.25f);
    EXPECT_EQ(well->GetWinchTime(), 17.0f);
    EXPECT_EQ(well->GetWellFrame(), 17);
    EXPECT_EQ(well->GetPailFrame(), 13);

    // The gardener taking the last pail leaves the winch where it is.
    well->EntityTaskQueue::CancelTask(0, false);
    well->EntityTaskQueue::CancelTask(0, false);
    // With two free pails dropped, StartTask takes the last one. The winch time goes back to 0
    // only on StopWork, not when the pail is taken.
    ASSERT_TRUE(well->StartTask(0));
    EXPECT_TRUE(well->IsWorking());
    EXPECT_EQ(well->GetPailKind(), 0);
    EXPECT_EQ(well->GetCount(), 0u);
    EXPECT_EQ(well->GetWinchTime(), 17.0f);
    well->StopWork();
    EXPECT_FALSE(well->IsWorking());
    EXPECT_EQ(well->GetWinchTime(), 0.0f);
    // No pail to take: nothing changes.
    EXPECT_FALSE(well->StartTask(0));
    EXPECT_FALSE(well->IsWorking());

    // Cancelling the last order from its icon winds the winch back.
    Task().SetMoney(100);
    well->PressButton("WAT_TASK1");
    Run(1.0f, 0.25f);
    ASSERT_GT(well->GetWinchTime(), 0.0f);
    // The order's price is given back, so the money returns to 100.
    ASSERT_TRUE(well->CancelTask(0, true));
    EXPECT_EQ(Task().GetMoney(), 100u);
    EXPECT_EQ(well->GetWinchTime(), 0.0f);
}

TEST_F(Wells, UpgradesChargeOnlyForAnOpenLevelAndAddAPlace)
{
    Task().SetMoney(10000);
    // With the cost record's level still where the level starts, the press charges nothing and
    // capacity stays at 3.
    well->PressButton("WAT_UPGRADE");
    EXPECT_EQ(Task().GetMoney(), 10000u);
    EXPECT_EQ(well->GetCapacity(), 3);

    well->GetCostRecord().SetLevel(2);
    const uint16_t price = well->GetCostRecord().GetStepValue(0);
    well->PressButton("WAT_UPGRADE");
    EXPECT_EQ(Task().GetMoney(), 10000u - price);
    EXPECT_EQ(well->GetCurrentUpgrade(), 1);
    EXPECT_EQ(well->GetCapacity(), 4);
    // The added place lets the second button's order in, as task code 127. With all four places
    // taken, a further order is refused.
    EXPECT_TRUE(well->PressButton("WAT_TASK2"));
    EXPECT_EQ(well->GetCount(), 4u);
    EXPECT_EQ(well->GetTask(3), 127);
    well->PressButton("WAT_TASK1");
    EXPECT_EQ(well->GetCount(), 4u);
    well->PressButton("WAT_UPGRADE");
    EXPECT_EQ(well->GetCapacity(), 5);
    const uint32_t money = Task().GetMoney();
    // At cost level 2 only two upgrades are open: the third press charges nothing.
    well->PressButton("WAT_UPGRADE");
    EXPECT_EQ(Task().GetMoney(), money);
    EXPECT_EQ(well->GetCurrentUpgrade(), 2);
}

TEST_F(Wells, TheThiefStopsTheWorkAndTakesTheHeadPailUnpaid)
{
    Task().SetMoney(100);
    well->EntityTaskQueue::CancelTask(0, false);
    // 100 less a first pail at 15 leaves 85; StartTask then takes the head pail, leaving two in
    // the queue.
    well->PressButton("WAT_TASK1");
    ASSERT_TRUE(well->StartTask(0));
    EXPECT_FALSE(well->IsEmpty(0, 0, 0));
    EXPECT_TRUE(well->StartStealing(0, 0, 0));
    EXPECT_FALSE(well->IsWorking());
    EXPECT_EQ(well->GetCount(), 1u);
    EXPECT_EQ(Task().GetMoney(), 85u);
    EXPECT_TRUE(sounds.GetByName("Stealing", false)->IsPlaying());
    // The second theft empties the queue. A theft from the empty well still returns true, and the
    // money stays at 85.
    well->StartStealing(0, 0, 0);
    EXPECT_TRUE(well->IsEmpty(0, 0, 0));
    EXPECT_EQ(well->GetWinchTime(), 0.0f);
    EXPECT_TRUE(well->StartStealing(0, 0, 0));
    EXPECT_EQ(Task().GetMoney(), 85u);
}

TEST_F(Wells, TheRecordRoundTripsAndABrokenOneFails)
{
    Run(1.0f, 0.25f);
    ASSERT_TRUE(well->StartTask(0));
    SaveWriter writer;
    well->Save(writer);
    const std::vector<uint8_t> bytes = writer.GetBytes();

    // Loaded into a freshly built level, the record must be read to its last byte and must save
    // back to the same bytes.
    Build(Farm());
    well = dynamic_cast<EntityWaterWell*>(level->GetEntityManager()->GetByType(EntityWaterWell::kType));
    SaveReader reader(bytes);
    well->Load(reader);
    ASSERT_TRUE(reader.Finished());
    EXPECT_EQ(well->GetCount(), 2u);
    EXPECT_TRUE(well->IsWorking());
    EXPECT_NEAR(well->GetWinchTime(), 7.0f, 1e-4f);
    SaveWriter again;
    well->Save(again);
    EXPECT_EQ(again.GetBytes(), bytes);

    // The well's own fields are the last ten bytes: busy, pail kind, winch time, reserved.
    const size_t own = bytes.size() - 10;
    // Rebuilding before each load keeps one broken record from leaving state for the next. A
    // record counts as refused only if the reader failed and the well is not working.
    auto refused = [&](std::vector<uint8_t> broken) {
        Build(Farm());
        well = dynamic_cast<EntityWaterWell*>(level->GetEntityManager()->GetByType(EntityWaterWell::kType));
        SaveReader bad(std::move(broken));
        well->Load(bad);
        return bad.Failed() && !well->IsWorking();
    };
    std::vector<uint8_t> kind = bytes;
    kind[own + 1] = 5;
    EXPECT_TRUE(refused(kind));
    std::vector<uint8_t> busy = bytes;
    busy[own] = 2;
    EXPECT_TRUE(refused(busy));
    std::vector<uint8_t> winch = bytes;
    // 18 is one past the 17 where the winch stops; the same four bytes then get a NaN, which is
    // refused as well.
    const float far = 18.0f;
    std::memcpy(&winch[own + 2], &far, 4);
    EXPECT_TRUE(refused(winch));
    const float nan = std::nanf("");
    std::memcpy(&winch[own + 2], &nan, 4);
    EXPECT_TRUE(refused(winch));
}
