// Measurements behind level 33 ("Saving up": 4,100 to 20,000 money and a bread, 5:25 silver), kept to be
// replayed when the scripted player learns that level; they do not run by default
// (--gtest_also_run_disabled_tests). Both act on the objects directly where a player would click their
// panels, move goods through the storehouse window or buy eggs in it, at the prices those clicks pay.
//
// What they found: the customers are not what holds the level back (with the shelves kept full of one goods
// the shop at level 0 served 30 customers, 57 units, in 325 s; at level 1 43 and 83; at level 2 47 and 91),
// and a plan of wheat sold from every garden, flour from the mill and a few breads holds 20,000 at 323 s.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Game/GameInfo.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Main.h"
#include "Map.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "PlayByClicks.h"
#include "Profile.h"

namespace {

constexpr uint16_t kLevel = 33;
constexpr float kSilver = 325.0f;
constexpr uint8_t kShopType = 17, kStorehouseType = 10, kWellType = 14, kGardenType = 5;
constexpr uint8_t kMill = 26, kBakery = 46, kDoughMixer = 58;
constexpr uint8_t kWheat = 'X', kFlour = 'b', kDough = 'n', kBread = 'h', kEggs = 'q';

// The level started from the map by a player who owns what the levels before asked for.
void StartLevel(GameDriver& game)
{
    ASSERT_TRUE(game.StartToMainMenu());
    ProfileManager::GetSingletonPtr()->SelectProfile(0);
    auto* map = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(PlayByClicks::OwnWhatTheLevelsAsk(*map, kLevel));
    GameInfo::GetSingletonPtr()->SetReachedLevel(kLevel - 1);
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    game.StepFor(0.2f);
    ASSERT_TRUE(game.StartLevelFromMap(kLevel));
}

int32_t Count(const StoreCellManager& cells, uint8_t goods)
{
    const auto counts = cells.CountGoods();
    const auto found = counts.find(goods);
    return found == counts.end() ? 0 : found->second;
}

// One unit from the storehouse to the shelves, as the window's sale page moves it.
bool MoveToShelves(StoreCellManager& store, StoreCellManager& shelves, uint8_t goods)
{
    if (!store.RemoveItem(goods))
        return false;
    if (shelves.PutItem(goods))
        return true;
    store.PutItem(goods);
    return false;
}

// The clicks a player gives every turn anyway: a thief out of his bush caught, a customer who stops on his
// way sent on.
void CatchAndHurry(GameDriver& game, PersManager& people)
{
    for (PersRunThief* thief : people.GetThiefManager()->GetThieves())
        if (thief->IsActive() && !thief->IsUnclickable())
            PlayByClicks::CatchThief(game, *thief, 30);
    for (const auto& pers : people.GetCharacters()) {
        const PersAnimatedManager* animation = pers->GetPersAnimated();
        if (pers->IsActive() && dynamic_cast<PersRunBuyer*>(pers.get()) && animation && animation->GetName() == "walk_idle") {
            const Corvane::Vector2 at = pers->RootPosition() + Corvane::Vector2(0.0f, -20.0f);
            game.Click(at.x, at.y);
        }
    }
}

} // namespace

// How many customers the shop serves when its shelves never run dry: the level's fourteen customers come
// round again and again, each taking his wanted count (2 1 4 1 2 3 3 3 1 2 1 2 1 1 in the list's order).
TEST(MoneyLevelPlan, DISABLED_CustomersWithFullShelves)
{
    for (uint16_t shopLevel = 0; shopLevel <= 2; ++shopLevel) {
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartLevel(game));
        EntityManager& entities = *Level::GetSingletonPtr()->GetEntityManager();
        auto* shop = dynamic_cast<EntityShop*>(entities.GetByType(kShopType));
        ASSERT_NE(shop, nullptr);
        LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        for (uint16_t k = 0; k < shopLevel; ++k)
            shop->Upgrade();
        // Juice, so that the sales never meet the money goal; each sale is taken back out of the purse.
        constexpr uint8_t kJuice = 'Y';
        int32_t sales = 0, units = 0;
        while (task.GetTime() < kSilver && game.GetMain()->GetCurrentWindow() == GameDriver::kNoWindow) {
            while (shop->GetCells().PutItem(kJuice)) {
            }
            const uint32_t before = task.GetMoney();
            game.StepFor(0.1f);
            if (task.GetMoney() > before) {
                ++sales;
                units += int32_t((task.GetMoney() - before) / GetGoodsPrice(kJuice));
                task.ChangeMoney(-int32_t(task.GetMoney() - before));
            }
        }
        std::printf("shop level %u: %d customers, %d units in %.0f s\n", unsigned(shopLevel), sales, units, task.GetTime());
        EXPECT_GT(units, sales);
    }
}

// A plan that wins: every garden grows wheat and the shelves sell it; the well's big pails, a larger
// storehouse and the shop's first upgrade at once, the gardeners raised twice at 50 s; the mill works all
// along and its flour sells, but for three doughs, each turned into bread; crops and flour stop being
// ordered once they could no longer be sold in time. The money is counted at its highest: the goal is met
// the moment the purse holds it.
TEST(MoneyLevelPlan, DISABLED_WheatFlourAndThreeBreadsHoldTheMoney)
{
    GameDriver game(PlayByClicks::Headless());
    ASSERT_NO_FATAL_FAILURE(StartLevel(game));
    Level* field = Level::GetSingletonPtr();
    EntityManager& entities = *field->GetEntityManager();
    auto* shop = dynamic_cast<EntityShop*>(entities.GetByType(kShopType));
    auto* store = dynamic_cast<EntityStorehouse*>(entities.GetByType(kStorehouseType));
    auto* mill = dynamic_cast<EntityBuilding*>(entities.GetByType(kMill));
    auto* bakery = dynamic_cast<EntityBuilding*>(entities.GetByType(kBakery));
    auto* mixer = dynamic_cast<EntityBuilding*>(entities.GetByType(kDoughMixer));
    Entity* well = entities.GetByType(kWellType);
    ASSERT_TRUE(shop && store && mill && bakery && mixer && well);
    std::vector<EntityGarden*> gardens;
    for (auto [it, end] = entities.GetRange(kGardenType); it != end; ++it)
        gardens.push_back(dynamic_cast<EntityGarden*>(it->second));
    LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();

    constexpr float kShopAt = 40.0f, kGardenersAt = 50.0f, kDoughFrom = 60.0f, kCropsUntil = 255.0f, kMillUntil = 250.0f,
                    kDoughUntil = 260.0f, kBreadUntil = 290.0f;
    constexpr int kDoughs = 3;
    constexpr uint32_t kCropsQueued = 2, kPailsQueued = 2;
    well->PressButton("WAT_UPGRADE");
    well->PressButton("WAT_UPGRADE");
    store->PressButton("STOREHOUSE_UPGRADE");
    bool shopRaised = false;
    int doughs = 0;
    uint32_t peak = 0;
    float peakAt = 0.0f;
    while (task.GetTime() < kSilver) {
        if (game.AnswerRewards() > 0)
            continue;
        if (game.GetMain()->GetCurrentWindow() != GameDriver::kNoWindow)
            break;
        const float t = task.GetTime();
        StoreCellManager& stored = store->GetCells();
        StoreCellManager& shelves = shop->GetCells();
        for (int16_t level = 0; level < 2; ++level)
            for (EntityGarden* garden : gardens)
                if (t >= kGardenersAt + 20.0f * level && garden->GetPers()->GetUpgradeLevel() == level && task.GetMoney() > 600)
                    garden->PressButton("CHAR_UPGRADE");
        if (!shopRaised && t >= kShopAt && task.GetMoney() >= 1500 && task.ChangeMoney(-1000)) {
            shop->Upgrade();
            shopRaised = true;
        }
        for (EntityGarden* garden : gardens)
            if (t < kCropsUntil && garden->GetCount() < kCropsQueued)
                garden->PressButton("GARDEN_TASK5");
        if (t < kCropsUntil && well->GetCount() < kPailsQueued)
            well->PressButton("WAT_TASK3");
        if (t < kMillUntil && mill->GetCount() == 0 && Count(stored, kWheat) > 0)
            mill->PressButton("BUILDING_TASK1");
        if (t >= kDoughFrom && t < kDoughUntil && doughs < kDoughs && mixer->GetCount() == 0 && mixer->GetRunsLeft() == EntityBuilding::kNoOrder &&
            Count(stored, kFlour) > 0) {
            // The eggs bought in the window, only when the order they go with can be paid too.
            if (Count(stored, kEggs) == 0 && task.GetMoney() >= 710 + 1100 && stored.PutItem(kEggs))
                task.ChangeMoney(-710);
            if (Count(stored, kEggs) > 0 && mixer->PressButton("BUILDING_TASK1"))
                ++doughs;
        }
        if (t < kBreadUntil && bakery->GetCount() == 0 && Count(stored, kDough) > 0)
            bakery->PressButton("BUILDING_TASK1");
        // To the shelves: bread, dough once the mixer has stopped, one wheat kept for the mill while it
        // works, flour but for one kept beside eggs that wait for the mixer.
        for (uint8_t goods : {kBread, kDough, kWheat}) {
            if (goods == kDough && t < kDoughUntil + 40.0f)
                continue;
            const int32_t keep = goods == kWheat && t < kMillUntil ? 1 : 0;
            while (Count(stored, goods) > keep && MoveToShelves(stored, shelves, goods)) {
            }
        }
        const int32_t keepFlour =
            t <= kDoughUntil && Count(stored, kEggs) > 0 && mixer->GetRunsLeft() == EntityBuilding::kNoOrder ? 1 : 0;
        while (Count(stored, kFlour) > keepFlour && MoveToShelves(stored, shelves, kFlour)) {
        }
        CatchAndHurry(game, *field->GetPersManager());
        game.StepFor(0.25f);
        if (task.GetMoney() > peak)
            peak = task.GetMoney(), peakAt = task.GetTime();
    }
    std::printf("highest purse %u at %.1f s\n", unsigned(peak), peakAt);
    EXPECT_GE(peak, 20000u);
    EXPECT_EQ(game.GetMain()->GetCurrentWindow(), 2u) << "the results window";
}
