// A crop bed: the five crops' clocks, the water delay, ripeness, harvesting and the saved record.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "Entity/Plant.h"
#include "Game/GameTables.h"
#include "Game/SaveLoadManager.h"
#include "TestSupport.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Growth starts this long after watering.
constexpr float kDelay = Plant::kWaterDelay / Plant::kWaterRate;

class Beds : public ::testing::Test {
protected:
    Beds() { InitGameTables(); }
    ~Beds() override { FreeGameTables(); }

    // A bed with the crop sown and watered with the units.
    void Water(Plant& bed, uint8_t crop, uint8_t units)
    {
        bed.SetType(crop);
        bed.SetSeed(crop);
        bed.SetUnits(units);
    }
    // Frames until the test holds; the time they took, or -1 when it never did within the limit.
    float TimeUntil(Plant& bed, const std::function<bool()>& test, float limit = 60.0f)
    {
        float t = 0.0f;
        while (!test()) {
            if (t > limit)
                return -1.0f;
            bed.Update(kFrame);
            t += kFrame;
        }
        return t;
    }
    void Run(Plant& bed, float seconds)
    {
        for (float t = 0.0f; t < seconds; t += kFrame)
            bed.Update(kFrame);
    }
    std::vector<uint8_t> Record(Plant& bed)
    {
        SaveWriter writer;
        bed.Save(writer);
        return writer.GetBytes();
    }

    TestSupport::AssertRecorder asserts;
    SaveLoadManager registry;
};

struct Crop {
    uint8_t code;
    uint8_t units;
    float steps; // script steps from the start of growth until the bed is ripe
    float slack; // frames either way: growth starts, and a potato's second clock, in the frame they are due
};

// Carrot: unit 0's end; tomato: entry units - 1; potato: past step 40, then the second clock from -1 to 10;
// sunflower: the flowers' second clocks from -1 to 55; wheat: unit 2 from -84 to 52.
const Crop kCrops[] = {
    {Plant::kCarrot, 1, 11.0f, 1.0f},
    {Plant::kTomato, 2, 70.0f, 1.0f},
    {Plant::kPotato, 1, 40.0f + 11.0f, 2.5f},
    {Plant::kSunflower, 1, 56.0f, 1.0f},
    {Plant::kWheat, 3, 136.0f, 1.0f},
};

} // namespace

TEST_F(Beds, EveryCropWaitsForItsWaterThenRipensOnTimeAndStopsOnItsEnds)
{
    for (const Crop& crop : kCrops) {
        SCOPED_TRACE(int(crop.code));
        Plant bed;
        Water(bed, crop.code, crop.units);
        const float clock0 = bed.GetClock(0);
        const float second0 = bed.GetSecondClock(0);
        Run(bed, kDelay - 2 * kFrame);
        EXPECT_EQ(bed.GetClock(0), clock0);
        EXPECT_EQ(bed.GetSecondClock(0), second0);
        EXPECT_GT(bed.GetWaterDelay(), 0.0f);
        EXPECT_FALSE(bed.IsRipe());

        Plant fresh;
        Water(fresh, crop.code, crop.units);
        const float ripe = TimeUntil(fresh, [&] { return fresh.IsRipe(); });
        EXPECT_NEAR(ripe, kDelay + crop.steps / Plant::kStepsPerSecond, crop.slack * kFrame);
        Run(bed, 2 * kFrame);

        // Long after, every clock of a unit stands exactly on an end of its crop's stage table.
        Run(bed, 30.0f);
        EXPECT_TRUE(bed.IsRipe());
        const bool perUnit = crop.code != Plant::kTomato && crop.code != Plant::kSunflower;
        for (uint32_t k = 0; k < (perUnit ? crop.units : 1u); ++k) {
            bool onEnd = false;
            for (uint32_t e = 0; e < 6; ++e)
                onEnd = onEnd || bed.GetClock(k) == Plant::StageEnd(crop.code, e);
            EXPECT_TRUE(onEnd) << k << " " << bed.GetClock(k);
        }
    }
}

TEST_F(Beds, ACarrotsUnitsRipenOneByOneFromTheirPresets)
{
    Plant bed;
    Water(bed, Plant::kCarrot, 3);
    EXPECT_EQ(bed.GetClock(1), -2.0f);
    EXPECT_EQ(bed.GetClock(2), -4.0f);
    // Growth starts after the delay: the units then ripen 11, 10 and 12 steps later.
    const float steps[3] = {11.0f, 10.0f, 12.0f};
    for (uint32_t k = 0; k < 3; ++k) {
        Plant unit;
        Water(unit, Plant::kCarrot, 3);
        const float t = TimeUntil(unit, [&] { return unit.GetClock(k) == Plant::StageEnd(Plant::kCarrot, k); });
        EXPECT_NEAR(t, kDelay + steps[k] / Plant::kStepsPerSecond, kFrame) << k;
    }
    // One carrot unit, watered: about 4.24 s in all.
    Plant one;
    Water(one, Plant::kCarrot, 1);
    EXPECT_NEAR(TimeUntil(one, [&] { return one.IsRipe(); }), 4.0f / 1.5f + 11.0f / 7.0f, 1.5f * kFrame);
}

TEST_F(Beds, NothingGrowsBeforeWateringAndAnEmptyBedIsNeverRipe)
{
    Plant bed;
    EXPECT_FALSE(bed.IsRipe());
    bed.SetType(Plant::kCarrot);
    Run(bed, 20.0f);
    EXPECT_EQ(bed.GetWaterDelay(), Plant::kWaterDelay);
    EXPECT_EQ(bed.GetClock(0), 0.0f);
    EXPECT_FALSE(bed.IsRipe());
}

TEST_F(Beds, HarvestingTheLastUnitEmptiesWithersOrCutsByCrop)
{
    // Carrots and potatoes: the bed is empty at once.
    for (uint8_t code : {Plant::kCarrot, Plant::kPotato}) {
        Plant bed;
        Water(bed, code, 2);
        Run(bed, 40.0f);
        ASSERT_TRUE(bed.IsRipe());
        bed.Harvest();
        EXPECT_EQ(bed.GetType(), code);
        EXPECT_EQ(bed.GetUnits(), 1);
        EXPECT_TRUE(bed.IsRipe());
        bed.Harvest();
        EXPECT_EQ(bed.GetType(), Plant::kEmpty);
        EXPECT_EQ(bed.GetSeed(), 0);
    }
    // Tomatoes and sunflowers: a pause between picks, then the plant withers and goes.
    for (uint8_t code : {Plant::kTomato, Plant::kSunflower}) {
        Plant bed;
        Water(bed, code, 2);
        Run(bed, 30.0f);
        ASSERT_TRUE(bed.IsRipe());
        bed.Harvest();
        EXPECT_EQ(bed.GetPickPause(), 0.2f);
        EXPECT_TRUE(bed.IsRipe());
        bed.Harvest();
        EXPECT_EQ(bed.GetState(), Plant::kWithering);
        EXPECT_EQ(bed.GetType(), code);
        EXPECT_EQ(bed.GetClock(0), 0.0f);
        EXPECT_FALSE(bed.IsRipe());
        const float last = Plant::StageEnd(code, code == Plant::kTomato ? 3 : 4);
        EXPECT_NEAR(TimeUntil(bed, [&] { return bed.GetType() == Plant::kEmpty; }), last / 7.0f, 1.5f * kFrame);
    }
    // Wheat: each cut plays; the bed goes when unit 0's cut has ended.
    Plant wheat;
    Water(wheat, Plant::kWheat, 2);
    Run(wheat, 30.0f);
    ASSERT_TRUE(wheat.IsRipe());
    wheat.Harvest();
    EXPECT_EQ(wheat.GetState(), 2);
    EXPECT_EQ(wheat.GetClock(1), 0.0f);
    EXPECT_EQ(wheat.GetUnits(), 1);
    Run(wheat, 2.0f);
    EXPECT_EQ(wheat.GetClock(1), Plant::StageEnd(Plant::kWheat, 4));
    EXPECT_TRUE(wheat.IsRipe());
    wheat.Harvest();
    EXPECT_EQ(wheat.GetState(), 1);
    EXPECT_EQ(wheat.GetType(), Plant::kWheat);
    EXPECT_NEAR(TimeUntil(wheat, [&] { return wheat.GetType() == Plant::kEmpty; }),
                Plant::StageEnd(Plant::kWheat, 3) / 7.0f, 1.5f * kFrame);
}

TEST_F(Beds, AHarvestWithoutUnitsAndUnknownCropsChangeNothingHarmful)
{
    Plant bed;
    bed.SetType(Plant::kTomato);
    bed.Harvest();
    EXPECT_EQ(bed.GetUnits(), 0);
    EXPECT_EQ(bed.GetState(), Plant::kGrowing);
    EXPECT_EQ(bed.GetType(), Plant::kTomato);

    // The seed goes only with the crop.
    bed.SetSeed(Plant::kTomato);
    bed.SetType(Plant::kWheat);
    EXPECT_EQ(bed.GetSeed(), Plant::kTomato);
    EXPECT_EQ(bed.GetState(), Plant::kWheatGrowing);
    bed.SetType(0);
    EXPECT_EQ(bed.GetSeed(), 0);

    // A code no stage table knows leaves the bed empty.
    bed.SetType(Plant::kCarrot);
    bed.SetType(90);
    EXPECT_EQ(bed.GetType(), Plant::kEmpty);
    bed.SetUnits(3);
    Run(bed, 10.0f);
    bed.Harvest();
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(Beds, TheRecordRoundTripsAndABrokenOneIsRefused)
{
    Plant bed;
    Water(bed, Plant::kPotato, 3);
    Run(bed, 12.0f);
    const std::vector<uint8_t> bytes = Record(bed);

    Plant copy;
    SaveReader reader(bytes);
    copy.Load(reader);
    ASSERT_TRUE(reader.Finished());
    EXPECT_EQ(Record(copy), bytes);
    EXPECT_EQ(copy.GetType(), Plant::kPotato);
    EXPECT_EQ(copy.GetUnits(), 3);

    // Offsets in the record: entity 2 + 5 + 4 = 11, seed 11, units 12, clocks 13.., state last.
    auto refused = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bad = bytes;
        bad[at] = value;
        Plant target;
        SaveReader broken(bad);
        target.Load(broken);
        return broken.Failed() && target.GetType() == Plant::kEmpty;
    };
    EXPECT_TRUE(refused(1, 90));          // no crop
    EXPECT_TRUE(refused(12, 4));          // more units than a bed holds
    EXPECT_TRUE(refused(bytes.size() - 1, 3)); // potatoes have no state 3
    EXPECT_TRUE(refused(11, Plant::kWheat)); // a seed of another crop
    std::vector<uint8_t> nan = bytes;
    const float bad = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&nan[13], &bad, 4);
    Plant target;
    SaveReader broken(nan);
    target.Load(broken);
    EXPECT_TRUE(broken.Failed());

    // A clock past its end is put back on it.
    std::vector<uint8_t> far = bytes;
    const float past = 500.0f;
    std::memcpy(&far[13], &past, 4);
    Plant clamped;
    SaveReader loose(far);
    clamped.Load(loose);
    ASSERT_FALSE(loose.Failed());
    EXPECT_EQ(clamped.GetClock(0), Plant::StageEnd(Plant::kPotato, 0));
}
