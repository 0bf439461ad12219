// End to end on the shipped content: level 1 played for the first time with the tips on. The first tips
// show and move on as the player clicks them away, clicks the bed and orders a carrot through the panel;
// the welcome holds the level's clock until it is clicked (pictures tutorial_welcome, tutorial_bed and tutorial_order under
// build/screenshots/).

#include <gtest/gtest.h>

#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Game/Education.h"
#include "Game/EducationManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Main.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"

namespace {

Corvane::Vector2 Middle(const Corvane::Rect& rect)
{
    return Corvane::Vector2((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f);
}

} // namespace

TEST(TutorialPlayed, TheFirstLevelsTipsMoveOnAsThePlayerClicks)
{
    GameDriver::Options options;
    options.frameTime = 0.05f;
    options.tips = true;
    GameDriver game(options);
    ASSERT_TRUE(game.StartFirstLevel());
    EducationManager& manager = *game.GetMain()->GetEducationManager();
    ASSERT_EQ(manager.GetScript(), "Education1.lua");
    HintManager& hints = *game.GetMain()->GetHintManager();
    LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();

    // The welcome shows after its second and holds the clock while it waits for its click.
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Welcome"; }, 100));
    EXPECT_EQ(manager.GetGroupIndex(), 0);
    EXPECT_EQ(manager.GetLocalIndex(), 0);
    game.StepFor(0.5f);
    const float stopped = task.GetTime();
    game.StepFor(0.5f);
    EXPECT_EQ(task.GetTime(), stopped);
    ASSERT_FALSE(game.Screenshot("tutorial_welcome").empty());
    const Corvane::Vector2 welcome = Middle(hints.GetByName("Edu1Welcome")->GetClickRect());
    game.Click(welcome.x, welcome.y);
    game.Step(2);
    EXPECT_EQ(manager.GetLocalIndex(), 1);
    EXPECT_FALSE(Education::IsTimeLocked());
    game.StepFor(0.5f);
    EXPECT_GT(task.GetTime(), stopped);

    // The bed's tip points at the garden; a click on the garden moves on to ordering a crop.
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Bed"; }, 100));
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("tutorial_bed").empty());
    auto* garden = dynamic_cast<EntityGarden*>(Level::GetSingletonPtr()->GetEntityManager()->GetByType(EntityGarden::kType));
    ASSERT_NE(garden, nullptr);
    const Corvane::Vector2 bed = Middle(garden->GetHitRect());
    game.Click(bed.x, bed.y - 30.0f);
    game.Step(2);
    EXPECT_EQ(manager.GetLocalIndex(), 2);
    ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentName() == "Edu1Order"; }, 100));
    game.StepFor(0.3f);
    game.Screenshot("tutorial_order");

    // A carrot ordered through the garden's page: the tip about the storehouse waits for the carrot.
    ASSERT_TRUE(game.ClickElement("GARDEN_TASK1"));
    game.Step(3);
    EXPECT_EQ(garden->GetCount(), 1u);
    EXPECT_EQ(manager.GetLocalIndex(), 3);
    EXPECT_FALSE(manager.IsEventPending());
    game.StepFor(0.5f);
    EXPECT_EQ(hints.GetCurrentName(), "");
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
