// What a click on the field hits, on level 1 with its gardener at work in front of the beds: the beds
// under his feet are the garden's, his figure is his.
#include <gtest/gtest.h>

#include "Game/GamePanel.h"
#include "PlayByClicks.h"

using namespace PlayByClicks;

TEST(FieldClicks, OnLevelOneTheBedsUnderTheGardenersFeetSelectTheGardenAndHisFigureHim)
{
    GameDriver game;
    Yard yard = StartFirstYard(game);
    ASSERT_TRUE(yard.level && yard.garden);
    Pers* gardener = yard.garden->GetPers();
    ASSERT_TRUE(gardener && gardener->IsActive());
    // An order sends him to the beds.
    ASSERT_TRUE(Press(game, *yard.garden, kOrdersPage, "GARDEN_TASK1", kAboveBeds));
    game.Click(512.0f, 100.0f);
    const Corvane::Rect beds = yard.garden->GetHitRect();
    ASSERT_TRUE(game.WaitUntil([&] {
        const Corvane::Vector2 feet = gardener->RootPosition();
        return beds.Contains(feet.x, feet.y + 20.0f) && beds.Contains(feet.x, feet.y - 40.0f);
    }, 1200));
    GamePanel& panel = *GamePanel::GetSingletonPtr();

    // Just under his feet, on the beds: the garden and its own page.
    Corvane::Vector2 feet = gardener->RootPosition();
    game.Click(feet.x + 8.0f, feet.y + 18.0f);
    game.StepFor(0.2f);
    EXPECT_EQ(panel.GetTarget(), yard.garden);
    EXPECT_EQ(yard.garden->GetSelectState(), 0) << "the beds opened the gardener's page";
    EXPECT_EQ(panel.GetCurrent(), GamePanel::PageOfType(yard.garden->GetType()));
    ASSERT_FALSE(game.Screenshot("click_beds_by_gardener").empty());
    game.Click(512.0f, 100.0f);
    game.StepFor(0.2f);

    // On his figure: him, that is the garden's helper page.
    feet = gardener->RootPosition();
    game.Click(feet.x, feet.y - 30.0f);
    game.StepFor(0.2f);
    EXPECT_EQ(yard.garden->GetSelectState(), 1);
    EXPECT_EQ(game.Asserts().Count(), 0u);
}
