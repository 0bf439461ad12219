// End to end on the shipped content: the garden of level 1 clicked through the platform's mouse shows its
// page, takes an order, and grows every crop through its stages on the field (pictures under
// build/screenshots/: garden and garden_<crop>_<stage>); on levels 4 and 12, orders pressed as fast as a
// player presses from the moment the page appears are each queued and paid while the buttons show them
// taken, and greyed while the queue is full.

#include <gtest/gtest.h>

#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityTaskQueue.h"
#include "Entity/EntityWaterWell.h"
#include "Entity/Plant.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Gui/GuiButton.h"
#include "Render/AnimatedSprite.h"
#include "Map.h"
#include "PlayByClicks.h"

using namespace PlayByClicks;

namespace {

struct Crop {
    uint8_t code;
    const char* name;
    float ripe; // seconds from watering with three units
};

const Crop kCrops[] = {
    {Plant::kCarrot, "carrot", 4.0f / 1.5f + 12.0f / 7.0f},
    {Plant::kTomato, "tomato", 4.0f / 1.5f + 74.0f / 7.0f},
    {Plant::kPotato, "potatoes", 4.0f / 1.5f + 135.0f / 7.0f},
    {Plant::kSunflower, "sunflower", 4.0f / 1.5f + 56.0f / 7.0f},
    {Plant::kWheat, "wheat", 4.0f / 1.5f + 136.0f / 7.0f},
};

} // namespace

TEST(GardenPlayed, TheFirstLevelsGardenTakesAnOrderAndGrowsEveryCrop)
{
    GameDriver game({.frameTime = 0.05f});
    const Yard yard = StartFirstYard(game);
    ASSERT_TRUE(yard.level && yard.garden && yard.well);
    EntityGarden* garden = yard.garden;
    ASSERT_FALSE(garden->IsForSale());
    game.StepFor(0.5f);

    // A click on the garden shows its page with the garden as the target.
    const Corvane::Vector2 at = Middle(garden->GetHitRect(), kAboveBeds);
    game.Click(at.x, at.y);
    GamePanel* panel = GamePanel::GetSingletonPtr();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetCurrent(), EntityGarden::kPageGarden);
    EXPECT_EQ(panel->GetTarget(), garden);
    const char16_t* prices[] = {u"5", u"10", u"20", u"40", u"80"};
    for (int k = 0; k < 5; ++k) {
        auto* button = dynamic_cast<Corvane::GuiButton*>(game.FindElement("GARDEN_TASK" + std::to_string(k + 1)));
        ASSERT_NE(button, nullptr) << k;
        EXPECT_EQ(button->GetLabel(Corvane::GuiButton::LOOK_NORMAL).GetText(), prices[k]) << k;
        // Each shows the crop it orders, as the queue's row does.
        EXPECT_EQ(button->GetAniSprite(Corvane::GuiButton::LOOK_NORMAL)->GetFrame(), 5 + k) << k;
    }

    // The well's page: its first pail shows one bucket of water, the pails its level has not opened the
    // free slot.
    EntityWaterWell* well = yard.well;
    well->ChangeGui();
    for (int k = 0; k < 3; ++k) {
        auto* button = dynamic_cast<Corvane::GuiButton*>(game.FindElement("WAT_TASK" + std::to_string(k + 1)));
        ASSERT_NE(button, nullptr) << k;
        const uint16_t expected = k <= well->GetCurrentUpgrade() ? uint16_t(2 + k) : uint16_t(0);
        EXPECT_EQ(button->GetAniSprite(Corvane::GuiButton::LOOK_NORMAL)->GetFrame(), expected) << k;
    }
    garden->ChangeGui();

    // An order through its button takes its price and waits in the queue.
    LevelTaskInfo& task = *yard.level->GetTaskInfo();
    task.SetMoney(50);
    ASSERT_TRUE(game.ClickElement("GARDEN_TASK1"));
    game.Step(2);
    EXPECT_EQ(task.GetMoney(), 45u);
    ASSERT_EQ(garden->GetCount(), 1u);
    game.StepFor(0.2f);
    ASSERT_FALSE(game.Screenshot("garden").empty());
    garden->CancelTask(0, false);

    // Every crop on both beds, three units each: sown, a third and two thirds of the way, ripe.
    for (const Crop& crop : kCrops) {
        for (uint32_t k = 0; k < EntityGarden::kBeds; ++k)
            garden->GetBed(k)->SetType(Plant::kEmpty);
        garden->PlantNextEmptyBed(crop.code);
        garden->PlantNextEmptyBed(crop.code);
        garden->SowNextBed();
        garden->SowNextBed();
        game.StepFor(0.2f);
        game.Screenshot(std::string("garden_") + crop.name + "_0");
        garden->WaterNextBed(3);
        garden->WaterNextBed(3);
        game.StepFor(crop.ripe / 3.0f);
        game.Screenshot(std::string("garden_") + crop.name + "_1");
        game.StepFor(crop.ripe / 3.0f);
        game.Screenshot(std::string("garden_") + crop.name + "_2");
        game.StepFor(crop.ripe / 3.0f + 0.2f);
        EXPECT_TRUE(garden->GetBed(0)->IsRipe()) << crop.name;
        EXPECT_TRUE(garden->GetBed(1)->IsRipe()) << crop.name;
        game.Screenshot(std::string("garden_") + crop.name + "_3");
    }
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

// A fast player: the pointer arrives a frame before each press and the button comes up a frame after it,
// the first press as soon as the page shows, the next ones 0.25 s apart. A press on a button that shows
// enabled queues its order; a full queue greys the buttons until the gardener takes an order off it.
TEST(GardenPlayed, EveryPressOnAnOrderButtonRightAfterTheGardenIsChosenQueuesItsOrder)
{
    // Level 4's garden, of the first upgrade, holds one order; level 12's three or more.
    for (const uint16_t number : {4, 12}) {
        SCOPED_TRACE("level " + std::to_string(number));
        GameDriver game({.drawEvery = 0});
        ASSERT_TRUE(StartAsWinnerBefore(game, number));
        EntityGarden* garden = nullptr;
        for (const auto& [type, entity] : Entities()->GetEntities())
            if (auto* found = dynamic_cast<EntityGarden*>(entity);
                found && !found->IsForSale() && (!garden || found->GetCapacity() > garden->GetCapacity()))
                garden = found;
        ASSERT_NE(garden, nullptr);
        ASSERT_EQ(garden->GetCapacity() >= 3, number == 12);
        const Corvane::Vector2 at = Middle(garden->GetHitRect(), kAboveBeds);
        game.Click(at.x, at.y);
        ASSERT_EQ(GamePanel::GetSingletonPtr()->GetTarget(), garden);
        const auto* carrot = dynamic_cast<Corvane::GuiButton*>(game.FindElement("GARDEN_TASK1"));
        ASSERT_NE(carrot, nullptr);
        const Corvane::Rect area = game.ElementArea("GARDEN_TASK1");
        const uint32_t price = EntityTaskQueue::GetTaskPrice(Plant::kCarrot);
        uint32_t queued = 0;
        const auto press = [&](uint32_t n) {
            const bool open = !carrot->IsDisabled();
            EXPECT_EQ(open, !garden->IsFull() && Money() >= price)
                << "press " << n << ": the button does not show whether it takes an order";
            const uint32_t money = Money(), load = GardenLoad(*garden);
            game.ClickMiddle(area);
            EXPECT_EQ(GardenLoad(*garden), load + open) << "press " << n;
            EXPECT_EQ(Money(), money - (open ? price : 0u)) << "press " << n;
            queued += GardenLoad(*garden) - load;
        };
        for (uint32_t n = 1; n <= 3; ++n) {
            if (n > 1)
                game.StepFor(0.25f - 3.0f / 60.0f);
            press(n);
        }
        EXPECT_EQ(queued, std::min(3u, uint32_t(garden->GetCapacity())));
        // Greyed while the queue is full, open again in the frame it has room; the next press queues.
        uint32_t wrong = 0;
        ASSERT_TRUE(game.WaitUntil([&] {
            wrong += carrot->IsDisabled() != (garden->IsFull() || Money() < price);
            return !garden->IsFull();
        }, 1200));
        EXPECT_EQ(wrong, 0u) << "frames in which the button did not show whether the queue had room";
        press(4);
    }
}
