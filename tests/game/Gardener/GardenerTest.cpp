// The gardener on a one-floor farm of the shipped content: what he does on arrival at the garden, the
// wells and the storehouse, when the beds, the wells and the storehouse change while his animations play,
// what his hand shows, his idles and complaints, and his record.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "../PersRun/WalkWorld.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterWell.h"
#include "Entity/Plant.h"
#include "Game/GameTables.h"
#include "Pers/PersRunGardener.h"
#include "Sound/Sound.h"
#include "Util/Bone.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/Skeleton.h"

using namespace LevelFixture;

namespace {

// Row of the map on which the garden, the storehouse and the wells stand: Farm passes 11 as the
// first map row, so the second string is row 12.
constexpr int32_t kFloor = 12;
// Columns of the two W cells in row 12. The fixture tells the wells apart only by column, so these
// must match the map.
constexpr int32_t kWellA = 10, kWellB = 13;
constexpr float kFrame = 1.0f / 240.0f;

// The garden (7..8) with its gardener, the storehouse, the shop and two wells, all on one floor.
AsciiLevel Farm()
{
    AsciiLevel farm;
    // The second argument is the row of the first string, so each string lands on the row written
    // in its label.
    farm.Map({
        //         0123456789012345
        /* 11 */ "........w.......",
        /* 12 */ ".HH=SS=gg=W==W<>",
        /* 13 */ "................",
        /* 14 */ "................",
        /* 15 */ "=1=2=3=4=5======",
    }, 11);
    return farm;
}

// Each test first asserts Ready(), because the constructor stops before setting the gardener up
// when any of the five entities is missing.
class Gardener_ : private WalkTest::SetCaches, public World {
protected:
    Gardener_()
    {
        // Tables are set up before the level is built and freed again in the destructor.
        InitGameTables();
        Build(Farm());
        EntityManager& entities = *level->GetEntityManager();
        garden = dynamic_cast<EntityGarden*>(entities.GetByType(EntityGarden::kType));
        store = dynamic_cast<EntityStorehouse*>(entities.GetByType(EntityStorehouse::kType));
        // Each well goes by its column: the one at kWellA becomes wellA and any other becomes
        // wellB.
        for (auto [it, end] = entities.GetRange(EntityWaterWell::kType); it != end; ++it) {
            int32_t i = 0, j = 0;
            it->second->GetIJ(i, j);
            (i == kWellA ? wellA : wellB) = dynamic_cast<EntityWaterWell*>(it->second);
        }
        // Without a garden the gardener stays null, and Ready() then fails the test.
        gardener = garden ? dynamic_cast<PersRunGardener*>(garden->GetPers()) : nullptr;
        if (!gardener || !wellA || !wellB || !store)
            return;
        gardener->SetActive(true);
        gardener->SetVisible(0); // his appearance is over
        gardener->SetIJ(7, kFloor);
        // Money so that orders added by the tests can be paid.
        Task().SetMoney(1000);
    }
    ~Gardener_() override { FreeGameTables(); }

    // The field is found by name on the level and cast to GameField; the watering test reads its
    // water marks.
    GameField& Field() { return *dynamic_cast<GameField*>(level->GetByName("GameField")); }
    bool Ready() const { return gardener && wellA && wellB && store; }
    // He reaches the target's cell, sent there by his garden.
    void Arrive(Entity* target, int32_t i)
    {
        // Stands him on the target's cell, records the target as his destination and sets waiting
        // to 1, as during a walk, before the end of the path triggers his arrival logic. Tests
        // then read waiting to see whether the arrival cleared it (0) or kept him busy (1).
        gardener->SetIJ(i, kFloor);
        gardener->GetDestination().Set(uint32_t(i), uint32_t(kFloor), target);
        gardener->SetWaiting(1);
        gardener->EndPathAnimation(i, kFloor);
    }
    // Frames until the condition holds (false when they run out).
    template <typename Condition>
    bool Until(Condition condition, int frames = 4000)
    {
        // Only the gardener is stepped, not the rest of the level; if the condition already holds,
        // no frame runs. The final check returns false when the frames run out.
        for (int k = 0; k < frames && !condition(); ++k)
            gardener->Update(kFrame);
        return condition();
    }
    // Uses >= so that a key passed within a single frame still counts.
    bool AtKey(uint32_t key) { return Until([&] { return gardener->CurrentKey() >= key; }); }
    std::string Playing() const { return gardener->GetPersAnimated()->GetName(); }
    // A bed with a ripe crop of that many units.
    void Ripen(uint32_t bed, uint8_t crop, uint8_t units)
    {
        // Setting kEmpty before the crop resets the bed, so an earlier crop or state does not
        // carry over.
        Plant& plant = *garden->GetBed(bed);
        plant.SetType(Plant::kEmpty);
        plant.SetType(crop);
        plant.SetSeed(crop);
        plant.SetUnits(units);
        // Grows it in 0.1 s steps for at most 60 s of game time.
        for (int k = 0; k < 600 && !plant.IsRipe(); ++k)
            plant.Update(0.1f);
        ASSERT_TRUE(plant.IsRipe());
        // Makes this bed the current one, so his next arrival at the garden works on it.
        garden->SetCurrentBed(bed);
    }
    float HandFrame()
    {
        // Draw first, so the bone frames show his present state.
        gardener->Draw();
        Corvane::Skeleton* skeleton = gardener->GetPersAnimated()->GetSkeleton();
        // Frame of the bone that shows what he holds in his hand.
        return skeleton->GetBone(uint16_t(gardener->GetGoodsBoneIndex()))->mFrame;
    }

    EntityGarden* garden = nullptr;
    EntityStorehouse* store = nullptr;
    EntityWaterWell* wellA = nullptr;
    EntityWaterWell* wellB = nullptr;
    PersRunGardener* gardener = nullptr;
};

} // namespace

TEST_F(Gardener_, HeIsTheManagersGardenerAndAppearsWithMagicAtHisNextArrivalAfterActivation)
{
    ASSERT_TRUE(Ready());
    EXPECT_EQ(gardener->GetType(), Pers::kGardener);
    EXPECT_GT(gardener->GetHatBone(0), 0);
    EXPECT_GT(gardener->GetHatBone(1), 0);
    // Activation makes him visible again after the constructor hid him, so his next arrival plays
    // the appearance.
    gardener->SetActive(true);
    EXPECT_TRUE(gardener->IsVisible());
    EXPECT_FLOAT_EQ(gardener->GetBaseSpeedFactor(), 2.4f);
    // The cap shows until he appears.
    gardener->Draw();
    Corvane::Skeleton* skeleton = gardener->GetPersAnimated()->GetSkeleton();
    // With the cap shown, the two hat bones stand on frames 2 and 1.
    EXPECT_FLOAT_EQ(skeleton->GetBone(uint16_t(gardener->GetHatBone(0)))->mFrame, 2.0f);
    EXPECT_FLOAT_EQ(skeleton->GetBone(uint16_t(gardener->GetHatBone(1)))->mFrame, 1.0f);
    // Whatever the target, the arrival is the appearance.
    Arrive(store, 2);
    EXPECT_EQ(Playing(), "magic");
    EXPECT_FALSE(gardener->IsVisible());
    EXPECT_EQ(gardener->GetWaiting(), 1);
    // Also passes when the content has no such sound.
    EXPECT_TRUE(Heard("pers_magic") || !sounds.GetByName("pers_magic", false));
    ASSERT_TRUE(Until([&] { return Playing() != "magic"; }));
    EXPECT_EQ(Playing(), "stand");
    EXPECT_EQ(gardener->GetWaiting(), 0);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(Gardener_, PlantingSowsAfterKeyEightAndShowsTheSeedAfterKeyFive)
{
    ASSERT_TRUE(Ready());
    // Nothing ordered: he stands and is free.
    Arrive(garden, 7);
    EXPECT_EQ(Playing(), "stand");
    EXPECT_EQ(gardener->GetWaiting(), 0);

    // The order is taken from the queue at once (count 0) and the bed gets its type at arrival,
    // but the seed only between keys 8 and 9.
    ASSERT_TRUE(garden->AddTask('V'));
    Arrive(garden, 7);
    EXPECT_EQ(Playing(), "drip");
    EXPECT_EQ(garden->GetCount(), 0u);
    Plant& bed = *garden->GetBed(0);
    EXPECT_EQ(bed.GetType(), 'V');
    ASSERT_TRUE(AtKey(6));
    // The seed frame in his hand follows from the crop code with a fixed offset.
    EXPECT_FLOAT_EQ(HandFrame(), float('V' - 83));
    ASSERT_TRUE(AtKey(8));
    EXPECT_EQ(bed.GetSeed(), 0);
    ASSERT_TRUE(AtKey(9));
    EXPECT_EQ(bed.GetSeed(), 'V');
    EXPECT_EQ(gardener->GetStep(), PersRunGardener::kStepNone);
    ASSERT_TRUE(Until([&] { return Playing() == "stand"; }));
    EXPECT_EQ(gardener->GetWaiting(), 0);
}

TEST_F(Gardener_, AnOrderFindingBothBedsGrowingStaysQueuedAndPaidUntilABedIsFree)
{
    ASSERT_TRUE(Ready());
    garden->PlantNextEmptyBed(Plant::kCarrot);
    garden->PlantNextEmptyBed(Plant::kWheat);
    ASSERT_TRUE(garden->AddTask('V'));
    // Read after AddTask, so it already includes the charge for the order; the checks below show
    // no refund.
    const int32_t paid = Task().GetMoney();
    // Sent to plant, he finds no bed free: nothing is planted over the crops and the order is not lost.
    Arrive(garden, 7);
    EXPECT_EQ(Playing(), "stand");
    EXPECT_EQ(gardener->GetWaiting(), 0);
    EXPECT_EQ(gardener->GetStep(), PersRunGardener::kStepNone);
    ASSERT_EQ(garden->GetCount(), 1u);
    EXPECT_EQ(garden->GetTask(0), 'V');
    EXPECT_EQ(Task().GetMoney(), paid);
    EXPECT_EQ(garden->GetBed(0)->GetType(), Plant::kCarrot);
    EXPECT_EQ(garden->GetBed(1)->GetType(), Plant::kWheat);
    // Once a bed is free the same order goes into it, still without a refund.
    garden->GetBed(1)->SetType(Plant::kEmpty);
    Arrive(garden, 7);
    EXPECT_EQ(Playing(), "drip");
    EXPECT_EQ(garden->GetCount(), 0u);
    EXPECT_EQ(garden->GetBed(1)->GetType(), 'V');
    EXPECT_EQ(Task().GetMoney(), paid);
}

TEST_F(Gardener_, AtAWellHeTakesThePailAfterKeyThreeOrWalksOnToTheNextWellOrHome)
{
    ASSERT_TRUE(Ready());
    // A planted and sown bed needs water, which sends him to the wells.
    garden->PlantNextEmptyBed('T');
    garden->SowNextBed();
    // Clears both wells' queues, then gives one pail to well B only.
    for (EntityWaterWell* well : {wellA, wellB})
        while (well->GetCount() > 0)
            well->CancelTask(0, false);
    ASSERT_TRUE(wellB->AddTask(127));
    // Well A has nothing: on to well B.
    Arrive(wellA, kWellA);
    // At an empty well he is sent straight on to well B with a fresh path and is not kept waiting.
    EXPECT_EQ(gardener->GetDestination().target, wellB);
    EXPECT_EQ(gardener->GetWaiting(), 0);
    EXPECT_FALSE(gardener->GetPath().empty());

    // Clears the path he was given, so the next arrival starts without it.
    gardener->GetPath().clear();
    Arrive(wellB, kWellB);
    EXPECT_EQ(Playing(), "getwater");
    EXPECT_EQ(gardener->GetDirection(), Pers::kRight);
    // The pail is taken between keys 3 and 4, and that uses up the well's only task.
    ASSERT_TRUE(AtKey(3));
    EXPECT_EQ(gardener->GetGoodsCode(), 0);
    ASSERT_TRUE(AtKey(4));
    EXPECT_EQ(gardener->GetGoodsCode(), 127);
    EXPECT_EQ(wellB->GetCount(), 0u);
    // The winding over, he walks back to the dry bed.
    ASSERT_TRUE(Until([&] { return !gardener->GetPath().empty(); }));
    EXPECT_EQ(gardener->GetDestination().target, garden);

    // No well with water at all: back to his place at the garden.
    gardener->SetGoodsCode(0);
    gardener->GetPath().clear();
    Arrive(wellA, kWellA);
    EXPECT_EQ(gardener->GetDestination().target, garden);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(Gardener_, WateringFillsInSevenTenthsOfTheSpeedAfterKeyTwoThenMarksWetGround)
{
    ASSERT_TRUE(Ready());
    for (float speed : {2.4f, 4.0f}) {
        // Empties bed 0 each round so planting puts the crop there again.
        garden->GetBed(0)->SetType(Plant::kEmpty);
        garden->PlantNextEmptyBed('T');
        // Back from the well: the pail is full again.
        gardener->SetActive(true);
        gardener->SetVisible(0);
        gardener->SetBaseSpeedFactor(speed);
        gardener->SetGoodsCode(127);
        // Counted first, so exactly one new mark can be checked.
        const size_t marks = Field().GetWaterMarks().size();
        Arrive(garden, 7);
        EXPECT_EQ(Playing(), "setwater1");
        EXPECT_EQ(garden->GetBed(0)->GetUnits(), 2) << "a pail of task 127 brings two units";
        ASSERT_TRUE(AtKey(3));
        // The pail empties through its own frames.
        EXPECT_FLOAT_EQ(HandFrame(), 30.0f + std::floor(gardener->GetWaterLevel()));
        int frames = 0;
        while (gardener->GetStep() == PersRunGardener::kStepSetWater && frames < 1000) {
            gardener->Update(kFrame);
            ++frames;
        }
        // Worked: at 2.4 the fill takes 7 / 24 ≈ 0.292 s, about 70 frames; at 4.0, 7 / 40 = 0.175
        // s, 42 frames.
        EXPECT_NEAR(frames * kFrame, 7.0f / (speed * 10.0f), 2.5f * kFrame) << speed;
        EXPECT_FLOAT_EQ(gardener->GetWaterLevel(), 7.0f);
        // 30 + 7 once the level reaches 7.
        EXPECT_FLOAT_EQ(HandFrame(), 37.0f);
        ASSERT_EQ(Field().GetWaterMarks().size(), marks + 1);
        // The mark lies on the watered bed's cell.
        EXPECT_EQ(Field().GetWaterMarks().back().position, GameField::CellPosition(7, kFloor));
        ASSERT_TRUE(Until([&] { return Playing() == "stand"; }));
        EXPECT_EQ(gardener->GetGoodsCode(), 0);
        EXPECT_EQ(gardener->GetWaiting(), 0);
    }
}

TEST_F(Gardener_, HarvestsTakeTheCropOnceAfterTheirTakeKeyAndTheHandShowsItsFrame)
{
    ASSERT_TRUE(Ready());
    // Per crop: ripe units, expected harvest animation, key after which the unit is taken, and the
    // hand frame drawn once he stands.
    struct Case {
        uint8_t crop;
        uint8_t units;
        const char* animation;
        uint32_t take;
        uint16_t frame;
    };
    const Case cases[] = {
        {'T', 3, "carrot03", 2, 8}, {'W', 3, "sunflower03", 1, 14}, {'X', 2, "wheat02", 3, 19}, {'U', 1, "tomato01", 3, 9}};
    for (const Case& c : cases) {
        Ripen(0, c.crop, c.units);
        gardener->SetGoodsCode(0);
        Arrive(garden, 7);
        ASSERT_EQ(Playing(), c.animation);
        EXPECT_EQ(gardener->GetDirection(), Pers::kLeft);
        EXPECT_EQ(gardener->GetFrameIndexDream(), -1);
        // One unit leaves the bed between the take key and the next key.
        ASSERT_TRUE(AtKey(c.take));
        EXPECT_EQ(gardener->GetGoodsCode(), 0) << c.animation;
        ASSERT_TRUE(AtKey(c.take + 1));
        EXPECT_EQ(gardener->GetGoodsCode(), c.crop) << c.animation;
        EXPECT_EQ(garden->GetBed(0)->GetUnits(), c.units - 1) << c.animation;
        // In this case the split drawing and the bed redraw are both set once the unit is taken.
        if (c.crop == 'X') {
            EXPECT_TRUE(gardener->GetDrawSplit() && gardener->GetRedrawBed());
        }
        // Many frames past the key still take one unit only.
        ASSERT_TRUE(Until([&] { return Playing() == "stand1"; }));
        EXPECT_EQ(garden->GetBed(0)->GetUnits(), c.units - 1) << c.animation;
        // The split drawing ends with the harvest.
        EXPECT_EQ(gardener->GetDrawSplit(), 0);
        EXPECT_EQ(gardener->GetWaiting(), 0);
        gardener->Draw();
        EXPECT_EQ(gardener->GetDrawnGoodsFrame(), c.frame);
    }
    // Sent to plant, he plants beside a ripe crop, and the flag is spent.
    Ripen(0, 'T', 3);
    gardener->SetGoodsCode(0);
    ASSERT_TRUE(garden->AddTask('U'));
    Cell bed;
    bed.Set(7, kFloor, garden);
    gardener->SetIJ(9, kFloor);
    // Sent from column 9 with a planting order queued and bed 0 ripe, he gets the skip flag; on
    // arrival he plants in bed 1 instead of harvesting, and the flag is cleared.
    ASSERT_TRUE(gardener->SendTo(&bed, 1));
    gardener->SetWaiting(1);
    EXPECT_EQ(gardener->GetSkipHarvest(), 1);
    ASSERT_TRUE(Until([&] { return Playing() == "drip"; }));
    EXPECT_EQ(gardener->GetSkipHarvest(), 0);
    EXPECT_EQ(garden->GetBed(1)->GetType(), 'U');
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(Gardener_, AFullStorehouseKeepsHisCropPlaysTheCropIdlesAndHeComplainsEveryElevenSeconds)
{
    ASSERT_TRUE(Ready());
    // Fills the store, with at most 200 items.
    for (int k = 0; k < 200 && !store->GetCells().IsFull(); ++k)
        store->GetCells().AddItem('V');
    ASSERT_TRUE(store->GetCells().IsFull());
    gardener->SetGoodsCode('T');
    Arrive(store, 2);
    EXPECT_EQ(gardener->GetGoodsCode(), 'T');
    EXPECT_EQ(gardener->GetFrameIndexDream(), 7);
    EXPECT_EQ(gardener->GetWaiting(), 0);

    // Fixed seed so the idle chosen is reproducible; either of the two carrot idles is accepted.
    Corvane::SeedRandom(3);
    gardener->UpdateIdle(0.03f);
    EXPECT_TRUE(Playing() == "idle_carrot011" || Playing() == "idle_carrot021") << Playing();
    EXPECT_EQ(gardener->GetStep(), PersRunGardener::kStepIdleGoods);
    EXPECT_EQ(gardener->GetWaiting(), 1);
    // 109 × 0.1 s = 10.9 s brings no complaint; the next 0.2 s passes 11 s and the complaint
    // sounds.
    for (int k = 0; k < 109; ++k)
        gardener->Update(0.1f);
    EXPECT_FALSE(Heard("gardener_no"));
    gardener->Update(0.2f);
    EXPECT_TRUE(Heard("gardener_no"));

    // Room again: at the end of his idle he carries the crop off.
    ASSERT_TRUE(store->GetCells().RemoveItem('V'));
    // Moves him off the storehouse cell so that a walk there needs a path.
    gardener->SetIJ(9, kFloor);
    gardener->UpdateIdle(0.03f);
    ASSERT_TRUE(Until([&] { return !gardener->GetPath().empty(); }));
    EXPECT_EQ(gardener->GetDestination().target, store);
    EXPECT_EQ(gardener->GetFrameIndexDream(), -1);
    EXPECT_EQ(gardener->GetWaiting(), 1);
}

TEST_F(Gardener_, ARecordTakenMidWateringContinuesIdenticallyAndBadRecordsAreRefused)
{
    ASSERT_TRUE(Ready());
    garden->PlantNextEmptyBed('T');
    // A different pail code from the watering test, taken to mid-watering: just past key 3, plus
    // 0.1 s.
    gardener->SetGoodsCode(128);
    Arrive(garden, 7);
    ASSERT_TRUE(AtKey(3));
    gardener->Update(0.1f);
    SaveWriter writer;
    gardener->Save(writer);
    const std::vector<uint8_t> bytes = writer.GetBytes();
    // 40 steps of 4 frames, about 0.67 s; the result tuple must match after the record is loaded.
    auto run = [&] {
        for (int k = 0; k < 40; ++k)
            gardener->Update(kFrame * 4.0f);
        return std::tuple(gardener->GetWaterLevel(), gardener->GetStep(), Playing(), gardener->GetGoodsCode());
    };
    const auto first = run();
    SaveReader reader(bytes);
    gardener->Load(reader);
    // The load has to use up the record exactly.
    ASSERT_TRUE(reader.Finished());
    EXPECT_EQ(run(), first);

    // The tail: step, take key, frame, code, water, split, redraw, idle, skip, complaint.
    const size_t tail = bytes.size() - PersRunGardener::kRecordTail;
    // A patched record must fail and leave the water level as it was, so nothing from it is
    // applied.
    auto refused = [&](size_t offset, std::vector<uint8_t> value) {
        std::vector<uint8_t> bad = bytes;
        std::copy(value.begin(), value.end(), bad.begin() + long(tail + offset));
        const float water = gardener->GetWaterLevel();
        SaveReader badReader(bad);
        gardener->Load(badReader);
        return badReader.Failed() && gardener->GetWaterLevel() == water;
    };
    // Step bytes 5 and 121 are refused.
    EXPECT_TRUE(refused(0, {5}));
    EXPECT_TRUE(refused(0, {121}));
    // A water level above the 7 at which watering ends, and NaN, are both refused.
    EXPECT_TRUE(refused(8, {0, 0, 0xf0, 0x40})); // 7.5
    EXPECT_TRUE(refused(8, {0, 0, 0xc0, 0x7f})); // NaN
    EXPECT_TRUE(refused(16, {0, 0, 0x80, 0x7f})); // infinity
    // A record cut 3 bytes short fails.
    SaveReader shortReader(std::vector<uint8_t>(bytes.begin(), bytes.end() - 3));
    gardener->Load(shortReader);
    EXPECT_TRUE(shortReader.Failed());
    EXPECT_EQ(asserts.Count(), 0u);
}
