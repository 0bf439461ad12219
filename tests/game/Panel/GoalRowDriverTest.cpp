// End to end on level 1 by clicks: the goal row reads "3/0", the target in brown and what was delivered in
// orange, "3/1" once a first carrot is grown, shelved alone and sold, and the tick once the scripted player
// has sold the third; meanwhile the log, traced, says each of the gardener's states once, not once a tick. Pictures
// under build/screenshots: goal_row_start, goal_row_first_carrot, goal_row_met.

#include <gtest/gtest.h>

#include <fstream>

#include "../Helpers/SustainedPlay.h"
#include "GameApplication.h"

using namespace PlayByClicks;

namespace {

// The goal's target stands up to 52 pixels from its anchor (10, 4), the slash and the count after it.
const Corvane::Rect kTargetBox(32, 4, 62, 28);
const Corvane::Rect kDoneBox(62, 4, 92, 28);

bool Brown(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 70 && c.r < 140 && c.g < 60 && c.b < 30;
}

bool Orange(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 160 && c.g > 40 && c.g < 110 && c.b < 40;
}

} // namespace

TEST(FirstCarrots, TheGoalRowCountsUpToItsTickAndTheLogSaysEachStateOnce)
{
    // The gardener's states are trace lines, written as a player asks for them.
    TestSupport::ScopedVariable tracing(GameApplication::kTraceVariable, "1");
    GameDriver game({.frameTime = 0.05f, .drawEvery = 0});
    const auto [level, garden, store, well] = StartFirstYard(game);
    ASSERT_TRUE(level && garden && store && well);
    const LevelTaskInfo::Obj& goal = *level->GetTaskInfo()->GetGoal(0);
    ASSERT_EQ(goal.target, 3u);
    ASSERT_FALSE(game.Screenshot("goal_row_start").empty());
    EXPECT_GT(game.CountPixels(kTargetBox, Brown), 6) << "the target";
    EXPECT_GT(game.CountPixels(kDoneBox, Orange), 12) << "the slash and nought";
    const uint32_t target = game.CountPixels(kTargetBox, Brown), none = game.CountPixels(kDoneBox, Orange);

    ASSERT_TRUE(Press(game, *garden, kOrdersPage, "GARDEN_TASK1", kAboveBeds));
    ASSERT_TRUE(game.WaitUntil([&] { return store->GetCells().HasGoods(Plant::kCarrot); }, 2400));
    ASSERT_TRUE(SustainedPlay::FreeACell(game, *store, Plant::kCarrot));
    ASSERT_TRUE(game.WaitUntil([&] { return goal.remaining < 3; }, 2400));
    ASSERT_EQ(goal.remaining, 2u);
    ASSERT_FALSE(game.Screenshot("goal_row_first_carrot").empty());
    EXPECT_EQ(game.CountPixels(kTargetBox, Brown), target) << "the target stays";
    EXPECT_NE(game.CountPixels(kDoneBox, Orange), none) << "the count after the slash grows";

    bool met = false;
    ScriptedPlayer player(game);
    player.OnEachTurn([&] {
        if (goal.remaining == 0 && !met && (met = true)) {
            game.Screenshot("goal_row_met");
            EXPECT_EQ(game.CountPixels(kDoneBox, Orange), 0) << "the tick, no count";
        }
    });
    ASSERT_TRUE(player.PlayToGoals(300.0f)) << player.WhyNotWon();
    EXPECT_TRUE(met);

    // His resting is written as he comes back to rest, not at every tick that finds him so (fifteen times).
    std::ifstream log(game.DataHome() + "/brambleton/brambleton.log");
    int resting = 0;
    for (std::string line; std::getline(log, line);)
        resting += line.find("EntityGarden::UpdateTask Нечего не далаем") != std::string::npos;
    EXPECT_GE(resting, 1);
    EXPECT_LE(resting, 8);
}
