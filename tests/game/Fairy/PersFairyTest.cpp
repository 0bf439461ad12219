// The roaster's fairy: the shapes and speeds of her flights, her landing, the hover turn that takes her
// through the door, the building's busy window, both inputs fetched at once, her idles and complaints,
// and her record taken mid-flight.

#include "../Boy/HelperWorld.h"

#include <cmath>
#include <numbers>
#include <set>

#include "Game/GameField.h"
#include "Pers/PersFairy.h"
#include "Pers/PersSkeletonAnimation.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using namespace HelperWorld;
using Corvane::Vector2;

namespace {

constexpr uint8_t kMeat = 'r';
constexpr uint8_t kSpice = '_';
constexpr uint8_t kRoast = 's';

Vector2 Rest(int32_t i, int32_t j)
{
    const Vector2 corner = GameField::CellPosition(i, j);
    return Vector2(corner.x + 32.0f, corner.y - 32.0f);
}

float Distance(const Vector2& a, const Vector2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

Cell To(int32_t i, int32_t j, Entity* target)
{
    Cell cell;
    cell.Set(uint32_t(i), uint32_t(j), target);
    return cell;
}

class Fairy : public World {
protected:
    Fairy()
    {
        fairy = roaster ? dynamic_cast<PersFairy*>(roaster->GetPers()) : nullptr;
        if (!fairy)
            return;
        // Bought again at her door: the landing there is her magic; its end lets her work.
        fairy->SetActive(true);
        const Cell door = DoorOf(*roaster);
        fairy->SetIJ(int32_t(door.i), int32_t(door.j));
        fairy->EndAnimation();
    }
    // Runs her until the flight is over.
    bool Land(float dt = 1.0f / 60.0f)
    {
        for (int k = 0; k < 2000 && fairy->IsFlying(); ++k)
            fairy->Update(dt);
        return !fairy->IsFlying();
    }
    // Runs her until the animation plays (the hover turn comes round within a few seconds).
    bool Until(const char* name)
    {
        for (int k = 0; k < 1000 && Playing(*fairy) != name; ++k)
            fairy->Update(1.0f / 60.0f);
        return Playing(*fairy) == name;
    }

    PersFairy* fairy = nullptr;
};

} // namespace

TEST_F(Fairy, FlightsBulgeByTheirDirectionAndLandOverTheCell)
{
    ASSERT_TRUE(fairy && store);
    EXPECT_EQ(fairy->GetPersAnimated()->GetId(), kRoaster);
    EXPECT_EQ(fairy->GetWaiting(), 0);
    EXPECT_FLOAT_EQ(fairy->GetBaseSpeedFactor(), 90.0f);
    struct Case {
        int32_t fromI, fromJ, toI, toJ;
        uint8_t mode;
        Vector2 offset; // of the middle control points
    };
    const Case cases[] = {
        {2, 10, 8, 10, 0, {0.0f, -150.0f}},  // across: up by 150
        {5, 5, 5, 10, 0, {250.0f, 0.0f}},    // straight down: right by 250
        {5, 10, 5, 5, 0, {150.0f, 0.0f}},    // straight up: right by 150
        {5, 10, 5, 5, 1, {250.0f, 0.0f}},    // mode 1 reverses the direction the angle is taken from
    };
    for (const Case& c : cases) {
        fairy->GetPosition() = Rest(c.fromI, c.fromJ);
        Cell target = To(c.toI, c.toJ, nullptr);
        fairy->GetDestination().Set(0, 0, store);
        ASSERT_TRUE(fairy->SendTo(&target, c.mode));
        const auto& p = fairy->GetFlyPoints();
        ASSERT_EQ(p.size(), 4u);
        const Vector2 p0 = Rest(c.fromI, c.fromJ), p3 = Rest(c.toI, c.toJ);
        EXPECT_FLOAT_EQ(p[1].x - p0.x, c.offset.x) << c.toI << "," << c.toJ << " mode " << int(c.mode);
        EXPECT_FLOAT_EQ(p[1].y - p0.y, c.offset.y) << c.toI << "," << c.toJ << " mode " << int(c.mode);
        EXPECT_FLOAT_EQ(p[2].x - p3.x, c.offset.x);
        EXPECT_FLOAT_EQ(p[2].y - p3.y, c.offset.y);
        const float estimate =
            (Distance(p[0], p[1]) + Distance(p[1], p[2]) + Distance(p[2], p[3]) + Distance(p[3], p[0])) / 2.0f;
        EXPECT_FLOAT_EQ(fairy->GetFlySpeed(), 90.0f / estimate);
        EXPECT_TRUE(fairy->IsBusy());
    }
    // A slanting flight is bent to the side: the middle points stand off the straight line by the bulge.
    fairy->GetPosition() = Rest(2, 6);
    Cell slant = To(4, 12, nullptr);
    ASSERT_TRUE(fairy->SendTo(&slant, 0));
    EXPECT_NEAR(Distance(fairy->GetFlyPoints()[0], fairy->GetFlyPoints()[1]), 250.0f, 0.01f);

    // She lands over the cell, facing the way she flew; the flight's time is back at 0.
    fairy->GetPosition() = Rest(2, 10);
    fairy->GetDestination().Set(0, 0, nullptr);
    Cell across = To(8, 10, nullptr);
    ASSERT_TRUE(fairy->SendTo(&across, 0));
    fairy->Update(0.3f);
    EXPECT_LT(fairy->GetPosition().y, Rest(2, 10).y);
    ASSERT_TRUE(Land());
    EXPECT_FLOAT_EQ(fairy->GetAnchor().x, Rest(8, 10).x);
    EXPECT_FLOAT_EQ(fairy->GetAnchor().y, Rest(8, 10).y);
    EXPECT_EQ(fairy->GetDirection(), Pers::kRight);
    EXPECT_FLOAT_EQ(fairy->GetFlyTime(), 0.0f);
    int32_t i = 0, j = 0;
    fairy->GetIJ(&i, &j);
    EXPECT_EQ(i, 8);
    EXPECT_EQ(j, 10);

    // Sent where she is bound already: no new flight, false only for mode 2.
    const Vector2 before = fairy->GetFlyPoints()[1];
    EXPECT_TRUE(fairy->SendTo(&across, 0));
    EXPECT_TRUE(fairy->SendTo(&across, 1));
    EXPECT_FALSE(fairy->SendTo(&across, 2));
    EXPECT_FALSE(fairy->IsFlying());
    EXPECT_FLOAT_EQ(fairy->GetFlyPoints()[1].x, before.x);

    // A flight of no length lands at her next update and nothing becomes a non-number, even at dt 0.
    Cell here = To(8, 10, store);
    fairy->SetWaiting(0);
    ASSERT_TRUE(fairy->SendTo(&here, 0));
    fairy->Update(0.0f);
    EXPECT_FALSE(fairy->IsFlying());
    EXPECT_TRUE(std::isfinite(fairy->GetPosition().x) && std::isfinite(fairy->GetPosition().y));
    EXPECT_TRUE(std::isfinite(fairy->GetFlySpeed()));
}

TEST_F(Fairy, AnErrandFetchesBothInputsEntersAtTheTurnAndDeliversTheRoast)
{
    ASSERT_TRUE(fairy && store);
    store->GetCells().AddItem(kMeat);
    store->GetCells().AddItem(kSpice);
    Order(*roaster);
    ASSERT_EQ(roaster->GetCount(), 1u);

    // To the storehouse; the landing takes both inputs and the order, and asks the building to steer her.
    Cell storeDoor = DoorOf(*store);
    ASSERT_TRUE(fairy->SendTo(&storeDoor, 1));
    fairy->SetWaiting(1);
    roaster->SetPersTimer(0.0f);
    ASSERT_TRUE(Land());
    EXPECT_FLOAT_EQ(roaster->GetPersTimer(), PersFairy::kSteerNow);
    EXPECT_EQ(fairy->GetGoodsCode(), kMeat);
    EXPECT_TRUE(fairy->HasTwoInputs());
    EXPECT_EQ(Stored(kMeat), 0);
    EXPECT_EQ(Stored(kSpice), 0);
    EXPECT_EQ(roaster->GetCount(), 0u);
    EXPECT_EQ(Playing(*fairy), "run2");
    EXPECT_EQ(fairy->GetWaiting(), 0);

    // To the door: the entry waits for the hover's turn, which runs four times as fast meanwhile.
    Cell door = DoorOf(*roaster);
    ASSERT_TRUE(fairy->SendTo(&door, 2));
    fairy->SetWaiting(1);
    ASSERT_TRUE(Land());
    EXPECT_EQ(fairy->GetDoorState(), uint32_t(PersFairy::kDoorEnter));
    fairy->Update(0.0f);
    EXPECT_EQ(Playing(*fairy), "in_fairy1");
    EXPECT_FALSE(fairy->HasTwoInputs());
    fairy->EndAnimation();
    EXPECT_EQ(fairy->GetGoodsCode(), 0);
    EXPECT_GT(roaster->GetWorkRemaining(), 0.0f);
    EXPECT_EQ(fairy->GetWaiting(), 0);

    // Hovering: the phase runs at 1 a second, at 4 once the product is ready; she leaves at the wrap.
    fairy->Update(0.5f);
    EXPECT_NEAR(fairy->GetFlyTime(), 0.5f, 1e-4f);
    fairy->StartAction(0);
    EXPECT_TRUE(fairy->IsBusy());
    fairy->Update(0.1f);
    EXPECT_NEAR(fairy->GetFlyTime(), 0.9f, 1e-4f);
    EXPECT_EQ(Playing(*fairy), "run");

    // While "out_fairy" plays the building is busy for keys 2 to 8 (of 10), and free once it ends.
    ASSERT_TRUE(Until("out_fairy"));
    const int32_t last = PersFairy::DoorWindowEnd(kRoaster, false);
    EXPECT_EQ(last, 8);
    bool sawBusy = false;
    for (int k = 0; k < 600 && Playing(*fairy) == "out_fairy"; ++k) {
        const int32_t key = int32_t(fairy->GetPersAnimated()->GetKeyIndex());
        if (key >= 2 && key <= last) {
            EXPECT_EQ(roaster->IsBusy(), 1) << key;
            sawBusy = true;
        }
        fairy->Update(1.0f / 60.0f);
    }
    EXPECT_TRUE(sawBusy);
    EXPECT_EQ(roaster->IsBusy(), 0);

    // Out with the roast, she flies it to the storehouse, where it lands.
    EXPECT_EQ(fairy->GetGoodsCode(), kRoast);
    EXPECT_TRUE(fairy->IsFlying());
    EXPECT_EQ(fairy->GetDestination().target, store);
    ASSERT_TRUE(Land());
    EXPECT_EQ(Stored(kRoast), 1);
    EXPECT_EQ(fairy->GetGoodsCode(), 0);
    EXPECT_TRUE(Heard("adding_goods_to_storehouse"));
    // The run is still the building's: she fetches nothing and has nothing to complain of.
    EXPECT_EQ(fairy->GetFrameIndexDream(), -1);
    EXPECT_FALSE(fairy->HasTwoInputs());
}

TEST_F(Fairy, IdlesComplaintsAndAFullStorehouse)
{
    ASSERT_TRUE(fairy && store);
    // With the storehouse full she stays sad: the ends of her animations send her nowhere.
    FillStore('Y');
    ASSERT_TRUE(store->GetCells().IsFull());
    fairy->SetFrameIndexDream(7);
    fairy->UpdateIdle(0.03f);
    const std::string sad = Playing(*fairy);
    EXPECT_TRUE(sad == "idle_fairy21" || sad == "idle_fairy22" || sad == "idle_fairy23") << sad;
    EXPECT_TRUE(fairy->HasIdlePose());
    EXPECT_EQ(fairy->GetWaiting(), 1);
    Silence("fairy_no");
    fairy->Update(9.9f);
    EXPECT_FALSE(Heard("fairy_no"));
    fairy->Update(0.2f);
    EXPECT_TRUE(Heard("fairy_no"));

    EXPECT_FALSE(fairy->IsFlying());
    EXPECT_EQ(fairy->GetWaiting(), 0);

    // Delivering into a full storehouse: the roast stays with her and she waits.
    fairy->SetFrameIndexDream(-1);
    fairy->SetGoodsCode(kRoast);
    Cell storeDoor = DoorOf(*store);
    ASSERT_TRUE(fairy->SendTo(&storeDoor, 0));
    fairy->SetWaiting(1);
    ASSERT_TRUE(Land());
    EXPECT_EQ(fairy->GetGoodsCode(), kRoast);
    EXPECT_EQ(fairy->GetFrameIndexDream(), 7);
    fairy->EndAnimation();
    EXPECT_EQ(fairy->GetWaiting(), 0);
    EXPECT_FALSE(fairy->HasIdlePose());
    // Room again: the next end of an animation hands the roast in.
    store->GetCells().RemoveItem('Y');
    fairy->EndAnimation();
    fairy->Update(0.0f);
    EXPECT_EQ(fairy->GetGoodsCode(), 0);
    EXPECT_EQ(Stored(kRoast), 1);
    EXPECT_EQ(fairy->GetWaiting(), 0);
}

TEST_F(Fairy, ASaveMidFlightContinuesAlikeAndABadRecordIsRefused)
{
    ASSERT_TRUE(fairy && store);
    Cell storeDoor = DoorOf(*store);
    ASSERT_TRUE(fairy->SendTo(&storeDoor, 0));
    fairy->Update(0.4f);
    SaveWriter writer;
    fairy->Save(writer);
    for (int k = 0; k < 20; ++k)
        fairy->Update(1.0f / 60.0f);
    const Vector2 expected = fairy->GetPosition();

    for (int k = 0; k < 40; ++k)
        fairy->Update(1.0f / 60.0f);
    SaveReader reader(writer.GetBytes());
    fairy->Load(reader);
    ASSERT_FALSE(reader.Failed());
    EXPECT_TRUE(reader.Finished());
    EXPECT_TRUE(fairy->IsFlying());
    for (int k = 0; k < 20; ++k)
        fairy->Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(fairy->GetPosition().x, expected.x);
    EXPECT_FLOAT_EQ(fairy->GetPosition().y, expected.y);

    // The tail: times, flags, anchor, door state (46 bytes from the end), the count (36) and the points.
    const std::vector<uint8_t>& good = writer.GetBytes();
    struct Corrupt {
        size_t fromEnd;
        uint8_t value;
        const char* what;
    };
    for (const Corrupt& c : {Corrupt{46, 3, "door state"}, Corrupt{36, 3, "point count"}, Corrupt{63 - 3, 0xFF, "fly time"},
                             Corrupt{1, 0xFF, "last point"}}) {
        std::vector<uint8_t> bytes = good;
        bytes[bytes.size() - c.fromEnd] = c.value;
        if (c.value == 0xFF)
            bytes[bytes.size() - c.fromEnd - 1] = 0xFF;
        SaveReader bad(bytes);
        fairy->Load(bad);
        EXPECT_TRUE(bad.Failed()) << c.what;
    }
}

TEST_F(Fairy, EverySetHoldsWhatItsHelperPlays)
{
    // Each kind's fairy: her plain and kind forms, her wings at the "body" bone, and door animations long
    // enough for the building's busy window.
    for (uint8_t code : {38, 42, 54, 58, 66}) {
        PersFairy kind(code);
        kind.Load();
        ASSERT_EQ(kind.GetPersAnimatedCount(), 2u) << int(code);
        EXPECT_GE(kind.GetWingBone(), 0) << int(code);
        for (uint16_t state : {0, 1}) {
            kind.SetPersAnimated(state);
            for (const char* name : {"run", "run1", "run2", "magic", "in_fairy1", "out_fairy", "idle_fairy11", "idle_fairy12",
                                     "idle_fairy13", "idle_fairy21", "idle_fairy22", "idle_fairy23"}) {
                kind.GetPersAnimated()->SetAnimation(name);
                EXPECT_EQ(Playing(kind), name) << int(code) << " state " << state;
            }
        }
        kind.SetPersAnimated(1);
        for (const bool entering : {true, false}) {
            kind.GetPersAnimated()->SetAnimation(entering ? "in_fairy1" : "out_fairy");
            const auto* played = kind.GetPersAnimated()->GetCurrent();
            ASSERT_NE(played, nullptr);
            EXPECT_GE(int32_t(played->GetKeyFrameCount()), PersFairy::DoorWindowEnd(code, entering) + 2) << int(code);
        }
    }
}

TEST_F(Fairy, TheBuildingSteersHerAtOnceAndADoorTurnWaitsForTheSwingToComeRound)
{
    ASSERT_TRUE(fairy && store);
    // Landed at the storehouse with both inputs: the building's very next update sends her to its door.
    store->GetCells().AddItem(kMeat);
    store->GetCells().AddItem(kSpice);
    Order(*roaster);
    Cell storeDoor = DoorOf(*store);
    ASSERT_TRUE(fairy->SendTo(&storeDoor, 1));
    fairy->SetWaiting(1);
    roaster->SetPersTimer(0.0f);
    ASSERT_TRUE(Land());
    ASSERT_TRUE(fairy->HasTwoInputs());
    roaster->Update(0.0f);
    EXPECT_TRUE(fairy->IsFlying());
    EXPECT_EQ(fairy->GetDestination().target, roaster);
    const Cell door = DoorOf(*roaster);
    EXPECT_EQ(fairy->GetDestination().i, door.i);
    EXPECT_EQ(fairy->GetDestination().j, door.j);
    ASSERT_TRUE(Land());
    fairy->Update(0.0f);
    ASSERT_EQ(Playing(*fairy), "in_fairy1");
    fairy->EndAnimation();

    // The roast ready a radian into her swing: she comes out only when the swing has come round, at four
    // times its pace, and not a frame before.
    fairy->Update(1.0f);
    ASSERT_NEAR(fairy->GetFlyTime(), 1.0f, 1e-4f);
    fairy->StartAction(0);
    const float step = 1.0f / 240.0f;
    float waited = 0.0f;
    while (Playing(*fairy) != "out_fairy" && waited < 5.0f) {
        fairy->Update(step);
        waited += step;
    }
    ASSERT_EQ(Playing(*fairy), "out_fairy");
    EXPECT_NEAR(waited, (2.0f * std::numbers::pi_v<float> - 1.0f) / 4.0f, 1.5f * step);

    // Busy only from key 2 to the window's last key, free once she is out.
    const int32_t last = PersFairy::DoorWindowEnd(kRoaster, false);
    std::set<int32_t> busy, open;
    for (int k = 0; k < 2000 && Playing(*fairy) == "out_fairy"; ++k) {
        const int32_t key = int32_t(fairy->GetPersAnimated()->GetKeyIndex());
        (roaster->IsBusy() ? busy : open).insert(key);
        fairy->Update(step);
    }
    ASSERT_FALSE(busy.empty());
    EXPECT_EQ(*busy.begin(), 2);
    EXPECT_EQ(*busy.rbegin(), last);
    EXPECT_TRUE(open.count(0) && open.count(1));
    EXPECT_EQ(roaster->IsBusy(), 0);
}
