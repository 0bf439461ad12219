// End to end on the shipped content: the first level started from the level map loads behind its loading
// screen on a thread of its own, shows its field and objects, takes clicks through the platform's mouse, and
// once its goals are met ends with the statistics window and goes back to the map.

#include <gtest/gtest.h>

#include <mutex>

#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "Game/Game.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Main.h"
#include "Map.h"
#include "Profile.h"

namespace {

Corvane::Vector2 Middle(const Corvane::Rect& rect)
{
    return Corvane::Vector2((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f);
}

// A point of the field that no object of the level takes.
Corvane::Vector2 Ground(Level& level)
{
    for (float y = 60; y < 600; y += 16) {
        for (float x = 20; x < 1000; x += 16) {
            bool taken = false;
            for (ClickableObject* object : level.GetClickables())
                taken = taken || (object->GetActive() && object->GetHitRect().Contains(x, y));
            if (!taken)
                return Corvane::Vector2(x, y);
        }
    }
    return Corvane::Vector2(-1, -1);
}

int Channel(uint32_t pixel, int shift)
{
    return int(pixel >> shift & 0xFF);
}

} // namespace

TEST(LevelPlayed, TheFirstLevelStartsFromTheMapAndTakesClicks)
{
    std::mutex mutex;
    std::vector<float> progress;
    Level::SetProgressObserver([&](float p) {
        std::lock_guard<std::mutex> lock(mutex);
        progress.push_back(p);
    });
    GameDriver game;
    ASSERT_TRUE(game.StartFirstLevel());

    Level* level = Level::GetSingletonPtr();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetTaskInfo()->GetLevelNumber(), 1);
    {
        // 0, 0.02, then k/7 after the k-th of the seven parts, then 1.
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(progress.size(), 10u);
        EXPECT_EQ(progress[0], 0.0f);
        EXPECT_EQ(progress[1], 0.02f);
        for (size_t k = 1; k <= 7; ++k)
            EXPECT_NEAR(progress[k + 1], float(k) / 7.0f, 1e-6f);
        EXPECT_EQ(progress[9], 1.0f);
    }
    Level::SetProgressObserver(nullptr);

    // The field and the objects on it: the storehouse's timber, the floor's tiles, the panel.
    Entity* storehouse = level->GetEntityManager()->GetByType(10);
    ASSERT_NE(storehouse, nullptr);
    const Corvane::Rect house = storehouse->GetHitRect();
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("level1").empty());
    EXPECT_GT(game.CountPixels(house, [](uint32_t p) { return Channel(p, 16) > Channel(p, 8) && Channel(p, 8) > Channel(p, 0) && Channel(p, 16) > 40; }),
              int(house.Width() * house.Height() / 2));
    EXPECT_GT(game.CountPixels(Corvane::Rect(0, 690, 1024, 760), [](uint32_t p) {
                  return Channel(p, 16) > 90 && Channel(p, 16) < 140 && Channel(p, 0) < 60;
              }), 1024 * 50);

    // A click on the storehouse selects it; one on the bare ground drops it.
    const Corvane::Vector2 inHouse = Middle(house);
    game.Click(inHouse.x, inHouse.y);
    EXPECT_EQ(level->GetSelected(), storehouse);
    const Corvane::Vector2 ground = Ground(*level);
    ASSERT_GE(ground.x, 0.0f);
    game.Click(ground.x, ground.y);
    EXPECT_EQ(level->GetSelected(), nullptr);
    EXPECT_GT(level->GetTaskInfo()->GetTime(), 0.5f);

    // Every goal met: a second later the statistics window, and after it the level map.
    LevelTaskInfo& task = *level->GetTaskInfo();
    for (uint16_t k = 0; k < task.GetGoalCount(); ++k)
        task.ProgressTask(task.GetGoal(k)->type, task.GetGoal(k)->target);
    ASSERT_TRUE(task.IsAllDone());
    game.StepFor(0.9f);
    EXPECT_EQ(game.CurrentWindow(), GameDriver::kNoWindow);
    ASSERT_TRUE(game.WaitForWindow(2, 30));
    game.StepFor(0.5f);
    // The first OK shows the whole reveal at once, the second leaves.
    ASSERT_TRUE(game.ClickElement("LEV_STAT_OK_BUTTON"));
    game.Step(2);
    ASSERT_TRUE(game.ClickElement("LEV_STAT_OK_BUTTON"));
    EXPECT_TRUE(game.WaitForScreen(GameDriver::kMap));
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
