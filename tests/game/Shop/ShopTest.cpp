// The shop counter in a level: its boxes and their cells, its upgrades, the heroine's serving cycle with
// customers that wait at the counter, the sale's money, goals and achievements, and its record.

#include "../Level/LevelFixture.h"

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "Game/GameTables.h"
#include "Log/LogManager.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Util/SkeletonManager.h"
#include "Profile.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "TestCrew.h"

#include <cstring>

using namespace LevelFixture;

namespace {

// Goods codes that a cell's code field, the goods in the heroine's hands and a buyer's wanted
// goods are compared against.
constexpr uint8_t kCarrot = 'T';
constexpr uint8_t kTomato = 'U';

// Fixture order: game tables and achievement data load before Use builds the level. The destructor
// drops the level before freeing the tables, the reverse of setup.
class Shops : public World {
protected:
    Shops()
    {
        InitGameTables();
        achievements.LoadData();
        Use();
    }
    ~Shops() override
    {
        level.reset();
        FreeGameTables();
    }

    // Builds a fresh farm level and finds its shop. Tests call it again to get a new shop, such as
    // one to load a saved record into. The ASSERT_NE ends only this helper on failure, not the
    // test.
    void Use()
    {
        Build(Farm());
        shop = dynamic_cast<EntityShop*>(level->GetEntityManager()->GetByType(EntityShop::kType));
        ASSERT_NE(shop, nullptr);
    }
    // Puts goods on the shelf cells given (at rest).
    void Shelve(std::initializer_list<std::pair<uint32_t, uint8_t>> goods)
    {
        for (const auto& [index, code] : goods) {
            StoreCell& cell = shop->GetCells().GetCell(index);
            cell.code = code;
            cell.phase = StoreCell::kAppearTime;
            cell.speed = 0.0f;
        }
    }
    // The heroine's animation ends: her next step.
    std::string Step()
    {
        // Place 0 with no buyer is how the test signals that the current animation ended. The
        // returned name is the animation she plays next.
        shop->GoWrenna(0, nullptr);
        return shop->GetHeroine()->GetName();
    }
    // Counts the enabled cells of one box. In each row of four cells, columns 0 and 1 belong to
    // the left box and 2 and 3 to the right. For example, cell 6 gives 6 % 4 = 2, so it is right.
    // Each row adds two per side, so 2, 4 and 6 mean one, two and three rows.
    uint32_t Usable(bool right)
    {
        uint32_t count = 0;
        for (uint32_t n = 0; n < shop->GetCells().GetCount(); ++n)
            count += shop->GetCells().GetCell(n).enabled && (n % 4 >= 2) == right ? 1 : 0;
        return count;
    }

    Corvane::SkeletonManager skeletons;
    PersAnimationManager sets;
    ProfileManager profiles{"profiles"};
    AchievementSystem achievements;
    EntityShop* shop = nullptr;
};

} // namespace

TEST_F(Shops, BoxesOpenARowPerLevelAndTheRightBoxOnlyWhenItExists)
{
    // The right box is built only once the map's shop has sold it.
    EXPECT_FALSE(shop->HasRightBox());
    // Flag 1 on the right box's record lets Init build that box; each box then starts with one
    // row.
    shop->GetBoxRecord(true).SetFlag(1);
    shop->Init();
    EXPECT_EQ(Usable(false), 2u);
    EXPECT_EQ(Usable(true), 2u);
    // The record's level 2 allows two upgrades, so the third returns false and GetBoxLevel stays
    // at 2.
    shop->GetBoxRecord(false).SetLevel(2);
    EXPECT_TRUE(shop->UpgradeBox(false));
    EXPECT_EQ(Usable(false), 4u);
    EXPECT_TRUE(shop->UpgradeBox(false));
    EXPECT_EQ(Usable(false), 6u);
    // At the top: nothing changes, nothing is charged from the panel.
    EXPECT_FALSE(shop->UpgradeBox(false));
    const uint32_t money = Task().GetMoney();
    // The point 50 left and 50 up from the shop lands on the left box. After the hover, the
    // upgrade button still answers true while the money and level stay unchanged.
    const Corvane::Vector2 left = shop->GetPosition() + Corvane::Vector2(-50.0f, -50.0f);
    Click(left.x, left.y);
    EXPECT_TRUE(shop->PressButton("SHOP_UPGRADE"));
    EXPECT_EQ(Task().GetMoney(), money);
    EXPECT_EQ(shop->GetBoxLevel(false), 2);

    // Without the right box its cells stay shut at every level, its place takes no pointer and the bare
    // footing is drawn.
    shop->GetBoxRecord(true).SetFlag(0);
    // Through three rounds of Init and an upgrade attempt, no cell of the absent right box ever
    // opens.
    for (int k = 0; k < 3; ++k) {
        shop->Init();
        EXPECT_EQ(Usable(true), 0u);
        shop->UpgradeBox(true);
    }
    // The offset 170 right and 50 up is where the right box would stand.
    const Corvane::Vector2 right = shop->GetPosition() + Corvane::Vector2(170.0f, -50.0f);
    shop->ResetHover();
    EXPECT_FALSE(shop->HitTest(right));
    shop->Draw();
    EXPECT_EQ(shop->GetDrawnFoundation(), 0);
}

TEST_F(Shops, UpgradesSpeedTheHeroineAndAMissingOffsetKeepsTheShopInPlace)
{
    // Cost level 4 allows four upgrades, each raising the speed factor by 0.2.
    shop->GetCostRecord().SetLevel(4);
    const float speeds[] = {1.4f, 1.6f, 1.8f, 2.0f};
    for (float speed : speeds) {
        ASSERT_TRUE(shop->Upgrade());
        EXPECT_FLOAT_EQ(shop->GetSpeedFactor(), speed);
    }
    EXPECT_EQ(shop->GetShopOffset(2).x, -13.0f);

    // ShopOffset1 fills index 0, so the names count from 1. ShopOffset3 has one number and
    // ShopOffset5 is absent, so indices 2 and 4 both fall back to a zero offset rather than the
    // previous -13.
    TestSupport::WriteFile(std::string(kFolder) + "/shop.lua", "ShopOffset1 = { 4, 5 }\nShopOffset3 = { 1 }\n");
    shop->Load();
    EXPECT_EQ(shop->GetShopOffset(0), Corvane::Vector2(4.0f, 5.0f));
    EXPECT_EQ(shop->GetShopOffset(2), Corvane::Vector2());
    EXPECT_EQ(shop->GetShopOffset(4), Corvane::Vector2());
}

TEST_F(Shops, ACustomerIsServedWhatIsShelvedAndPaysForIt)
{
    shop->GetBoxRecord(true).SetFlag(1);
    shop->Init();
    // Cells 0 and 2 sit on opposite sides, so she fetches from the left box and then the right.
    // The tomato in cell 3 is not what the buyer wants and stays unbooked.
    Shelve({{0, kCarrot}, {2, kCarrot}, {3, kTomato}});
    FakeBuyer buyer(3, kCarrot);
    Task().ClearGoals();
    // Goal 84 counts sales down: the two carrots taken bring 5 down to 3.
    Task().AddGoal(84, 5);
    const uint32_t money = Task().GetMoney();
    shop->GoWrenna(1, &buyer);
    EXPECT_EQ(shop->IsSelling(), 1);
    EXPECT_EQ(shop->GetCells().GetCell(0).buyer, 1);
    EXPECT_EQ(shop->GetCells().GetCell(2).buyer, 1);
    EXPECT_EQ(shop->GetCells().GetCell(3).buyer, 0);
    // One on each side: left first.
    EXPECT_EQ(shop->GetHeroine()->GetName(), "left");
    EXPECT_EQ(Step(), "left3");
    EXPECT_EQ(shop->GetGoodsHeld(), kCarrot);
    EXPECT_EQ(Step(), "right2");
    EXPECT_EQ(Step(), "right3");
    EXPECT_EQ(shop->GetTakenCount(), 2u);
    EXPECT_EQ(Step(), "drop");
    EXPECT_EQ(buyer.GetFinished(), 1u);
    EXPECT_EQ(buyer.GetGoodsCode(), kCarrot);
    // The next step books the sale and she stands idle again.
    EXPECT_EQ(Step(), "idle0");
    // Each carrot taken pays 60, so 2 carrots give 120.
    EXPECT_EQ(Task().GetMoney(), money + 2 * 60);
    EXPECT_EQ(Task().GetGoal(0)->remaining, 3u);
    EXPECT_EQ(shop->IsSelling(), 0);
    EXPECT_EQ(shop->GetServed(), nullptr);
    EXPECT_EQ(shop->GetPlace(), EntityShop::kNoPlace);
    // The update clears the sold cell while the unsold tomato remains.
    level->Update(1.0f);
    EXPECT_EQ(shop->GetCells().GetCell(0).code, 0);
    EXPECT_EQ(shop->GetCells().GetCell(3).code, kTomato);
}

TEST_F(Shops, GoodsStolenBeforeTheHeroineReachesThemMakeHerBlush)
{
    // Cell 1 is on the left, so she heads left. Emptying it before her next step makes her arrive
    // with nothing and blush instead of serving.
    Shelve({{1, kTomato}});
    FakeBuyer buyer(1);
    shop->GoWrenna(2, &buyer);
    EXPECT_EQ(buyer.GetFrameIndexDream(), kTomato);
    EXPECT_EQ(shop->GetHeroine()->GetName(), "left");
    shop->GetCells().GetCell(1).Empty();
    EXPECT_EQ(Step(), "left4");
    const std::string blush = Step();
    EXPECT_TRUE(blush == "red1" || blush == "red2") << blush;
    EXPECT_EQ(buyer.GetFinished(), 1u);
    const uint32_t money = Task().GetMoney();
    EXPECT_EQ(Step(), "idle0");
    // No goods handed over means no money booked.
    EXPECT_EQ(Task().GetMoney(), money);
    // Idle animations follow one another and start again.
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(Step(), "idle" + std::to_string(n));
    EXPECT_EQ(Step(), "idle0");
}

TEST_F(Shops, ASecondCustomerCallingWhileOneIsServedIsRefused)
{
    Shelve({{0, kCarrot}, {1, kCarrot}});
    FakeBuyer first(1, kCarrot), second(1, kCarrot);
    shop->GoWrenna(1, &first);
    {
        // The log manager writes to log.log only while it is in scope, so the file is read after
        // the block closes.
        Corvane::LogManager log(Corvane::LogManager::LOG_FILE);
        shop->GoWrenna(2, &second);
    }
    EXPECT_NE(TestSupport::ReadFile("log.log").find("EntityShop::GoWrenna error pointer"), std::string::npos);
    EXPECT_EQ(shop->GetServed(), &first);
    EXPECT_EQ(shop->GetPlace(), 1);
    // The refused second call books no cell: cell 1 keeps buyer 0 and the first buyer keeps place
    // 1.
    EXPECT_EQ(shop->GetCells().GetCell(1).buyer, 0);
    EXPECT_FALSE(asserts.Saw("GoWrenna"));
}

TEST_F(Shops, TheHundredthSaleWinsItsAchievementOnce)
{
    // Starting at 98, the second sale reaches 100 and wins. The third sale leaves the counter at
    // 100 and the progress at 1, so the win is not repeated, while the goal still falls by one per
    // sale, from 10 to 7.
    profiles.SetSalesCounter(98);
    Task().ClearGoals();
    Task().AddGoal(84, 10);
    for (int sale = 0; sale < 3; ++sale) {
        Shelve({{0, kCarrot}});
        FakeBuyer buyer(1, kCarrot);
        shop->GoWrenna(1, &buyer);
        Step();
        Step();
        EXPECT_EQ(Step(), "idle0");
        level->Update(1.0f);
        if (sale == 1) {
            EXPECT_TRUE(achievements.GetAchievement(EntityShop::kAchievementHundredSales)->IsWon());
        }
    }
    EXPECT_EQ(profiles.GetSalesCounter(), 100u);
    EXPECT_EQ(achievements.GetAchievement(EntityShop::kAchievementHundredSales)->GetProgress(), 1u);
    EXPECT_EQ(Task().GetGoal(0)->remaining, 7u);
}

TEST_F(Shops, TheRecordKeepsLevelsAndRejectsASpeedNoLevelHas)
{
    // Three speed upgrades give upgrade 3 at 1.8. One left-box upgrade gives level 1 with two
    // rows, and two right-box upgrades give level 2 with three rows.
    shop->GetBoxRecord(true).SetFlag(1);
    shop->GetCostRecord().SetLevel(4);
    shop->GetBoxRecord(false).SetLevel(2);
    shop->GetBoxRecord(true).SetLevel(2);
    for (int k = 0; k < 3; ++k)
        shop->Upgrade();
    shop->UpgradeBox(false);
    shop->UpgradeBox(true);
    shop->UpgradeBox(true);
    Shelve({{4, kTomato}});
    SaveWriter writer;
    shop->Save(writer);

    Use();
    // The rebuilt shop lacks the right box's flag until it is set again, and Load needs that box
    // to restore its cells.
    shop->GetBoxRecord(true).SetFlag(1);
    SaveReader reader(writer.GetBytes());
    shop->Load(reader);
    ASSERT_FALSE(reader.Failed());
    EXPECT_TRUE(reader.Finished());
    EXPECT_EQ(shop->GetCurrentUpgrade(), 3);
    EXPECT_FLOAT_EQ(shop->GetSpeedFactor(), 1.8f);
    EXPECT_EQ(shop->GetBoxLevel(false), 1);
    EXPECT_EQ(shop->GetBoxLevel(true), 2);
    EXPECT_EQ(Usable(false), 4u);
    EXPECT_EQ(Usable(true), 6u);
    EXPECT_EQ(shop->GetCells().GetCell(4).code, kTomato);
    // Saving the loaded shop again must give the same bytes, so nothing is lost or added in a
    // round trip.
    SaveWriter again;
    shop->Save(again);
    EXPECT_EQ(again.GetBytes(), writer.GetBytes());

    // The speed factor stands right after the goods in hand: 1.3 belongs to no level.
    std::vector<uint8_t> bytes = writer.GetBytes();
    const float odd = 1.3f;
    // Writes 1.3f over the four bytes at offset 15, where the speed factor is stored.
    std::memcpy(&bytes[2 + 2 + 4 + 4 + 3], &odd, 4);
    Use();
    SaveReader bad(bytes);
    {
        Corvane::LogManager log(Corvane::LogManager::LOG_FILE);
        shop->Load(bad);
    }
    EXPECT_TRUE(bad.Failed());
    EXPECT_NE(TestSupport::ReadFile("log.log").find("EntityShop: the saved shop has a speed factor no shop level has"), std::string::npos);
    // A failed load leaves the fresh shop as built: upgrade 0 and cell 4 empty, with nothing taken
    // from the record.
    EXPECT_EQ(shop->GetCurrentUpgrade(), 0);
    EXPECT_EQ(shop->GetCells().GetCell(4).code, 0);
}
