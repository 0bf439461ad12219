#include <gtest/gtest.h>

#include "Entity/EntityRope.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleDrawQueue.h"
#include "Particle/ParticleSystem.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "WalkWorld.h"

using namespace WalkTest;
using Corvane::IJ;

namespace {

class Walking : public World {};

Cell To(int32_t i, int32_t j, Entity* target = nullptr)
{
    Cell cell;
    cell.Set(uint32_t(i), uint32_t(j), target);
    return cell;
}

} // namespace

TEST_F(Walking, AWalkerReachesItsTargetAndAWalkThatCannotStartSaysSo)
{
    auto walker = MakeWalker(13, kFloor);
    Cell target = To(8, kFloor);
    ASSERT_TRUE(walker->SendTo(&target, 0));
    EXPECT_EQ(Playing(*walker), "run");
    EXPECT_EQ(walker->GetDirection(), Pers::kLeft);
    EXPECT_TRUE(walker->IsBusy());
    ASSERT_TRUE(StepUntil(*walker, [&] { return walker->ends > 0; }));
    EXPECT_TRUE(At(*walker, 8, kFloor));
    EXPECT_EQ(walker->endCell.i, 8);
    EXPECT_EQ(walker->ends, 1);
    EXPECT_FALSE(walker->IsBusy());

    // Up a floor and back by the rope: the route crosses rows.
    Cell up = To(1, kTop);
    ASSERT_TRUE(walker->SendTo(&up, 0));
    ASSERT_TRUE(StepUntil(*walker, [&] { return walker->ends == 2; }, 6000));
    EXPECT_TRUE(At(*walker, 1, kTop));

    // No route to a cell off the ground: false, standing, not waiting.
    walker->SetWaiting(1);
    Cell nowhere = To(1, 13);
    EXPECT_FALSE(walker->SendTo(&nowhere, 0));
    EXPECT_EQ(Playing(*walker), "stand");
    EXPECT_EQ(walker->GetWaiting(), 0);
    EXPECT_TRUE(walker->GetPath().empty());

    // Sent to the cell he stands on, nothing is walked and nothing arrives, however often he is sent
    // (a helper re-sent to rest where he rests): he is not busy and keeps what he plays.
    Cell here = To(1, kTop);
    walker->SetAnimation("idle1", Pers::kKeepDirection);
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(walker->SendTo(&here, 0));
        walker->Update(0.0f);
    }
    EXPECT_EQ(walker->ends, 2);
    EXPECT_TRUE(walker->GetPath().empty());
    EXPECT_FALSE(walker->IsBusy());
    EXPECT_EQ(Playing(*walker), "idle1");
    // A sender who wants work done there marks him busy and makes the arrival itself, which finds him so.
    walker->SetWaiting(1);
    EXPECT_TRUE(walker->ArriveHere());
    EXPECT_EQ(walker->ends, 3);
    EXPECT_EQ(walker->endWaiting, 1);
    // On his way, nothing arrives before the walk's end.
    Cell away = To(4, kTop);
    ASSERT_TRUE(walker->SendTo(&away, 0));
    EXPECT_FALSE(walker->ArriveHere());
    EXPECT_EQ(walker->ends, 3);
    ASSERT_TRUE(StepUntil(*walker, [&] { return walker->ends == 4; }));
    walker->GetPath().clear();
    walker->SetIJ(1, kTop);
    const int before = walker->ends;

    // A route of one cell, his own, ends at the next update.
    walker->GetPath() = {FieldGrid::Cell(1, kTop)};
    walker->Update(0.0f);
    EXPECT_EQ(walker->ends, before + 1);
    EXPECT_TRUE(walker->GetPath().empty());
}

TEST_F(Walking, EachConnectionHasItsClimbAndSpeed)
{
    // A walker carrying goods climbs the rope in the carrying form at 0.8 of his speed.
    auto carrier = MakeWalker(kRope, kFloor);
    carrier->SetGoodsCode('T');
    Cell top = To(kRope, kTop);
    ASSERT_TRUE(carrier->SendTo(&top, 0));
    carrier->Update(0.0f);
    EXPECT_EQ(Playing(*carrier), "moveup_rope1");
    EXPECT_FLOAT_EQ(carrier->GetSpeedFactor(), 0.8f * 2.4f);
    EXPECT_EQ(carrier->GetDirection(), Pers::kUp);

    // Ladders: 1.2 and 1.6; the fat gentleman and the princess take a ladder as a rope.
    struct Case {
        int32_t column;
        uint8_t code;
        const char* animation;
        float factor;
    };
    for (const Case& c : {Case{kLadder, 139, "moveup_ladder", 1.2f}, Case{kLadder, 147, "moveup_rope", 1.2f},
                          Case{kLadder, 148, "moveup_rope", 1.2f},
                          Case{kFastLadder, 139, "moveup_ladder", 1.6f}}) {
        auto climber = MakeWalker(c.column, kFloor, c.code);
        climber->SetAnimation("moveup", Pers::kUp);
        EXPECT_EQ(Playing(*climber), c.animation) << int(c.code);
        EXPECT_FLOAT_EQ(climber->GetSpeedFactor(), c.factor * 2.4f) << c.animation;
        // Going down takes the connection under his feet.
        climber->SetIJ(c.column, kFloor - 1);
        climber->SetAnimation("movedown", Pers::kDown);
        EXPECT_EQ(Playing(*climber), std::string(c.animation).replace(0, 6, "movedown"));
        // Any other name goes back to the base speed.
        climber->SetAnimation("run", Pers::kLeft);
        EXPECT_FLOAT_EQ(climber->GetSpeedFactor(), 2.4f);
    }
}

TEST_F(Walking, ATeleportJumpsToTheEndOfItsConnection)
{
    const size_t before = Manager().GetTeleportQueue()->GetCount();
    auto walker = MakeWalker(kTeleport, kFloor);
    Cell target = To(kTeleport + 2, kTop);
    ASSERT_TRUE(walker->SendTo(&target, 0));
    walker->Update(0.0f);
    // At the top at once, the cells of the column passed, facing on.
    EXPECT_TRUE(At(*walker, kTeleport, kTop));
    EXPECT_EQ(walker->GetPath().front().i, kTeleport + 1);
    EXPECT_EQ(walker->GetDirection(), Pers::kRight);
    EXPECT_EQ(Manager().GetTeleportQueue()->GetCount(), before + 2);
    ASSERT_TRUE(StepUntil(*walker, [&] { return walker->ends > 0; }));
    EXPECT_TRUE(At(*walker, kTeleport + 2, kTop));

    // And down again.
    Cell down = To(kTeleport, kFloor);
    ASSERT_TRUE(walker->SendTo(&down, 0));
    ASSERT_TRUE(StepUntil(*walker, [&] { return walker->ends > 1; }));
    EXPECT_TRUE(At(*walker, kTeleport, kFloor));

    // A teleport tile with no connection above: he stays, the effect shows on his cell, he stands.
    auto lone = MakeWalker(kLoneTeleport, kFloor);
    lone->SetAnimation("run", Pers::kLeft);
    const size_t shown = Manager().GetTeleportQueue()->GetCount();
    lone->SetAnimation("moveup", Pers::kUp);
    EXPECT_TRUE(At(*lone, kLoneTeleport, kFloor));
    EXPECT_EQ(Playing(*lone), "stand");
    EXPECT_GT(Manager().GetTeleportQueue()->GetCount(), shown);
    // With nothing left of the route (the loop takes cells only while there are some).
    lone->SetIJ(kTeleport, kFloor);
    lone->GetPath().clear();
    lone->SetAnimation("moveup", Pers::kUp);
    EXPECT_TRUE(At(*lone, kTeleport, kTop));
}

TEST_F(Walking, OnlyAWalkerOtherThanTheThiefComingFromTheRightStopsShortOfTheStorehouse)
{
    Entity* storehouse = Entities().GetByType(10);
    Entity* shop = Entities().GetByType(17);
    struct Case {
        int32_t from;
        Entity* target;
        uint8_t type;
        size_t shortened;
    };
    for (const Case& c : {Case{12, storehouse, Pers::kBoy, 1}, Case{12, storehouse, Pers::kThief, 0},
                          Case{12, shop, Pers::kBoy, 0}, Case{0, storehouse, Pers::kBoy, 0}}) {
        auto walker = MakeWalker(c.from, kFloor, 139, c.type);
        Cell target = To(2, kFloor, c.target);
        std::vector<IJ> full;
        Field().FindPath(full, FieldGrid::Cell(c.from, kFloor), FieldGrid::Cell(2, kFloor));
        ASSERT_TRUE(walker->SendTo(&target, 0));
        EXPECT_EQ(walker->GetPath().size(), full.size() - c.shortened) << c.from << " " << int(c.type);
    }
}

TEST_F(Walking, CellsRoundTripAndTheShownRouteKeysOnlyWhereTheRowChanges)
{
    auto walker = MakeWalker(0, 0);
    for (int32_t i = 0; i < FieldGrid::kColumns; ++i)
        for (int32_t j = 0; j < FieldGrid::kRows; ++j) {
            walker->SetIJ(i, j);
            ASSERT_TRUE(At(*walker, i, j)) << i << "," << j;
        }
    EXPECT_FLOAT_EQ(walker->GetOffsetUp(), 12.0f);

    // Standing at (13, 16) with somewhere to go by the rope: (3, 10).
    walker->SetIJ(13, kFloor);
    walker->GetDestination() = To(1, kTop);
    // Signboards over the rope's column from row 11 and over the ladder's: only the one the route climbs
    // from shows its hint.
    auto* rope = dynamic_cast<EntityRope*>(Entities().GetByType(EntityRope::kType));
    ASSERT_NE(rope, nullptr);
    rope->AddSegment(GameField::CellPosition(kRope, kTop + 1));
    rope->AddSegment(GameField::CellPosition(kLadder, kTop + 1));
    ASSERT_TRUE(rope->HasSegmentAt(kRope, kTop + 1) && rope->HasSegmentAt(kLadder, kTop + 1));
    walker->ShowPath();
    ASSERT_FALSE(walker->GetDisplayPath().empty());
    Corvane::Moveable* route = walker->GetPathParticle(0)->GetBaseParticleSystem(0)->GetMoveable();
    std::vector<float> ys;
    for (uint32_t k = 0; k < route->GetKeyCount(); ++k)
        ys.push_back(route->GetValue(k).y);
    // The first key, a pair at each change of row, the last: six rows climbed make 2 + 2 x 6 keys.
    EXPECT_EQ(route->GetKeyCount(), 2u + 2u * 6u);
    EXPECT_FLOAT_EQ(ys.front(), GameField::CellPosition(0, kFloor).y - 10.0f);
    EXPECT_FLOAT_EQ(ys.back(), GameField::CellPosition(0, kTop).y - 10.0f);
    EXPECT_FLOAT_EQ(route->GetVelocity(), 900.0f);
    EXPECT_TRUE(walker->GetPathParticle(0)->IsActive());
    for (const EntityRope::RopeTable& table : rope->GetTables())
        EXPECT_EQ(table.marked, EntityRope::ColumnOf(table).i == kRope ? 1 : 0);
    // Not again while the sparks fly, nor while walking.
    walker->ShowPath();
    EXPECT_EQ(route->GetKeyCount(), 14u);
}

TEST_F(Walking, TheRecordKeepsTheRouteAndRefusesOneNoFieldHolds)
{
    auto walker = MakeWalker(13, kFloor);
    Cell target = To(1, kTop);
    ASSERT_TRUE(walker->SendTo(&target, 0));
    walker->SetWorkFlag(1);
    SaveWriter writer;
    walker->Save(writer);

    auto copy = MakeWalker(0, kFloor);
    SaveReader reader(writer.GetBytes());
    copy->Load(reader);
    ASSERT_TRUE(reader.Finished());
    EXPECT_EQ(copy->GetPath().size(), walker->GetPath().size());
    EXPECT_EQ(copy->GetPath().back().i, 1);
    EXPECT_EQ(copy->GetWorkFlag(), 1);
    EXPECT_TRUE(At(*copy, 13, kFloor));

    // The route's count sits right after the flags; its cells follow it.
    const size_t countAt = writer.GetBytes().size() - 4 - 4 - 8 * walker->GetPath().size();
    auto corrupt = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = writer.GetBytes();
        for (int k = 0; k < 4; ++k)
            bytes[at + k] = uint8_t(value >> (8 * k));
        auto victim = MakeWalker(5, kTop);
        SaveReader bad(bytes);
        victim->Load(bad);
        EXPECT_TRUE(bad.Failed());
        // Nothing of the bad record is taken.
        EXPECT_TRUE(victim->GetPath().empty());
    };
    corrupt(countAt, 417);                 // longer than the field
    corrupt(countAt, 0xFFFFFFFFu);         // far past what the record holds
    corrupt(countAt + 4, 16);              // a column off the field
    corrupt(countAt + 8, uint32_t(-1));    // a row off the field
}
