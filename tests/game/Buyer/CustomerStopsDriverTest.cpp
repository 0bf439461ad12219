// End to end on the shipped levels where the customers who pause on their way in first come (each level's
// first customer is of the new kind): with goods on the shelves, that customer walks in from the entrance,
// pauses once on his way to the back of the queue, the finger running over him (drawn unless his bubble is
// hidden beside the storehouse), and goes on to queue. The sleeper dozes off there, the princess complains,
// the musician plays (pictures under build/screenshots/: customer_stop_<level>.png).

#include <gtest/gtest.h>

#include <string>

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Game/Level.h"
#include "GameDriver.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"

namespace {

constexpr float kFrame = 0.1f;
// No goal of these levels: selling them never ends one.
constexpr uint8_t kSunflower = 'W';

// What the first customer of the kind was seen doing on his way in.
struct Way {
    bool came = false;
    Corvane::IJ entrance{-1.0f, -1.0f};
    Corvane::IJ pause{-1.0f, -1.0f}; // where "walk_idle" played
    bool fingerShown = false;   // the finger ran while he paused
    bool sleptThere = false;    // "sleep" on the pause cell
    bool complained = false;    // the princess's complaint while pausing
    bool played = false;        // the musician's tune while pausing
    bool queued = false;        // reached a queue place after the pause
    bool pausedTwice = false;
};

// Plays the level from its start, the shelves kept full, until its first customer of the kind has paused
// and reached the queue; the picture is taken while he pauses.
Way PlayFirstComer(uint16_t number, uint8_t kind)
{
    Way way;
    GameDriver::Options options;
    options.frameTime = kFrame;
    GameDriver game(options);
    EXPECT_TRUE(game.StartFirstLevel(number));
    Level* level = Level::GetSingletonPtr();
    if (!level)
        return way;
    PersManager& manager = *level->GetPersManager();
    auto* shop = dynamic_cast<EntityShop*>(level->GetEntityManager()->GetByType(EntityShop::kType));
    Entity* entrance = level->GetEntityManager()->GetByType(PersRunBuyer::kEntrance);
    EXPECT_TRUE(shop && entrance);
    if (!shop || !entrance)
        return way;
    entrance->GetIJ(way.entrance.i, way.entrance.j);

    PersRunBuyer* comer = nullptr;
    bool pausing = false, photographed = false;
    for (float t = 0.0f; t < 90.0f && !way.queued; t += kFrame) {
        while (shop->GetCells().PutItem(kSunflower)) {
        }
        EXPECT_TRUE(game.Step());
        game.AnswerRewards();
        if (!comer) {
            for (const auto& [key, pers] : manager.GetBuyers())
                if (pers->IsActive() && pers->GetTargetCode() == kind)
                    comer = dynamic_cast<PersRunBuyer*>(pers);
            if (!comer)
                continue;
            way.came = true;
        }
        Corvane::IJ cell;
        comer->GetIJ(&cell.i, &cell.j);
        const std::string& playing = comer->GetPersAnimated()->GetName();
        if (playing == "walk_idle") {
            if (!pausing && way.pause.i >= 0)
                way.pausedTwice = true;
            pausing = true;
            way.pause = cell;
            way.fingerShown |= comer->GetFingerFrame() > 0.0f;
            way.complained |= comer->GetFrameIndexDream() == PersRunBuyer::kDreamPrincess;
            way.played |= game.IsSoundPlaying("musician_extra");
            if (!photographed && comer->GetFingerFrame() > 2.0f) {
                EXPECT_FALSE(game.Screenshot("customer_stop_" + std::to_string(number)).empty());
                photographed = true;
            }
            continue;
        }
        pausing = false;
        way.sleptThere |= playing == "sleep" && cell.i == way.pause.i && cell.j == way.pause.j;
        if (way.pause.i < 0)
            continue;
        for (uint16_t k = 0; k < manager.GetBuyersQueCount(); ++k) {
            const Corvane::IJ place = manager.GetBuyersQueCell(k);
            way.queued |= place.i == cell.i && place.j == cell.j;
        }
    }
    EXPECT_TRUE(photographed);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
    return way;
}

// He paused once, on his own row between the entrance and the queue, and went on to queue.
void ExpectPausedOnHisWay(const Way& way, uint16_t number)
{
    ASSERT_TRUE(way.came) << "level " << number;
    ASSERT_GE(way.pause.i, 0) << "level " << number << ": he never paused";
    EXPECT_EQ(way.pause.j, way.entrance.j) << "level " << number;
    EXPECT_NE(way.pause.i, way.entrance.i) << "level " << number;
    EXPECT_TRUE(way.fingerShown) << "level " << number;
    EXPECT_FALSE(way.pausedTwice) << "level " << number;
    EXPECT_TRUE(way.queued) << "level " << number;
}

} // namespace

TEST(CustomerStopsPlayed, TheSleeperDozesOffOnHisWayOnHisFirstLevel)
{
    const Way way = PlayFirstComer(8, PersRunBuyer::kSleeper);
    ExpectPausedOnHisWay(way, 8);
    EXPECT_TRUE(way.sleptThere);
}

TEST(CustomerStopsPlayed, TheFatAndTheStoutCustomersPauseOnTheirFirstLevels)
{
    ExpectPausedOnHisWay(PlayFirstComer(6, PersRunBuyer::kFat), 6);
    ExpectPausedOnHisWay(PlayFirstComer(12, PersRunBuyer::kFatB), 12);
}

TEST(CustomerStopsPlayed, TheMusicianPlaysAndThePrincessComplainsOnTheirFirstLevels)
{
    const Way musician = PlayFirstComer(7, PersRunBuyer::kMusician);
    ExpectPausedOnHisWay(musician, 7);
    EXPECT_TRUE(musician.played);
    const Way princess = PlayFirstComer(14, PersRunBuyer::kPrincess);
    ExpectPausedOnHisWay(princess, 14);
    EXPECT_TRUE(princess.complained);
}
