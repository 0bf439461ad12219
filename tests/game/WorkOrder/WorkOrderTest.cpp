// The gardener's work order: when the garden looks for his next job, which job comes first, what a full
// storehouse and a dry well make him do, and where his place is.

#include "../Level/LevelFixture.h"

#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterWell.h"
#include "Entity/Plant.h"
#include "Game/GameTables.h"
#include "TestCrew.h"

using namespace LevelFixture;

namespace {

// One floor: the garden (right cell 3) with its gardener, the storehouse at 5, the well at 9, the shop.
AsciiLevel Yard()
{
    AsciiLevel level;
    level.Map({
        //         0123456789012345
        /*  7 */ "...w............",
        /*  8 */ "==gg=HH==W=SS<>=",
        /*  9 */ "................",
        /* 10 */ "=1=2=3=4=5======",
    }, 7);
    return level;
}

class WorkOrder : public World {
protected:
    explicit WorkOrder(float delay = 0.0f) : crew(delay)
    {
        InitGameTables();
        Build(Yard());
        EntityManager& entities = *level->GetEntityManager();
        garden = dynamic_cast<EntityGarden*>(entities.GetByType(EntityGarden::kType));
        store = dynamic_cast<EntityStorehouse*>(entities.GetByType(EntityStorehouse::kType));
        well = dynamic_cast<EntityWaterWell*>(entities.GetByType(EntityWaterWell::kType));
        gardener = crew.Find(Pers::kGardener);
    }
    ~WorkOrder() override { FreeGameTables(); }

    // The gardener has appeared and waits for work.
    void Ready()
    {
        gardener->SetVisible(0);
        gardener->SetWaiting(0);
    }
    // A carrot on the first bed, sown, watered and grown ripe.
    void RipeCarrot()
    {
        garden->PlantNextEmptyBed(Plant::kCarrot);
        garden->SowNextBed();
        garden->WaterNextBed(1);
        for (int k = 0; k < 600 && !garden->GetBed(0)->IsRipe(); ++k)
            garden->GetBed(0)->Update(1.0f / 60.0f);
    }
    // Where his next job sends him.
    Cell Next()
    {
        garden->UpdateTask(EntityGarden::kWorkTick + 0.01f);
        return gardener->GetDestination();
    }
    std::pair<uint32_t, uint32_t> BedCell(uint32_t n)
    {
        int32_t i = 0, j = 0;
        garden->GetBed(n)->GetIJ(i, j);
        return {uint32_t(i), uint32_t(j)};
    }

    TestCrew crew;
    EntityGarden* garden = nullptr;
    EntityStorehouse* store = nullptr;
    EntityWaterWell* well = nullptr;
    FakePers* gardener = nullptr;
};

class SlowWorkOrder : public WorkOrder {
protected:
    SlowWorkOrder() : WorkOrder(1.0f) {}
};

} // namespace

TEST_F(SlowWorkOrder, AWalkingGardenerIsNeverGivenAnotherJobAndJobsComeAtMostEveryTick)
{
    ASSERT_NE(gardener, nullptr);
    ASSERT_TRUE(gardener->IsActive());
    // Exactly one tick's time does nothing; the tick then restarts from 0, not from the remainder.
    garden->UpdateTask(EntityGarden::kWorkTick);
    EXPECT_EQ(gardener->GetSends(), 0u);
    garden->UpdateTask(0.01f);
    EXPECT_EQ(gardener->GetSends(), 1u);
    // His first walk is his appearance at his place.
    EXPECT_EQ(gardener->GetDestination().i, 4u);
    EXPECT_TRUE(gardener->IsBusy());
    for (int k = 0; k < 5; ++k)
        garden->UpdateTask(0.2f);
    EXPECT_EQ(gardener->GetSends(), 1u);
    garden->UpdateTask(0.29f);
    gardener->Update(1.0f);
    EXPECT_FALSE(gardener->IsBusy());
    EXPECT_EQ(gardener->IsVisible(), 0);
    garden->UpdateTask(0.02f);
    EXPECT_EQ(gardener->GetSends(), 1u);
    garden->UpdateTask(EntityGarden::kWorkTick);
    EXPECT_EQ(gardener->GetSends(), 2u);

    // The garden's frame grows its beds before it gives his job: a carrot that ripens in a tick's frame is
    // harvested from that tick.
    gardener->Update(1.0f);
    garden->PlantNextEmptyBed(Plant::kCarrot);
    garden->SowNextBed();
    garden->WaterNextBed(1);
    garden->GetBed(0)->Update(2.0f);
    ASSERT_FALSE(garden->GetBed(0)->IsRipe());
    garden->Update(5.0f);
    ASSERT_TRUE(garden->GetBed(0)->IsRipe());
    EXPECT_EQ(std::make_pair(gardener->GetDestination().i, gardener->GetDestination().j), BedCell(0));
}

TEST_F(WorkOrder, CarryingComesBeforeHarvestingWhichComesBeforePlanting)
{
    Ready();
    RipeCarrot();
    Task().SetMoney(100);
    garden->PressButton("GARDEN_TASK2");
    ASSERT_EQ(garden->GetCount(), 1u);

    gardener->SetGoodsCode('U');
    Cell target = Next();
    EXPECT_EQ(target.target, store);
    EXPECT_EQ(gardener->GetFrameIndexDream(), EntityGarden::kActionNone);

    gardener->Update(0.0f);
    EXPECT_EQ(gardener->GetGoodsCode(), 0);
    target = Next();
    EXPECT_EQ(target.target, garden);
    EXPECT_EQ(std::make_pair(target.i, target.j), BedCell(0));
    EXPECT_EQ(garden->GetCurrentBed(), 0u);
    gardener->Update(0.0f);
    EXPECT_EQ(gardener->GetGoodsCode(), 'T');

    // With the crop carried away, the order is planted in the free bed.
    gardener->SetGoodsCode(0);
    garden->GetBed(0)->SetType(Plant::kEmpty);
    target = Next();
    EXPECT_EQ(std::make_pair(target.i, target.j), BedCell(0));
    gardener->Update(0.0f);
    EXPECT_EQ(garden->GetBed(0)->GetType(), 'U');
    EXPECT_EQ(garden->GetCount(), 0u);

    // Water is never carried to the storehouse.
    for (uint8_t pail : {126, 127, 128}) {
        gardener->SetGoodsCode(pail);
        EXPECT_FALSE(garden->SendPers(nullptr, 4)) << int(pail);
    }
    gardener->SetGoodsCode('W');
    EXPECT_TRUE(garden->SendPers(nullptr, 4));
    EXPECT_EQ(gardener->GetFrameIndexDream(), EntityGarden::kActionCarry);
}

TEST_F(WorkOrder, AFullStorehouseMakesHimThinkOfItAndGoOnDownTheList)
{
    Ready();
    for (int k = 0; k < 3; ++k)
        store->GetCells().PutItem('V');
    gardener->SetGoodsCode('T');
    const Cell target = Next();
    EXPECT_EQ(gardener->GetFrameIndexDream(), EntityGarden::kActionStoreFull);
    EXPECT_EQ(target.target, garden);
    EXPECT_EQ(target.i, 4u);
    EXPECT_GT(gardener->GetIdleSteps(), 0u);
    EXPECT_EQ(gardener->GetGoodsCode(), 'T');
}

TEST_F(WorkOrder, ABedWaitingForWaterSendsHimToAWellWithAnOrderOrBackToHisPlace)
{
    Ready();
    garden->PlantNextEmptyBed(Plant::kCarrot);
    garden->SowNextBed();
    Cell target = Next();
    EXPECT_EQ(target.target, well);
    EXPECT_EQ(gardener->GetFrameIndexDream(), EntityGarden::kActionNone);
    // At the well he takes a pail and carries it back to the bed, which he waters.
    gardener->Update(0.0f);
    EXPECT_EQ(well->GetCount(), 2u);
    EXPECT_EQ(gardener->GetGoodsCode(), 126);
    EXPECT_EQ(gardener->GetDestination().target, garden);
    gardener->Update(0.0f);
    EXPECT_EQ(garden->GetBed(0)->GetUnits(), 1);
    EXPECT_EQ(gardener->GetGoodsCode(), 0);

    // No well with an order: he waits for water at his place.
    garden->GetBed(0)->SetUnits(0);
    while (well->GetCount() > 0)
        well->EntityTaskQueue::CancelTask(0, false);
    Cell cell;
    EXPECT_FALSE(garden->FindNearestWell(2, 8, &cell));
    target = Next();
    EXPECT_EQ(gardener->GetFrameIndexDream(), EntityGarden::kActionNoWater);
    EXPECT_EQ(target.target, garden);
    EXPECT_EQ(target.i, 4u);
    EXPECT_EQ(gardener->GetWaiting(), 0);
}

TEST_F(WorkOrder, AWellOutOfReachGivesItsCellWithoutTheWell)
{
    AsciiLevel apart = Yard();
    apart.Map({"==gg=HH....SS<>=", "...............W"}, 8);
    Build(apart);
    garden = dynamic_cast<EntityGarden*>(level->GetEntityManager()->GetByType(EntityGarden::kType));
    Cell cell;
    ASSERT_TRUE(garden->FindNearestWell(2, 8, &cell));
    EXPECT_EQ(cell.target, nullptr);
    EXPECT_EQ(std::make_pair(cell.i, cell.j), std::make_pair(15u, 9u));
}

TEST_F(WorkOrder, HisPlaceIsBesideTheGardenOnItsSide)
{
    Cell place;
    garden->SendPers(&place, 0);
    EXPECT_EQ(std::make_pair(place.i, place.j), std::make_pair(4u, 8u));
    garden->SetIJ(8, 8);
    garden->SendPers(&place, 0);
    EXPECT_EQ(place.i, 6u);
    garden->SetServiceSide(0);
    garden->SendPers(&place, 0);
    EXPECT_EQ(place.i, 9u);
    garden->SetServiceSide(1);
    garden->SetIJ(3, 8);
    garden->SendPers(&place, 0);
    EXPECT_EQ(place.i, 1u);
    // Any bed with a crop, else his place; an unknown kind is no job.
    EXPECT_TRUE(garden->SendPers(&place, 50));
    EXPECT_EQ(place.i, 1u);
    EXPECT_FALSE(garden->SendPers(&place, 9));
}
