// End to end on a shipped level with three thieves: they come out at their times, roam the real targets
// and rob them, and clicks through the platform layer catch them; a bag clicked pays; a save with a cage
// half closed and a bag on the floor goes on as the game did; the cage, a bag and the flying money show on
// the field.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "LevelState.h"
#include "PlayByClicks.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/MoneyAnimation.h"
#include "Main.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefBag.h"
#include "Pers/ThiefCage.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

constexpr uint8_t kStorehouse = 10;

// One click where the thief stands.
void ClickThief(GameDriver& game, PersRunThief& thief)
{
    PlayByClicks::CatchThief(game, thief, 1);
}

// What the player sees of the thieves and their bags.
using ThiefSeen = std::tuple<bool, std::string, float, float, float, uint8_t>;
using BagSeen = std::tuple<float, float, float, float>;
std::pair<std::vector<ThiefSeen>, std::vector<BagSeen>> Snapshot(PersThiefManager& manager, ThiefBag& bags)
{
    std::vector<ThiefSeen> thieves;
    for (PersRunThief* thief : manager.GetThieves())
        thieves.emplace_back(thief->IsActive(), thief->GetCurrentAnimation(), thief->GetPosition().x,
                             thief->GetPosition().y, thief->GetCage().GetFrame(), thief->IsUnclickable());
    std::vector<BagSeen> seen;
    for (const ThiefBagItem& bag : bags.GetBags())
        seen.emplace_back(bag.mPos.x, bag.mPos.y, bag.mFrame, bag.mTimer);
    return {thieves, seen};
}

// The thieves' play, through to the last caught; every character as it ends.
void PlayTheThieves(std::string& end)
{
    // Only the pictures the test takes are drawn.
    GameDriver game({.drawEvery = 0});
    ASSERT_TRUE(game.StartFirstLevel(39));
    Level* level = Level::GetSingletonPtr();
    ASSERT_NE(level, nullptr);
    std::set<std::string> heard;
    game.OnEachFrame([&] {
        for (const char* sound : {"start_thief", "rustle_thief", "Cage", "catch_thief", "Money", "Stealing"})
            if (game.IsSoundPlaying(sound))
                heard.insert(sound);
    });
    PersThiefManager& manager = *level->GetPersManager()->GetThiefManager();
    ASSERT_EQ(manager.GetThiefCount(), 3u);
    auto* storehouse = dynamic_cast<EntityStorehouse*>(level->GetEntityManager()->GetByType(kStorehouse));
    ASSERT_NE(storehouse, nullptr);
    for (int n = 0; n < 6; ++n)
        storehouse->GetCells().PutItem('T');
    auto goods = [&] { return storehouse->GetCells().CountGoods()['T']; };
    const int stocked = goods();

    // The clock past every start: one thief a frame comes out, hides, and sets off.
    level->GetTaskInfo()->SetTime(201.0f);
    ASSERT_TRUE(game.Step(3));
    EXPECT_EQ(manager.GetStartCount(), 3u);
    EXPECT_TRUE(manager.IsThiefInBush() || manager.GetThieves()[0]->GetCurrentAnimation() == "firstrun");
    ASSERT_TRUE(game.WaitUntil([&] {
        for (PersRunThief* thief : manager.GetThieves())
            if (thief->IsUnclickable())
                return false;
        return true;
    }, 900));
    // Left alone, they rob what there is: the storehouse's goods, or the well's order, or another target's,
    // as their random picks take them.
    EXPECT_TRUE(game.WaitUntil([&] { return goods() < stocked || heard.count("Stealing") > 0; }, 2400));

    PersRunThief& first = *manager.GetThieves()[0];
    PersRunThief& second = *manager.GetThieves()[1];
    PersRunThief& third = *manager.GetThieves()[2];
    auto catchByClicks = [&](PersRunThief& thief) { return PlayByClicks::CatchThief(game, thief, 30); };
    AchievementRecord* catches = game.GetMain()->GetAchievementSystem()->GetAchievement(PersRunThief::kCatchAchievement);
    const uint32_t caught = catches->GetProgress();
    auto* bags = dynamic_cast<ThiefBag*>(level->GetByName("ThiefBagList"));
    ASSERT_TRUE(catchByClicks(first));
    ASSERT_EQ(bags->GetBags().size(), 1u);
    ASSERT_TRUE(catchByClicks(second));
    ASSERT_EQ(bags->GetBags().size(), 2u);
    EXPECT_EQ(catches->GetProgress(), caught + 2);

    // The first bag clicked while it falls: its money flies.
    ASSERT_TRUE(game.WaitUntil([&] { return bags->GetBags().front().mSpeedY > 0.0f; }, 120));
    const uint32_t money = level->GetTaskInfo()->GetMoney();
    const ThiefBagItem bag = bags->GetBags().front();
    game.Click(bag.mPos.x + 30.0f, bag.mPos.y + 45.0f);
    EXPECT_GE(level->GetTaskInfo()->GetMoney(), money + 75);
    EXPECT_EQ(bags->GetBags().size(), 1u);

    // The third caged halfway while the second bag lies on the floor and the money rises past its burst.
    for (int n = 0; n < 5; ++n)
        ClickThief(game, third);
    ASSERT_TRUE(game.WaitUntil([&] { return bags->GetBags().front().IsLanded(); }, 120));
    ASSERT_TRUE(game.StepFor(0.3f));
    EXPECT_TRUE(third.IsActive());
    EXPECT_GT(third.GetCage().GetFrame(), 1.0f);
    auto* flying = dynamic_cast<MoneyAnimation*>(level->GetByName("MoneyAnimation"));
    EXPECT_FALSE(flying->GetItems().empty());
    ASSERT_FALSE(game.Screenshot("thief_cage_bag_money").empty());

    // A save now, and its load, go on the same way.
    SaveWriter saved;
    level->SaveState(saved);
    Corvane::SeedRandom(11);
    ASSERT_TRUE(game.Step(90));
    const auto played = Snapshot(manager, *bags);
    SaveReader reader(saved.GetBytes());
    ASSERT_TRUE(level->LoadState(reader));
    Corvane::SeedRandom(11);
    ASSERT_TRUE(game.Step(90));
    EXPECT_EQ(Snapshot(manager, *bags), played);
    EXPECT_TRUE(std::get<0>(played.first[2]));
    EXPECT_EQ(played.second.size(), 1u);

    EXPECT_TRUE(catchByClicks(third));
    EXPECT_EQ(manager.FindIdleThief(), &first);
    EXPECT_EQ(heard, (std::set<std::string>{"start_thief", "rustle_thief", "Cage", "catch_thief", "Money", "Stealing"}));
    end = LevelState::Characters();
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

} // namespace

// Twice in a row, from the driver's seed: both end the same, to every character's cell, animation and goods.
TEST(ThievesPlayed, ThievesRobTheTargetsAndQuickClicksCatchThem)
{
    LevelState::ExpectSameTwice(PlayTheThieves);
}
