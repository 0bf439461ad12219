#include <gtest/gtest.h>

#include <cmath>

#include "../PersRun/WalkWorld.h"
#include "Game/GameParticleManager.h"
#include "Particle/ParticleDrawQueue.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using namespace WalkTest;

namespace {

class Customers_ : public World {
protected:
    // The customer of that kind, in play on the cell with a wish for goods 84 held by the shop.
    PersRunBuyer* Ready(uint8_t kind, int32_t i, int32_t j)
    {
        for (PersRunBuyer* customer : Customers())
            if (customer->GetTargetCode() == kind && !customer->IsActive()) {
                customer->SetActive(true);
                customer->SetIJ(i, j);
                Stock(84, 1);
                EXPECT_TRUE(Shop().UpdateDreamBuyers(customer, customer->GetBuyerNumber(), false));
                return customer;
            }
        ADD_FAILURE() << "no customer of kind " << int(kind);
        return nullptr;
    }
    static int32_t RawFrame(PersRunBuyer& customer) { return customer.Pers::GetFrameIndexDream(); }
};

} // namespace

TEST_F(Customers_, DreamCodesAndFramesMapBothWays)
{
    PersRunBuyer& customer = *Customers()[0];
    for (auto [code, frame] : {std::pair{84, 0}, {104, 5}, {122, 9}, {114, 21}, {-2, 34}, {-4, 36}, {-6, 6}, {-1, -1}}) {
        customer.SetFrameIndexDream(code);
        EXPECT_EQ(RawFrame(customer), frame) << code;
        EXPECT_EQ(customer.GetFrameIndexDream(), code);
    }
    // An unknown code leaves the frame; an unknown frame reads as itself.
    customer.SetFrameIndexDream(84);
    customer.SetFrameIndexDream(200);
    EXPECT_EQ(RawFrame(customer), 0);
    customer.Pers::SetFrameIndexDream(7);
    EXPECT_EQ(customer.GetFrameIndexDream(), 7);
}

TEST_F(Customers_, TheQueueMovesUpOnePlaceAtATimeAndOneCustomerAtATimeIsServed)
{
    Make({1, 1, 1});
    Stock(84, 5);
    // The first goes to the front and is held there by the turn another has.
    Manager().SetBuyerTurn(1);
    Run(5.05f);
    PersRunBuyer& first = *Customers()[0];
    Run(20.0f);
    ASSERT_EQ(first.GetQueueIndex(), 0);
    EXPECT_TRUE(At(first, 6, kFloor));
    Run(5.0f);
    PersRunBuyer& second = *Customers()[1];
    ASSERT_TRUE(second.IsActive());
    // The second comes up behind him, not onto his place.
    EXPECT_EQ(second.GetQueueIndex(), 1);
    EXPECT_TRUE(At(second, 7, kFloor));

    // The turn free, the first is called to the counter, and only then the second takes place 0.
    Manager().SetBuyerTurn(0);
    Run(10.0f, false);
    EXPECT_EQ(first.GetQueueIndex(), PersRunBuyer::kServed);
    EXPECT_EQ(Manager().GetBuyerTurn(), 1);
    EXPECT_TRUE(Shop().IsSelling());
    EXPECT_EQ(second.GetQueueIndex(), 0);
    // The front one waits while the shop sells.
    EXPECT_TRUE(At(second, 6, kFloor));

    // The sale done, the first catches his goods and leaves by the exit; the second is called.
    for (int k = 0; k < 900 && first.IsActive(); ++k)
        Run(1.0f / 30.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_LE(Stocked(84), 4);
    for (int k = 0; k < 300 && second.GetQueueIndex() == 0; ++k)
        Run(1.0f / 30.0f);
    EXPECT_LT(second.GetQueueIndex(), 0);
}

TEST_F(Customers_, ClimbingWhatHeDislikesMakesHimComplainAndGoHome)
{
    Make({9, 2});
    PersRunBuyer& fat = *Ready(147, kRope, kFloor);
    fat.SetQueueIndex(2);
    Manager().SetQueReserved(2, 1);
    Manager().SetBuyerTurn(1);
    EXPECT_TRUE(Shop().HasNoFreeGoodsCell());
    Cell top;
    top.Set(kRope, kTop, &Shop());
    ASSERT_TRUE(fat.SendTo(&top, 0));
    fat.Update(0.0f);
    EXPECT_EQ(fat.GetFrameIndexDream(), -4);
    EXPECT_EQ(RawFrame(fat), 36);
    EXPECT_FLOAT_EQ(fat.GetSpeedFactor(), 2.0f);
    // At the end of a climbing cycle he gives up: angry, his place and the shop's goods let go.
    ASSERT_TRUE(StepUntil(fat, [&] { return fat.GetFrameIndexDream() == PersRunBuyer::kDreamAngry || Playing(fat) == "run2"; }));
    EXPECT_EQ(Manager().IsQueReserved(2), 0);
    EXPECT_EQ(Manager().GetBuyerTurn(), 0);
    EXPECT_FALSE(Shop().HasNoFreeGoodsCell());
    EXPECT_EQ(fat.GetDestination().target, Entities().GetByType(2));
    ASSERT_TRUE(StepUntil(fat, [&] { return Playing(fat) == "run2"; }, 4000));
    EXPECT_EQ(fat.GetFrameIndexDream(), PersRunBuyer::kDreamAngry);

    // The icon blinks only once it has shown for a second.
    PersRunBuyer& girl = *Ready(140, 12, kTop);
    girl.SetFrameIndexDream(-3);
    for (int k = 0; k < 27; ++k)
        girl.Update(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(girl.GetBlinkAlpha(), 1.0f);
    for (int k = 0; k < 6; ++k)
        girl.Update(1.0f / 30.0f);
    EXPECT_LT(girl.GetBlinkAlpha(), 0.9f);
    EXPECT_GT(girl.GetBlinkAlpha(), 0.0f);

    // Who minds no rope climbs without a word.
    PersRunBuyer& peasant = *Ready(139, kRope, kFloor);
    ASSERT_TRUE(peasant.SendTo(&top, 0));
    peasant.Update(0.0f);
    EXPECT_EQ(Playing(peasant), "moveup_rope");
    EXPECT_EQ(peasant.GetFrameIndexDream(), 84);
}

TEST_F(Customers_, TheSleeperSleepsHisFiveSecondsWhateverIsDone)
{
    PersRunBuyer& sleeper = *Ready(142, 12, kTop);
    // The pause cell: only inner cells of a straight run of a row.
    sleeper.GetPath() = {FieldGrid::Cell(3, 16), FieldGrid::Cell(3, 15), FieldGrid::Cell(3, 14)};
    sleeper.PlanStops();
    EXPECT_TRUE(sleeper.GetStopList().empty());
    sleeper.GetPath() = {FieldGrid::Cell(3, 16)};
    sleeper.PlanStops();
    EXPECT_TRUE(sleeper.GetStopList().empty());
    EXPECT_EQ(TestSupport::CountOccurrences(TestSupport::ReadFile("log.log"), "Path is too small!!"), 1u);
    sleeper.GetPath() = {FieldGrid::Cell(13, 16), FieldGrid::Cell(12, 16), FieldGrid::Cell(11, 16)};
    sleeper.PlanStops();
    ASSERT_EQ(sleeper.GetStopList().size(), 1u);
    EXPECT_EQ(sleeper.GetStopList()[0].i, 12);

    sleeper.GetPath().clear();
    sleeper.SetAnimation("extra", Pers::kKeepDirection);
    sleeper.EndAnimation();
    ASSERT_EQ(Playing(sleeper), "sleep");
    EXPECT_FLOAT_EQ(sleeper.GetSleepTimer(), 5.0f);
    // Clicked in his sleep he stirs and sleeps on.
    const Corvane::Vector2 at = sleeper.RootPosition();
    Click(at.x, at.y - 20.0f);
    EXPECT_EQ(Playing(sleeper), "doesnt_awake");
    float slept = 0.0f;
    while (Playing(sleeper) != "awake" && slept < 8.0f) {
        level->Update(1.0f / 30.0f);
        slept += 1.0f / 30.0f;
    }
    EXPECT_EQ(Playing(sleeper), "awake");
    EXPECT_NEAR(slept, 5.0f, 0.2f);
}

TEST_F(Customers_, ARefusedCustomerLeavesAngry)
{
    PersRunBuyer& customer = *Ready(139, 5, kFloor);
    Cell counter;
    Shop().SendPers(&counter, 0);
    customer.GetDestination() = counter;
    customer.SetQueueIndex(PersRunBuyer::kServed);
    customer.StartAction(2);
    EXPECT_EQ(Playing(customer), "idle1");
    EXPECT_EQ(customer.GetDirection(), Pers::kLeft);
    EXPECT_EQ(customer.IsVisible(), 1);
    ASSERT_TRUE(StepUntil(customer, [&] { return Playing(customer) == "run2"; }));
    EXPECT_EQ(customer.GetFrameIndexDream(), PersRunBuyer::kDreamAngry);
    EXPECT_EQ(customer.GetDestination().target, Entities().GetByType(3));
    ASSERT_TRUE(StepUntil(customer, [&] { return !customer.IsActive(); }, 4000));
}

TEST_F(Customers_, TheProfessorsMonsterShowAndTheRecord)
{
    effects.Load();
    PersRunBuyer& professor = *Ready(145, 12, kTop);
    // A stop planned before the save is there after the load.
    professor.GetStopList() = {FieldGrid::Cell(9, kTop)};
    SaveWriter planned;
    professor.Save(planned);
    professor.GetStopList().clear();
    SaveReader plannedReader(planned.GetBytes());
    professor.Load(plannedReader);
    ASSERT_TRUE(plannedReader.Finished());
    ASSERT_EQ(professor.GetStopList().size(), 1u);
    professor.GetStopList().clear();

    professor.SetAnimation("walk_idle", Pers::kKeepDirection);
    professor.EndAnimation();
    ASSERT_EQ(Playing(professor), "extra");
    EXPECT_EQ(professor.GetFrameIndexDream(), -1);
    EXPECT_EQ(professor.GetSavedDream(), 84);
    EXPECT_FALSE(professor.HitTest(professor.RootPosition()));
    Corvane::ParticleDrawQueue* effects = GameParticleManager::GetSingletonPtr()->GetQueue();
    const size_t before = effects->GetCount();
    ASSERT_TRUE(StepUntil(professor, [&] { return professor.GetMonsterParticleDone() != 0; }, 200));
    EXPECT_EQ(effects->GetCount(), before + 1);

    // Saved and loaded in mid-show, the particle is not started again.
    SaveWriter writer;
    professor.Save(writer);
    SaveReader reader(writer.GetBytes());
    professor.Load(reader);
    ASSERT_TRUE(reader.Finished());
    EXPECT_EQ(professor.GetMonsterParticleDone(), 1);
    for (int k = 0; k < 60 && Playing(professor) == "extra"; ++k)
        professor.Update(1.0f / 30.0f);
    EXPECT_LE(effects->GetCount(), before + 1);

    // Each bad record is refused: two stops, a stop off the field, a queue index below -2 or past the places,
    // another kind's record.
    const std::vector<uint8_t>& bytes = writer.GetBytes();
    // From the end: f32 sleep, u8, i32, u8, u16, u8, u32, f32, f32, then the queue index.
    const size_t queueAt = bytes.size() - (4 + 1 + 4 + 1 + 2 + 1 + 4 + 4 + 4) - 4;
    const size_t stopsAt = queueAt - 4 - 4 - 4; // the number, the saved dream, the count of stops
    auto refused = [&](std::vector<uint8_t> bad) {
        SaveReader badReader(std::move(bad));
        professor.Load(badReader);
        return badReader.Failed();
    };
    auto with = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> bad = bytes;
        for (int k = 0; k < 4; ++k)
            bad[at + k] = uint8_t(value >> (8 * k));
        return bad;
    };
    EXPECT_TRUE(refused(with(queueAt, uint32_t(-3))));
    EXPECT_TRUE(refused(with(queueAt, 5)));
    EXPECT_TRUE(refused(with(stopsAt, 2)));
    professor.GetStopList() = {FieldGrid::Cell(9, kTop)};
    SaveWriter withStop;
    professor.Save(withStop);
    std::vector<uint8_t> offField = withStop.GetBytes();
    const size_t stopCellAt = offField.size() - (4 + 1 + 4 + 1 + 2 + 1 + 4 + 4 + 4 + 4 + 4 + 4) - 8;
    offField[stopCellAt] = 40;
    EXPECT_TRUE(refused(offField));
    PersRunBuyer& peasant = *Ready(139, 3, kTop);
    SaveReader otherKind(bytes);
    peasant.Load(otherKind);
    EXPECT_TRUE(otherKind.Failed());
    EXPECT_EQ(Playing(professor), "extra");
}
