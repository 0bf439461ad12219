// The level in play: the clock, the pointer and clicks over the objects in their order, the panel keeping
// clicks from the field, the locks, and the end of the level a second after its goals are met.

#include "LevelFixture.h"

#include <algorithm>

#include "Entity/EntityManager.h"
#include "Pers/ThiefBag.h"

using namespace LevelFixture;

namespace {

class LevelPlay : public World {
protected:
    LevelPlay() { Build(Farm()); }
    Entity* Of(uint8_t type) { return level->GetEntityManager()->GetByType(type); }
    // The objects the pointer is over.
    std::vector<uint8_t> Hovered()
    {
        std::vector<uint8_t> types;
        for (ClickableObject* object : level->GetClickables())
            if (object->GetHover() >= 0)
                types.push_back(object->GetType());
        return types;
    }
};

} // namespace

TEST_F(LevelPlay, ObjectsAreOrderedByTheirTopsWithTheStorehouseLast)
{
    std::vector<uint8_t> entities;
    for (ClickableObject* object : level->GetClickables())
        if (object->GetType() < 132 || object->GetType() == 155)
            entities.push_back(object->GetType());
    // The mill's top (82), the garden's (142), the shop's (244), the rope's (328), the well's (344).
    EXPECT_EQ(entities, (std::vector<uint8_t>{26, 5, 17, 1, 14, 10}));
    EXPECT_EQ(level->GetClickables().back(), Of(10));

    // The rope's cell lies inside the storehouse's rectangle: the rope comes first and the search stops.
    Point(90, 340);
    EXPECT_EQ(Hovered(), std::vector<uint8_t>{1});
    Point(150, 300);
    EXPECT_EQ(Hovered(), std::vector<uint8_t>{10});
    Point(500, 600);
    EXPECT_TRUE(Hovered().empty());

    // Equal tops keep the order in which the objects came.
    Probe first(40), second(41);
    first.SetHitRect(Corvane::Rect(900, 20, 950, 60));
    second.SetHitRect(Corvane::Rect(920, 20, 990, 70));
    level->AddClickable(&second);
    level->AddClickable(&first);
    level->InitLevel();
    const auto& order = level->GetClickables();
    EXPECT_EQ(std::find(order.begin(), order.end(), &first) - std::find(order.begin(), order.end(), &second), 1);
    Point(930, 40);
    EXPECT_EQ(Hovered(), std::vector<uint8_t>{41});
}

TEST_F(LevelPlay, AClickSelectsAnObjectAndClickingTheGroundDropsIt)
{
    Click(150, 300);
    EXPECT_EQ(level->GetSelected(), Of(10));
    EXPECT_EQ(panel.GetCurrent(), 4);
    EXPECT_EQ(panel.GetTarget(), Of(10));
    // While selected the object reads its panel every frame.
    Click(600, 140);
    EXPECT_EQ(level->GetSelected(), Of(26));
    EXPECT_EQ(panel.GetCurrent(), 3);

    // The panel's bar (and the tabs of a page that has them) keep the click from the field.
    Click(150, 700);
    Click(200, 650);
    EXPECT_EQ(level->GetSelected(), Of(26));
    EXPECT_EQ(panel.GetCurrent(), 3);

    Click(500, 600);
    EXPECT_EQ(level->GetSelected(), nullptr);
    EXPECT_EQ(panel.GetCurrent(), 0);
    EXPECT_EQ(panel.GetTarget(), nullptr);

    // An object that is switched off loses the selection; so does an object no longer the level's.
    Click(150, 300);
    Of(10)->SetActive(0);
    Point(500, 600);
    EXPECT_EQ(level->GetSelected(), nullptr);
    EXPECT_EQ(Of(10)->GetClick(), -1);
    level->SetSelected(Of(155));
    EXPECT_EQ(level->GetSelected(), nullptr);
    level->SetSelected(Of(14));
    EXPECT_EQ(level->GetSelected(), Of(14));
}

TEST_F(LevelPlay, TheTimeLockStopsTheClockAndTakesTheLevelsPointerAway)
{
    Click(150, 300);
    Input(620, 400, false);
    level->Update(0.5f);
    EXPECT_FLOAT_EQ(Task().GetTime(), 0.5f);
    EXPECT_EQ(Of(14)->GetHover(), 1);

    gModalWindow = 1;
    Input(150, 300, true);
    level->Update(0.5f);
    EXPECT_FLOAT_EQ(Task().GetTime(), 0.5f);
    for (ClickableObject* object : level->GetClickables()) {
        EXPECT_EQ(object->GetHover(), -1);
        EXPECT_EQ(object->GetClick(), -1);
    }
    // Either of the other locks lets the clock run, but no click through.
    gModalWindow = 0;
    for (auto* lock : {&gClickBlockGame, &gClickBlockWindow}) {
        *lock = 1;
        Input(500, 600, false);
        Input(500, 600, true);
        level->Update(0.25f);
        EXPECT_EQ(level->GetSelected(), Of(10));
        *lock = 0;
    }
    EXPECT_FLOAT_EQ(Task().GetTime(), 1.0f);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(LevelPlay, GoalsMetOnTheFirstFrameEndTheLevelASecondLater)
{
    Task().ProgressTask(84, 5);
    ASSERT_TRUE(Task().IsAllDone());
    Input(500, 600, false);
    int frames = 0;
    while (level->Update(0.25f) && frames < 20)
        ++frames;
    // The frame that passes one second shows the statistics window, which holds the level still.
    EXPECT_EQ(frames, 4);
    EXPECT_GT(level->GetEndTimer(), Level::kEndDelay);
    EXPECT_EQ(main.GetCurrentWindow(), Level::kStatisticsWindow);
    EXPECT_EQ(gModalWindow, 1);
    EXPECT_TRUE(level->Update(1.0f / 60.0f));
}

TEST_F(LevelPlay, TheMoneyRefreshesTheSelectedObjectsPanelAndTheBagsAreClickables)
{
    Probe probe(40);
    probe.SetHitRect(Corvane::Rect(900, 600, 950, 650));
    level->AddClickable(&probe);
    Click(920, 620);
    ASSERT_EQ(level->GetSelected(), &probe);
    const int filled = probe.guiChanges;
    EXPECT_GT(probe.guiEvents, 0);
    Task().ChangeMoney(-20);
    EXPECT_EQ(probe.guiChanges, filled + 1);
    // A change the money refuses fills nothing.
    Task().ChangeMoney(-100000);
    EXPECT_EQ(probe.guiChanges, filled + 1);
    auto* bags = dynamic_cast<ThiefBag*>(level->GetByName("ThiefBagList"));
    EXPECT_EQ(std::count(level->GetClickables().begin(), level->GetClickables().end(), bags), 1);
}
