#include <gtest/gtest.h>

#include <algorithm>

#include "../PersRun/WalkWorld.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/Skeleton.h"

using namespace WalkTest;

namespace {

class Characters : public World {};

// A walker that notes when it is drawn.
class Drawn : public Walker {
public:
    Drawn(uint8_t code, uint8_t type, std::vector<Pers*>& journal) : Walker(code, type), mJournal(journal) {}
    void Draw() override { mJournal.push_back(this); }

private:
    std::vector<Pers*>& mJournal;
};

size_t IndexOf(const PersManager& manager, const Pers* pers)
{
    const auto& list = manager.GetCharacters();
    return size_t(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == pers; }) - list.begin());
}

} // namespace

TEST_F(Characters, CustomersComeInEveryFiveSecondsWhileTheShopHasGoodsAndRoom)
{
    Make({1, 1, 1, 1});
    // Nothing in the shop: nobody comes.
    Run(6.0f, false);
    EXPECT_EQ(Manager().GetBuyersIn(), 0);
    Stock(84, 10);
    Run(5.1f, false);
    ASSERT_EQ(Manager().GetBuyersIn(), 1);
    PersRunBuyer* first = Customers()[0];
    EXPECT_TRUE(first->IsActive());
    // The wish the shop gave him survives his coming into play; he heads for the last place.
    EXPECT_EQ(first->GetFrameIndexDream(), 84);
    EXPECT_EQ(first->GetQueueIndex(), 4);
    EXPECT_EQ(first->GetDestination().i, 10u);
    EXPECT_EQ(first->GetSerial() + 1, Customers()[1]->GetSerial());
    EXPECT_EQ(Manager().GetPersById(first->GetId()), first);
    EXPECT_EQ(Manager().GetPersById(999), nullptr);

    // A shop of level 0 takes a second, and no more while two are on the level (the sale never ends here).
    Run(5.0f, false);
    EXPECT_EQ(Manager().GetBuyersIn(), 2);
    Run(11.0f, false);
    EXPECT_EQ(Manager().GetBuyersIn(), 2);
    // One leaving by a signpost makes room.
    first->GetDestination().target = Entities().GetByType(3);
    first->EndPathAnimation(15, kFloor);
    EXPECT_FALSE(first->IsActive());
    EXPECT_EQ(Manager().GetBuyersIn(), 1);
    Run(5.1f, false);
    EXPECT_EQ(Manager().GetBuyersIn(), 2);
    const std::vector<PersRunBuyer*> customers = Customers();
    EXPECT_EQ(std::count_if(customers.begin(), customers.end(), [](PersRunBuyer* c) { return c->IsActive(); }), 2);

    // A level without a way in lets nobody in.
    Manager().BuyerLeft();
    Manager().BuyerLeft();
    Manager().BuyerLeft();
    EXPECT_EQ(Manager().GetBuyersIn(), 0);
}

TEST_F(Characters, TheNextCustomerIsScheduledOnlyBeforeTheFirstComes)
{
    Stock(84, 3);
    Manager().ScheduleNextBuyer();
    Run(0.05f, false);
    ASSERT_EQ(Manager().GetBuyersIn(), 1);
    const float timer = Manager().GetNextBuyerTimer();
    Manager().ScheduleNextBuyer();
    EXPECT_FLOAT_EQ(Manager().GetNextBuyerTimer(), timer);

    // The queue places: none, then out-of-range indices read (-1, -1) and 0.
    SaveWriter empty;
    auto header = [](SaveWriter& w, uint32_t places) {
        w.F32(0);
        w.I32(0);
        w.U8(0);
        w.U32(places);
    };
    header(empty, 0);
    SaveReader reader(empty.GetBytes());
    Manager().Load(reader);
    ASSERT_TRUE(reader.Finished());
    EXPECT_EQ(Manager().GetBuyersQueCell(PersManager::kLastPlace).i, -1);
    EXPECT_EQ(Manager().GetBuyersQueCell(PersManager::kLastPlace).j, -1);
    EXPECT_EQ(Manager().GetBuyersQueCell(0).j, -1);
    Manager().SetQueReserved(0, 1);
    EXPECT_EQ(Manager().IsQueReserved(0), 0);
    EXPECT_EQ(Manager().IsQueReserved(-1), 0);

    // More places than the field has cells is no save of a level.
    SaveWriter many;
    header(many, 417);
    for (int k = 0; k < 417; ++k) {
        many.I32(1);
        many.I32(1);
        many.U8(0);
    }
    SaveReader bad(many.GetBytes());
    Manager().Load(bad);
    EXPECT_TRUE(bad.Failed());
    EXPECT_EQ(Manager().GetBuyersQueCount(), 0u);
}

TEST_F(Characters, DrawingOrderAndPasses)
{
    std::vector<Pers*> drawn;
    PersManager::SetCreationHook([&](uint8_t code) -> Pers* { return new Drawn(code, PersManager::TypeOf(code), drawn); });
    Pers* a = Manager().CreatePers(139);
    Pers* b = Manager().CreatePers(139);
    Pers* c = Manager().CreatePers(139);
    Pers* climber = Manager().CreatePers(139);
    Pers* gardener = Manager().CreatePers(PersManager::kGardenerCode);
    PersManager::SetCreationHook(nullptr);
    for (Pers* pers : {a, b, c, climber, gardener})
        pers->Load();
    a->GetPosition().y = 300;
    b->GetPosition().y = 300;
    c->GetPosition().y = 200;
    gardener->GetPosition().y = 250;
    // High on the screen by his position, low by his skeleton's root: a climber sorts by the root.
    climber->GetPosition().y = 50;
    climber->SetDirection(Pers::kUp);
    climber->GetPersAnimated()->GetSkeleton()->GetPos().y = 400;
    Manager().Update(0.0f);
    const PersManager& manager = Manager();
    EXPECT_LT(IndexOf(manager, c), IndexOf(manager, a));
    EXPECT_LT(IndexOf(manager, a), IndexOf(manager, b)); // equal y: the earlier order stays
    EXPECT_LT(IndexOf(manager, b), IndexOf(manager, climber));
    // A character at a busy workplace comes first of all.
    LevelFixture::Probe workplace(26);
    workplace.SetBusy(1);
    b->SetAttachedObject(&workplace);
    Manager().Update(0.0f);
    EXPECT_EQ(IndexOf(manager, b), 0u);
    b->SetAttachedObject(nullptr);

    // Pass 0 draws the gardeners, pass 1 everyone else; only those in play.
    for (Pers* pers : {a, gardener})
        pers->SetActive(true);
    Manager().ResetDrawPass();
    Manager().Draw();
    EXPECT_EQ(drawn, std::vector<Pers*>{gardener});
    drawn.clear();
    Manager().NextDrawPass();
    Manager().Draw();
    EXPECT_EQ(drawn, std::vector<Pers*>{a});
    drawn.clear();
    Manager().NextDrawPass();
    Manager().Draw();
    EXPECT_TRUE(drawn.empty());
}
