// End to end on level 1 by clicks: the goal row reads "3/0" at the start, the target in brown and what was
// delivered in orange, "3/1" once a first carrot is grown, shelved alone and sold, and the tick once the
// scripted player has sold the third. Pictures under build/screenshots: goal_row_start, goal_row_first_carrot, goal_row_met.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Helpers/SustainedPlay.h"

using namespace PlayByClicks;
using SustainedPlay::FreeACell;

namespace {

// The level's one goal: its figures stand in the row from anchor (10, 4), the target up to 52 pixels in,
// the slash and the count from there to 82; its icon left of them, its tick at 40.
const Corvane::Rect kTargetBox(32, 4, 62, 28);
const Corvane::Rect kDoneBox(62, 4, 92, 28);

bool Brown(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 70 && c.r < 140 && c.g < 60 && c.b < 30 && c.r > 2 * c.g;
}

bool Orange(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 160 && c.g > 40 && c.g < 110 && c.b < 40;
}

// The pixels of a box of the last capture.
std::vector<uint32_t> Pixels(const GameDriver& game, const Corvane::Rect& box)
{
    std::vector<uint32_t> out;
    for (int y = int(box.top); y < int(box.bottom); ++y)
        for (int x = int(box.left); x < int(box.right); ++x)
            out.push_back(game.GamePixel(float(x), float(y)));
    return out;
}

} // namespace

TEST(GoalRow, TheTargetStandsAndWhatWasDeliveredCountsUpToTheTick)
{
    GameDriver game({.frameTime = 0.05f, .drawEvery = 0});
    const auto [level, garden, store, well] = StartFirstYard(game);
    ASSERT_TRUE(level && garden && store && well);
    const LevelTaskInfo& task = *level->GetTaskInfo();
    ASSERT_EQ(task.GetGoalCount(), 1);
    ASSERT_EQ(task.GetGoal(0)->type, Plant::kCarrot);
    ASSERT_EQ(task.GetGoal(0)->target, 3u);

    ASSERT_FALSE(game.Screenshot("goal_row_start").empty());
    const std::vector<uint32_t> target = Pixels(game, kTargetBox);
    const std::vector<uint32_t> none = Pixels(game, kDoneBox);
    EXPECT_GT(game.CountPixels(kTargetBox, Brown), 6) << "the target";
    EXPECT_GT(game.CountPixels(kDoneBox, Orange), 12) << "the slash and nought";

    // One carrot grown and put on the shelf alone: the first customer takes it.
    ASSERT_TRUE(Press(game, *garden, kOrdersPage, "GARDEN_TASK1", kAboveBeds));
    ASSERT_TRUE(game.WaitUntil([&] { return store->GetCells().HasGoods(Plant::kCarrot); }, 2400));
    ASSERT_TRUE(FreeACell(game, *store, Plant::kCarrot));
    ASSERT_TRUE(game.WaitUntil([&] { return task.GetGoal(0)->remaining < 3; }, 2400));
    ASSERT_EQ(task.GetGoal(0)->remaining, 2u);
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("goal_row_first_carrot").empty());
    EXPECT_EQ(Pixels(game, kTargetBox), target) << "the target stays";
    EXPECT_NE(Pixels(game, kDoneBox), none) << "the count after the slash grows";
    EXPECT_GT(game.CountPixels(kDoneBox, Orange), 12);

    // The rest played to the goal: the tick, and no figures beside it.
    bool met = false;
    ScriptedPlayer player(game);
    player.OnEachTurn([&] {
        if (task.GetGoal(0)->remaining == 0 && !met) {
            met = true;
            game.Screenshot("goal_row_met");
            EXPECT_EQ(game.CountPixels(kDoneBox, Orange), 0);
            EXPECT_EQ(game.CountPixels(kTargetBox, Brown), 0);
        }
    });
    ASSERT_TRUE(player.PlayToGoals(300.0f)) << player.GetStallReport();
    EXPECT_TRUE(met);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
