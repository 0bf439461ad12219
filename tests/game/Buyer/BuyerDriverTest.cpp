// End to end on the shipped first level: with goods in the shop, customers come in at the signpost, queue,
// are served and leave, for five minutes of play; a save in the middle of the queue and its load go on the
// same way; the queue and a clicked walker's route are photographed. A won achievement's pop-up holds the
// level until its OK, as it holds a player.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "Game/Level.h"
#include "GameDriver.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/Skeleton.h"

namespace {

constexpr float kFrame = 0.1f;
constexpr uint8_t kTomato = 'U';

struct Seen {
    std::string animation;
    int32_t queue;
    Corvane::Vector2 position;
    bool operator==(const Seen& o) const { return animation == o.animation && queue == o.queue && position == o.position; }
};

std::map<uint32_t, Seen> Snapshot(PersManager& manager)
{
    std::map<uint32_t, Seen> seen;
    for (const auto& [key, pers] : manager.GetBuyers()) {
        auto* customer = dynamic_cast<PersRunBuyer*>(pers);
        if (customer && customer->IsActive())
            seen[key] = Seen{customer->GetPersAnimated()->GetName(), customer->GetQueueIndex(), customer->GetPosition()};
    }
    return seen;
}

} // namespace

TEST(CustomersPlayed, TheyComeQueueAreServedAndLeaveOnTheFirstLevel)
{
    GameDriver::Options options;
    options.frameTime = kFrame;
    GameDriver game(options);
    ASSERT_TRUE(game.StartFirstLevel());
    Level* level = Level::GetSingletonPtr();
    ASSERT_NE(level, nullptr);
    PersManager& manager = *level->GetPersManager();
    auto* shop = dynamic_cast<EntityShop*>(level->GetEntityManager()->GetByType(EntityShop::kType));
    ASSERT_NE(shop, nullptr);
    // The shelves are kept full of tomatoes (the level's goal is carrots: selling them would end it): the
    // units put there count what was sold.
    // The left box opened to its six cells, so that a second customer finds goods while the first waits.
    while (shop->UpgradeBox(false)) {
    }
    uint32_t shelved = 0;
    auto topUp = [&] {
        while (shop->GetCells().PutItem(kTomato))
            ++shelved;
    };
    topUp();
    const uint32_t firstShelved = shelved;

    // The sales win achievements: each pop-up is answered as a player answers it, once its OK is live. The
    // level stands still under it, its customers where they are in every frame it shows; those frames are
    // not the level's time.
    int announced = 0, heldFrames = 0;
    std::optional<std::map<uint32_t, Seen>> held;
    game.OnEachFrame([&] {
        if (game.CurrentWindow() != AchievementSystem::kRewardWindow) {
            held.reset();
        } else if (!held) {
            held = Snapshot(manager);
        } else {
            EXPECT_EQ(Snapshot(manager), *held);
            ++heldFrames;
        }
    });

    // Five minutes: every customer let in is gone again within two minutes, and many are served.
    std::map<uint32_t, float> cameAt;
    uint32_t came = 0, left = 0;
    bool queuePhotographed = false;
    for (float t = 0.0f; t < 300.0f; t += kFrame) {
        ASSERT_TRUE(game.Step());
        announced += game.AnswerRewards();
        ASSERT_NE(game.CurrentWindow(), AchievementSystem::kRewardWindow) << "a reward that does not close";
        topUp();
        for (const auto& [key, pers] : manager.GetBuyers()) {
            const bool in = pers->IsActive();
            if (in && !cameAt.count(key)) {
                cameAt[key] = t;
                ++came;
            } else if (!in && cameAt.count(key)) {
                EXPECT_LT(t - cameAt[key], 120.0f) << "customer " << key;
                cameAt.erase(key);
                ++left;
            }
        }
        for (const auto& [key, since] : cameAt)
            ASSERT_LT(t - since, 120.0f) << "customer " << key << " stays";
        if (!queuePhotographed && manager.GetBuyersIn() >= 2 && shop->IsSelling()) {
            ASSERT_FALSE(game.Screenshot("customers_queue").empty());
            queuePhotographed = true;
        }
    }
    EXPECT_GE(came, 20u);
    EXPECT_GE(left + 2, came);
    EXPECT_TRUE(queuePhotographed);
    EXPECT_GT(shelved - firstShelved, 15u);
    EXPECT_GE(announced, 1);
    EXPECT_GT(heldFrames, announced * 20);
    game.OnEachFrame(nullptr);

    // What the achievements count is the player's, not the level's: a saved level played again would count
    // its sales again and could win one more. With all of them won already, nothing pops up below.
    for (const auto& [id, achievement] : AchievementSystem::GetSingletonPtr()->GetAchievementsData())
        achievement->SetWon(true);

    // A save in the middle of the queue goes on as the game did: hold the counter, wait for a let-in.
    manager.SetBuyerTurn(1);
    topUp();
    // (A customer leaving the counter gives the turn back: it is held again every frame.)
    ASSERT_TRUE(game.WaitUntil([&] {
        manager.SetBuyerTurn(1);
        return !shop->IsSelling() && manager.GetBuyersIn() >= 2 && manager.GetNextBuyerTimer() < kFrame;
    }, 600));
    SaveWriter saved;
    level->SaveState(saved);
    Corvane::SeedRandom(7);
    ASSERT_TRUE(game.Step(40));
    const std::map<uint32_t, Seen> first = Snapshot(manager);
    SaveReader reader(saved.GetBytes());
    ASSERT_TRUE(level->LoadState(reader));
    Corvane::SeedRandom(7);
    ASSERT_TRUE(game.Step(40));
    EXPECT_EQ(Snapshot(manager), first);
    EXPECT_FALSE(first.empty());

    // A customer standing in the queue, clicked, shows his route (to the exit, as if he were sent there).
    PersRunBuyer* waiting = nullptr;
    ASSERT_TRUE(game.WaitUntil([&] {
        for (const auto& [key, pers] : manager.GetBuyers())
            if (auto* customer = dynamic_cast<PersRunBuyer*>(pers);
                customer->IsActive() && customer->GetPath().empty() && customer->GetQueueIndex() > 0)
                waiting = customer;
        return waiting != nullptr;
    }, 600));
    Entity* exit = level->GetEntityManager()->GetByType(3);
    ASSERT_NE(exit, nullptr);
    Cell away;
    exit->SendPers(&away, 0);
    const Cell place = waiting->GetDestination();
    waiting->GetDestination() = away;
    const Corvane::Vector2 at = waiting->RootPosition();
    game.Click(at.x, at.y - 20.0f);
    EXPECT_GT(waiting->GetDisplayPath().size(), 2u);
    game.Step(4);
    ASSERT_FALSE(game.Screenshot("customer_path").empty());
    waiting->GetDestination() = place;
    manager.SetBuyerTurn(0);

    // The shop emptied: those who wait are refused, everyone leaves and nobody comes.
    while (shop->GetCells().RemoveItem(kTomato)) {
    }
    ASSERT_TRUE(game.WaitUntil([&] { return manager.GetBuyersIn() == 0; }, 2400));
    EXPECT_EQ(game.Asserts().Count(), 0u);
    EXPECT_EQ(game.Quit(), 0);
}
