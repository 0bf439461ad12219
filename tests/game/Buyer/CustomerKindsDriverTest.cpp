// End to end on the shipped tenth level, whose customers are of many kinds, the professor and the sleeper
// among them: the shop is stocked by clicks through the storehouse window, and for five minutes of play the
// customers come in, queue, are served and pay, and leave; the professor stops to feed his monster and the
// sleeper dozes on his way, and a save in his sleep loads to the same play (pictures under build/screenshots/:
// customer_kinds_queue.png, customer_kinds_professor.png and customer_kinds_sleeper.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "GUI/GameDialog.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "LevelState.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

constexpr float kFrame = 0.1f;
constexpr uint16_t kLevel = 10;
constexpr uint8_t kCarrot = 'T';
constexpr uint8_t kTomato = 'U';

// What one customer was seen doing between coming in and leaving.
struct Visit {
    float cameAt = 0.0f;
    bool queued = false;  // reached a queue place
    bool served = false;  // was at the counter
    bool stopped = false; // paused on his way (walk_idle)
};

const std::string& Playing(const PersRunBuyer& customer)
{
    return customer.GetPersAnimated()->GetName();
}

uint32_t Units(EntityShop& shop)
{
    uint32_t units = 0;
    for (const auto& [code, count] : shop.GetCells().CountGoods())
        units += uint32_t(count);
    return units;
}

// The five minutes of play; every character as it ends.
void PlayTheTenthLevel(std::string& end)
{
    GameDriver::Options options;
    options.frameTime = kFrame;
    // Only the pictures the test takes are drawn.
    options.drawEvery = 0;
    GameDriver game(options);
    ASSERT_TRUE(game.StartFirstLevel(kLevel));
    Level* level = Level::GetSingletonPtr();
    ASSERT_NE(level, nullptr);
    PersManager& manager = *level->GetPersManager();
    EntityManager& entities = *level->GetEntityManager();
    auto* store = dynamic_cast<EntityStorehouse*>(entities.GetByType(EntityStorehouse::kType));
    auto* shop = dynamic_cast<EntityShop*>(entities.GetByType(EntityShop::kType));
    ASSERT_TRUE(store && shop);
    LevelTaskInfo& task = *level->GetTaskInfo();

    // The shop's left box opened to its six cells (bought in the upgrade shop in play), so that a second
    // customer finds goods while the first is served.
    while (shop->UpgradeBox(false)) {
    }
    // The harvest reaches the storehouse (carrots and tomatoes: no goal of this level, so selling them never
    // ends it); the player moves every row onto the shelves by clicks and confirms.
    uint32_t restocked = 0, harvested = 0;
    auto restock = [&]() -> bool {
        for (int k = 0; k < 3; ++k)
            for (uint8_t goods : {kCarrot, kTomato})
                harvested += store->GetCells().PutItem(goods) ? 1 : 0;
        const Corvane::Rect& flag = store->GetFlagRect();
        game.Click((flag.left + flag.right) / 2.0f, (flag.top + flag.bottom) / 2.0f);
        if (!game.WaitForWindow(0, 60))
            return false;
        game.StepFor(0.6f);
        bool moved = false;
        for (const char* row : {"1_all", "2_all"})
            if (game.FindElement(row) && game.ClickElement(row)) {
                moved = true;
                game.Step(2);
            }
        if (!moved || !game.ClickElement("StoreShop_OK"))
            return false;
        ++restocked;
        return game.WaitForWindow(GameDriver::kNoWindow, 60);
    };
    ASSERT_TRUE(restock());
    EXPECT_GT(Units(*shop), 0u);
    // What did not fit on the shelves stays in the storehouse.
    EXPECT_EQ(uint32_t(store->GetCells().CountGoods()[kCarrot] + store->GetCells().CountGoods()[kTomato]),
              harvested - Units(*shop));

    std::map<uint16_t, Visit> visits;
    std::set<uint8_t> kindsCame, kindsServed;
    uint32_t came = 0, left = 0, servedLeft = 0;
    bool queuePhotographed = false, professorPhotographed = false, sleeperPhotographed = false;
    bool professorFed = false, sleeperSlept = false;
    const uint32_t money = task.GetMoney();
    for (float t = 0.0f; t < 300.0f; t += kFrame) {
        ASSERT_TRUE(game.Step());
        // A reward won by the sales holds the level under its pop-up: answered, its frames not counted.
        game.AnswerRewards();
        if (Units(*shop) <= 2 && !shop->IsSelling() && game.CurrentWindow() == GameDriver::kNoWindow) {
            ASSERT_TRUE(restock());
        }
        for (const auto& [key, pers] : manager.GetBuyers()) {
            auto* customer = dynamic_cast<PersRunBuyer*>(pers);
            ASSERT_NE(customer, nullptr);
            auto seen = visits.find(key);
            if (customer->IsActive()) {
                if (seen == visits.end()) {
                    seen = visits.emplace(key, Visit{t}).first;
                    ++came;
                    kindsCame.insert(customer->GetTargetCode());
                }
                Visit& visit = seen->second;
                ASSERT_LT(t - visit.cameAt, 150.0f) << "customer " << key << " of kind "
                                                    << int(customer->GetTargetCode()) << " stays";
                // (Up an empty queue he goes on the moment he arrives: any place he stands on counts.)
                Corvane::IJ cell;
                customer->GetIJ(&cell.i, &cell.j);
                for (uint16_t k = 0; k < manager.GetBuyersQueCount(); ++k) {
                    const Corvane::IJ place = manager.GetBuyersQueCell(k);
                    visit.queued |= place.i == cell.i && place.j == cell.j;
                }
                if (customer->GetQueueIndex() == PersRunBuyer::kServed) {
                    visit.served = true;
                    kindsServed.insert(customer->GetTargetCode());
                }
                const std::string& playing = Playing(*customer);
                visit.stopped |= playing == "walk_idle";
                if (customer->GetTargetCode() == PersRunBuyer::kProfessor && playing == "extra") {
                    professorFed |= customer->GetMonsterParticleDone() != 0;
                    // (Behind the storehouse and the well at the left end of the yard he is not seen.)
                    if (!professorPhotographed && customer->GetMonsterParticleDone() && cell.i > 4) {
                        ASSERT_FALSE(game.Screenshot("customer_kinds_professor").empty());
                        professorPhotographed = true;
                    }
                }
                if (customer->GetTargetCode() == PersRunBuyer::kSleeper && playing == "sleep") {
                    sleeperSlept = true;
                    if (!sleeperPhotographed) {
                        ASSERT_FALSE(game.Screenshot("customer_kinds_sleeper").empty());
                        sleeperPhotographed = true;
                        // Saved in his sleep and loaded, the level goes on exactly as it did: the same record
                        // two seconds later.
                        SaveWriter asleep;
                        level->SaveState(asleep);
                        Corvane::SeedRandom(11);
                        ASSERT_TRUE(game.Step(20));
                        SaveWriter went;
                        level->SaveState(went);
                        SaveReader reader(asleep.GetBytes());
                        ASSERT_TRUE(level->LoadState(reader));
                        Corvane::SeedRandom(11);
                        ASSERT_TRUE(game.Step(20));
                        SaveWriter again;
                        level->SaveState(again);
                        EXPECT_EQ(again.GetBytes(), went.GetBytes());
                    }
                }
            } else if (seen != visits.end()) {
                ++left;
                servedLeft += seen->second.served ? 1 : 0;
                EXPECT_TRUE(seen->second.queued || customer->GetFrameIndexDream() == PersRunBuyer::kDreamAngry)
                    << "customer " << key << " left without queueing";
                if (customer->GetTargetCode() == PersRunBuyer::kSleeper ||
                    customer->GetTargetCode() == PersRunBuyer::kProfessor) {
                    EXPECT_TRUE(seen->second.stopped) << "kind " << int(customer->GetTargetCode());
                }
                visits.erase(seen);
            }
        }
        if (!queuePhotographed && manager.GetBuyersIn() >= 2 && shop->IsSelling()) {
            ASSERT_FALSE(game.Screenshot("customer_kinds_queue").empty());
            queuePhotographed = true;
        }
    }
    EXPECT_GE(kindsCame.size(), 5u);
    EXPECT_GE(kindsServed.size(), 5u);
    EXPECT_TRUE(kindsCame.count(PersRunBuyer::kProfessor) && kindsCame.count(PersRunBuyer::kSleeper));
    EXPECT_TRUE(professorFed);
    EXPECT_TRUE(sleeperSlept);
    EXPECT_TRUE(queuePhotographed && professorPhotographed && sleeperPhotographed);
    EXPECT_GE(came, 10u);
    EXPECT_GE(servedLeft, 8u);
    EXPECT_GT(restocked, 2u);
    // They paid.
    EXPECT_GT(task.GetMoney(), money);

    // No more goods: those on the level go, nobody comes, and the count is back to 0.
    while (shop->GetCells().RemoveItem(kCarrot) || shop->GetCells().RemoveItem(kTomato)) {
    }
    ASSERT_TRUE(game.WaitUntil([&] { return manager.GetBuyersIn() == 0; }, 2400));
    game.StepFor(10.0f);
    EXPECT_EQ(manager.GetBuyersIn(), 0);
    end = LevelState::Characters();
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

} // namespace

// Twice in a row, from the driver's seed: both end the same, to every character's cell, animation and goods.
TEST(CustomerKindsPlayed, EveryKindIsServedAndTheSleeperAndTheProfessorStopOnTheirWay)
{
    LevelState::ExpectSameTwice(PlayTheTenthLevel);
}
