// The garden in a level: buying it, its task buttons and capacity, the gardener's hire and sale, upgrades,
// theft, the look of its beds on the field, its record, and the bed helpers the gardener calls.

#include "../Level/LevelFixture.h"

#include <cstring>

#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/Plant.h"
#include "Game/GameField.h"
#include "Game/GameTables.h"
#include "Game/TableCost.h"
#include "Sound/Sound.h"
#include "TestCrew.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using namespace LevelFixture;

namespace {

// A bought garden at (3, 8) with its gardener at work, and a garden for sale at (7, 8); the storehouse.
AsciiLevel Gardens()
{
    AsciiLevel level;
    level.Map({
        //         0123456789012345
        /*  7 */ "...w............",
        /*  8 */ "..gg..GG........",
        /*  9 */ "................",
        /* 10 */ "................",
        /* 11 */ "................",
        /* 12 */ ".HH==SS==W===<>=",
        /* 13 */ "................",
        /* 14 */ "................",
        /* 15 */ "=1=2=3=4=5======",
    }, 7);
    return level;
}

class Gardens : public World {
protected:
    Gardens()
    {
        InitGameTables();
        Build(::Gardens());
        auto range = level->GetEntityManager()->GetRange(EntityGarden::kType);
        bought = dynamic_cast<EntityGarden*>(range.first->second);
        forSale = dynamic_cast<EntityGarden*>(std::next(range.first)->second);
    }
    ~Gardens() override { FreeGameTables(); }

    std::vector<uint8_t> Record(EntityGarden& garden)
    {
        SaveWriter writer;
        garden.Save(writer);
        return writer.GetBytes();
    }

    TestCrew crew;
    EntityGarden* bought = nullptr;
    EntityGarden* forSale = nullptr;
};

} // namespace

TEST_F(Gardens, AGardenForSaleIsBoughtOnlyWithTheMoneyForIt)
{
    ASSERT_NE(forSale, nullptr);
    ASSERT_TRUE(forSale->IsForSale());
    const uint16_t price = forSale->GetCostRecord().GetStepValue(0);
    EXPECT_EQ(price, 120);
    Task().SetMoney(price - 1);
    EXPECT_TRUE(forSale->PressButton("TABGARDEN_BUY"));
    EXPECT_TRUE(forSale->IsForSale());
    EXPECT_FALSE(forSale->IsUnderConstruction());
    EXPECT_EQ(Task().GetMoney(), price - 1u);
    EXPECT_FALSE(Heard("ConstructionOf"));

    Task().SetMoney(price + 10);
    forSale->PressButton("TABGARDEN_BUY");
    EXPECT_FALSE(forSale->IsForSale());
    EXPECT_TRUE(forSale->IsUnderConstruction());
    EXPECT_EQ(Task().GetMoney(), 10u);
    EXPECT_TRUE(Heard("ConstructionOf"));
    // Bought once: a second press takes nothing.
    Task().SetMoney(500);
    forSale->PressButton("TABGARDEN_BUY");
    EXPECT_EQ(Task().GetMoney(), 500u);
    // The building animation plays, then the garden's look shows.
    Run(4.0f);
    EXPECT_FALSE(forSale->IsUnderConstruction());
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(Gardens, TaskButtonsQueueTheirCropsUpToTheLevelsCapacity)
{
    Task().SetMoney(50);
    ASSERT_TRUE(bought->PressButton("GARDEN_TASK1"));
    EXPECT_EQ(Task().GetMoney(), 45u);
    EXPECT_EQ(bought->GetCount(), 1u);
    EXPECT_EQ(bought->GetTask(0), 'T');
    EXPECT_TRUE(Heard("gardener_ok"));
    EXPECT_FALSE(Heard("gardener_no"));
    EXPECT_EQ(panel.GetCurrent(), EntityGarden::kPageGarden);
    EXPECT_EQ(panel.GetTarget(), bought);
    // The page's corner shows the garden at its level.
    EXPECT_EQ(panel.GetIcon(), 49 + bought->GetCurrentUpgrade());

    // Level 0 takes one order: a full queue takes no money, yet the page is filled again.
    panel.SetCurrent(0);
    EXPECT_TRUE(bought->PressButton("GARDEN_TASK5"));
    EXPECT_EQ(Task().GetMoney(), 45u);
    EXPECT_EQ(bought->GetCount(), 1u);
    EXPECT_EQ(panel.GetCurrent(), EntityGarden::kPageGarden);
    // The refusal is heard: the gardener says no.
    EXPECT_TRUE(Heard("gardener_no"));
    EXPECT_FALSE(bought->PressButton("SHOP_UPGRADE"));

    // Level n takes n + 1.
    for (uint16_t n = 1; n < EntityGarden::kLevels; ++n) {
        bought->SetCurrentUpgrade(n);
        bought->Init();
        EXPECT_EQ(bought->GetCapacity(), n + 1) << n;
    }
    Task().SetMoney(1000);
    for (const char* name : {"GARDEN_TASK2", "GARDEN_TASK3", "GARDEN_TASK4", "GARDEN_TASK5", "GARDEN_TASK1"})
        bought->PressButton(name);
    EXPECT_EQ(bought->GetCount(), 5u);
    EXPECT_EQ(Task().GetMoney(), 1000u - 10 - 20 - 40 - 80);
}

TEST_F(Gardens, UpgradesChargeOnlyForALevelThatIsOpen)
{
    bought->GetCostRecord().SetLevels(4, 2);
    Task().SetMoney(10000);
    bought->PressButton("GARDEN_UPGRADE");
    EXPECT_EQ(bought->GetCurrentUpgrade(), 1);
    EXPECT_EQ(Task().GetMoney(), 10000u - 230);
    EXPECT_EQ(bought->GetCapacity(), 2);
    bought->PressButton("GARDEN_UPGRADE");
    EXPECT_EQ(bought->GetCurrentUpgrade(), 2);
    // The open level reached: nothing more is charged, and nothing is heard.
    const uint32_t money = Task().GetMoney();
    bought->PressButton("GARDEN_UPGRADE");
    EXPECT_EQ(bought->GetCurrentUpgrade(), 2);
    EXPECT_EQ(Task().GetMoney(), money);
    // The top level, open or not, charges nothing either.
    bought->GetCostRecord().SetLevels(4, 4);
    bought->SetCurrentUpgrade(4);
    bought->PressButton("GARDEN_UPGRADE");
    EXPECT_EQ(bought->GetCurrentUpgrade(), 4);
    EXPECT_EQ(Task().GetMoney(), money);
    // A garden for sale is not upgraded.
    forSale->GetCostRecord().SetLevels(4, 4);
    forSale->PressButton("GARDEN_UPGRADE");
    EXPECT_EQ(forSale->GetCurrentUpgrade(), 0);
    EXPECT_EQ(Task().GetMoney(), money);
}

TEST_F(Gardens, TheGardenerIsHiredSoldForHalfHisPriceOrKeptByACancel)
{
    Pers* gardener = bought->GetPers();
    ASSERT_NE(gardener, nullptr);
    ASSERT_TRUE(gardener->IsActive());
    EXPECT_EQ(bought->GetNoGardenerLook(), 0);
    const uint16_t price = gardener->GetCostRecord().GetStepValue(0);
    ASSERT_EQ(price, 70);
    Task().SetMoney(100);
    // Hired already: no second charge.
    bought->PressButton("CHAR_BUY");
    EXPECT_EQ(Task().GetMoney(), 100u);

    // A cancelled sale keeps him and pays nothing.
    bought->PressButton("CHAR_SALE");
    EXPECT_EQ(bought->GetSaleProgress(), 0.0f);
    Run(1.5f);
    bought->PressButton("CHAR_CANCEL_CHARACTER");
    Run(3.0f);
    EXPECT_TRUE(gardener->IsActive());
    EXPECT_EQ(Task().GetMoney(), 100u);

    // A sale runs about three seconds, then pays half the price, rounded down.
    bought->PressButton("CHAR_SALE");
    Run(2.9f);
    EXPECT_TRUE(gardener->IsActive());
    // A sale under way is not started again.
    bought->PressButton("CHAR_SALE");
    EXPECT_GT(bought->GetSaleProgress(), 0.9f);
    Run(0.3f);
    EXPECT_FALSE(gardener->IsActive());
    EXPECT_EQ(Task().GetMoney(), 100u + price / 2);
    EXPECT_EQ(bought->GetSaleProgress(), -1.0f);
    EXPECT_EQ(bought->GetNoGardenerLook(), 1);
    EXPECT_TRUE(Heard("sale_character"));

    // Hired again, he starts at the storehouse's cell.
    Task().SetMoney(price - 1);
    bought->PressButton("CHAR_BUY");
    EXPECT_FALSE(gardener->IsActive());
    Task().SetMoney(price);
    bought->PressButton("CHAR_BUY");
    EXPECT_TRUE(gardener->IsActive());
    EXPECT_EQ(Task().GetMoney(), 0u);
    int32_t i = 0, j = 0, si = 0, sj = 0;
    gardener->GetIJ(&i, &j);
    level->GetEntityManager()->GetByType(10)->GetIJ(si, sj);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(si, sj));
    EXPECT_EQ(bought->GetNoGardenerLook(), 0);

    // His upgrades stop at his open level.
    gardener->GetCostRecord().SetLevels(2, 1);
    Task().SetMoney(1000);
    bought->PressButton("CHAR_UPGRADE");
    EXPECT_EQ(gardener->GetUpgradeLevel(), 1);
    EXPECT_EQ(Task().GetMoney(), 1000u - 120);
    bought->PressButton("CHAR_UPGRADE");
    EXPECT_EQ(gardener->GetUpgradeLevel(), 1);
    EXPECT_EQ(Task().GetMoney(), 1000u - 120);
}

TEST_F(Gardens, TheBedsShowOnTheFieldAndTheThiefTakesOnlyTheCropOnHisCell)
{
    GameField& field = *level->GetGameField();
    // With a gardener: 98 over 114 under both beds; the garden for sale has none at work.
    for (int32_t i : {2, 3}) {
        EXPECT_EQ(field.GetTile(i, 8), 98) << i;
        EXPECT_EQ(field.GetTile(i, 9), 114) << i;
    }
    for (int32_t i : {6, 7}) {
        EXPECT_EQ(field.GetTile(i, 8), 97) << i;
        EXPECT_EQ(field.GetTile(i, 9), 113) << i;
    }

    bought->PlantNextEmptyBed(Plant::kCarrot);
    bought->PlantNextEmptyBed(Plant::kWheat);
    EXPECT_EQ(bought->PlantNextEmptyBed(Plant::kTomato), 0);
    EXPECT_FALSE(bought->IsEmpty(136, 2, 8));
    EXPECT_FALSE(bought->IsEmpty(136, 3, 8));
    EXPECT_TRUE(bought->IsEmpty(136, 4, 8));
    bought->StartStealing(136, 3, 8);
    EXPECT_TRUE(Heard("Stealing"));
    EXPECT_EQ(bought->GetBed(0)->GetType(), Plant::kCarrot);
    EXPECT_EQ(bought->GetBed(1)->GetType(), Plant::kEmpty);
    EXPECT_TRUE(bought->IsEmpty(136, 3, 8));
    bought->StartStealing(136, 5, 8);
    EXPECT_EQ(bought->GetBed(0)->GetType(), Plant::kCarrot);
}

TEST_F(Gardens, TheRecordRoundTripsWithBothBeds)
{
    Task().SetMoney(100);
    bought->PressButton("GARDEN_TASK2");
    bought->PlantNextEmptyBed(Plant::kPotato);
    bought->SowNextBed();
    bought->WaterNextBed(2);
    bought->PlantNextEmptyBed(Plant::kSunflower);
    bought->PressButton("CHAR_SALE");
    Run(5.0f);
    const std::vector<uint8_t> bytes = Record(*bought);

    EntityGarden copy;
    copy.SetIJ(3, 8);
    SaveReader reader(bytes);
    copy.Load(reader);
    ASSERT_TRUE(reader.Finished());
    EXPECT_EQ(Record(copy), bytes);
    EXPECT_EQ(copy.GetBed(0)->GetType(), Plant::kPotato);
    EXPECT_EQ(copy.GetBed(0)->GetUnits(), 2);
    EXPECT_EQ(copy.GetBed(1)->GetType(), Plant::kSunflower);
    EXPECT_EQ(copy.GetTask(0), 'U');
    EXPECT_EQ(copy.GetNoGardenerLook(), 1);

    // A sale's progress off its course, or a flag that is no flag, is refused. The entity record with one
    // order is 12 bytes, then the work timer, the for-sale flag at 16 and the progress at 17.
    auto refused = [&](std::vector<uint8_t> bad) {
        EntityGarden target;
        SaveReader broken(bad);
        target.Load(broken);
        return broken.Failed();
    };
    std::vector<uint8_t> flag = bytes;
    flag[16] = 7;
    EXPECT_TRUE(refused(flag));
    std::vector<uint8_t> progress = bytes;
    const float twice = 2.0f;
    std::memcpy(&progress[17], &twice, 4);
    EXPECT_TRUE(refused(progress));
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_TRUE(refused(cut));
}

TEST_F(Gardens, TheGardenersHelpersGrowACarrotThatRipensOnTimeAndIsHarvested)
{
    FakePers* gardener = crew.Find(Pers::kGardener);
    ASSERT_NE(gardener, nullptr);
    ASSERT_EQ(bought->GetPers(), gardener);
    Task().SetMoney(50);
    bought->PressButton("GARDEN_TASK1");
    int32_t i = 0, j = 0;
    bought->GetIJ(i, j);
    Cell bed;
    bed.Set(uint32_t(i - 1), uint32_t(j), bought);
    ASSERT_TRUE(gardener->GoTo(bed, FakePers::kJobPlant));
    EXPECT_EQ(bought->GetCount(), 0u);
    Plant& carrot = *bought->GetBed(0);
    EXPECT_EQ(carrot.GetType(), Plant::kCarrot);
    EXPECT_EQ(carrot.GetSeed(), Plant::kCarrot);

    gardener->SetGoodsCode(126); // one pail: one unit
    gardener->GoTo(bed, FakePers::kJobWater);
    EXPECT_EQ(carrot.GetUnits(), 1);
    float t = 0.0f;
    while (!carrot.IsRipe() && t < 10.0f) {
        level->Update(1.0f / 60.0f);
        t += 1.0f / 60.0f;
    }
    EXPECT_NEAR(t, 4.0f / 1.5f + 11.0f / 7.0f, 1.0f / 60.0f);

    bought->SetCurrentBed(0);
    gardener->GoTo(bed, FakePers::kJobHarvest);
    EXPECT_EQ(gardener->GetGoodsCode(), Plant::kCarrot);
    EXPECT_EQ(carrot.GetType(), Plant::kEmpty);
    EXPECT_EQ(asserts.Count(), 0u);
}
