// The level's panel on the shipped layout: which page an object shows, the top bar's money, clock and
// medal deadline, the goals' celebration, the tabs, the upgrade dots and the menu button.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "../Level/LevelFixture.h"
#include "Particle/ParticleDrawQueue.h"
#include "Game/ClickableObject.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiText.h"
#include "Render/AnimatedSprite.h"
#include "WindowManager.h"

namespace {

// A clickable object that counts how often it fills its page.
class Target : public ClickableObject {
public:
    explicit Target(uint8_t type) { SetType(type); }
    void ChangeGui() override { ++guiChanges; }
    void OnGuiEvent() override {}
    int guiChanges = 0;
};

// A window that only says it was shown.
class ProbeWindow : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(float) override { return true; }
    void Draw() override {}
};

class GamePanelTest : public LevelFixture::World {
protected:
    GamePanelTest() { panel.Load(); }

    Corvane::GuiText* TopText(const char* name)
    {
        return dynamic_cast<Corvane::GuiText*>(panel.GetTopInfo()->GetByName(name));
    }
    std::string Shown(const char* name)
    {
        const std::u16string text = TopText(name)->GetText();
        return std::string(text.begin(), text.end());
    }
    // The top bar after a frame at this time played.
    void At(float seconds)
    {
        Task().SetTime(seconds);
        panel.Update(0.0f);
    }
};

TEST_F(GamePanelTest, EveryObjectTypeHasItsPageAndOthersNone)
{
    for (uint16_t page = 0; page < GamePanel::kPageCount; ++page)
        EXPECT_NE(panel.GetPanel(page), nullptr) << page;
    EXPECT_EQ(panel.GetPanel(GamePanel::kPageCount), nullptr);
    EXPECT_NE(panel.GetTopInfo(), nullptr);

    const std::vector<std::pair<uint16_t, uint16_t>> pages = {
        {5, 1}, {132, 1}, {14, 2}, {26, 3}, {46, 3}, {66, 3}, {10, 4}, {17, 5}, {1, 7},
        {25, 10}, {45, 10}, {65, 10}, {129, 11}, {0, 0}, {133, 0}, {27, 0}, {70, 0}, {69, 0}, {200, 0}};
    Target object(5);
    for (auto [type, page] : pages) {
        panel.SetTarget(&object, 3, 1, 50);
        panel.SetCurrentByType(type);
        EXPECT_EQ(panel.GetCurrent(), page) << type;
        if (page == 0) {
            EXPECT_EQ(panel.GetTarget(), nullptr) << type;
            EXPECT_EQ(panel.GetIcon(), -1) << type;
        }
    }
    // Only the page shown takes input.
    panel.SetCurrent(GamePanel::kPageRope);
    for (uint16_t page = 0; page < GamePanel::kPageCount; ++page)
        EXPECT_EQ(panel.GetPanel(page)->IsDisabled(), page != GamePanel::kPageRope) << page;
    EXPECT_EQ(panel.GetCurrentPanel(), panel.GetPanel(GamePanel::kPageRope));
    EXPECT_EQ(asserts.Count(), 0u) << (asserts.Count() ? asserts.Reports()[0] : "");

    // A page that does not exist is reported and changes nothing.
    panel.SetCurrent(GamePanel::kPageCount);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(panel.GetCurrent(), GamePanel::kPageRope);
}

TEST_F(GamePanelTest, AWindowTakesThePanelsInputAndGivesItBack)
{
    panel.SetEnabled(true);
    panel.SetCurrent(GamePanel::kPageShop);
    panel.Hide(false);
    EXPECT_TRUE(panel.GetCurrentPanel()->IsDisabled());
    EXPECT_TRUE(panel.GetTopInfo()->IsDisabled());
    panel.Hide(true);
    EXPECT_FALSE(panel.GetCurrentPanel()->IsDisabled());
    EXPECT_FALSE(panel.GetTopInfo()->IsDisabled());
    // Off, as its level was left, a window that closes elsewhere does not wake it.
    panel.SetEnabled(false);
    panel.Hide(true);
    EXPECT_TRUE(panel.GetTopInfo()->IsDisabled());
    for (uint16_t page = 0; page < GamePanel::kPageCount; ++page)
        EXPECT_TRUE(panel.GetPanel(page)->IsDisabled()) << page;
    // Switched on, it starts from the empty page without a target.
    Target object(17);
    panel.SetTarget(&object, 5, 2, 56);
    panel.SetEnabled(true);
    EXPECT_EQ(panel.GetCurrent(), GamePanel::kPageEmpty);
    EXPECT_EQ(panel.GetTarget(), nullptr);
}

TEST_F(GamePanelTest, TheClearedPointsAreTheBarsAndThePagesTabs)
{
    const Corvane::Vector2 bar(500, 700), corner(1026, 770), firstTab(100, 650), secondTab(300, 650), beyond(361, 650);
    panel.SetCurrent(GamePanel::kPageEmpty);
    EXPECT_TRUE(panel.IsPointOver(bar));
    EXPECT_TRUE(panel.IsPointOver(corner));
    EXPECT_FALSE(panel.IsPointOver(firstTab));
    // The top bar as its layout lays it out, the Menu button within; the field's first row is the field's.
    for (const Corvane::Vector2 top : {Corvane::Vector2(0, 0), Corvane::Vector2(1010, 36), Corvane::Vector2(1023, 39.5f)})
        EXPECT_TRUE(panel.IsPointOver(top)) << top.x << ", " << top.y;
    EXPECT_FALSE(panel.IsPointOver(Corvane::Vector2(500, 40)));
    for (uint16_t page : {1, 3, 8, 9}) {
        panel.SetCurrent(page);
        EXPECT_TRUE(panel.IsPointOver(firstTab)) << page;
        EXPECT_TRUE(panel.IsPointOver(secondTab)) << page;
        EXPECT_FALSE(panel.IsPointOver(beyond)) << page;
    }
    for (uint16_t page : {2, 4, 5, 6, 7, 10, 11}) {
        panel.SetCurrent(page);
        EXPECT_TRUE(panel.IsPointOver(firstTab)) << page;
        EXPECT_TRUE(panel.IsPointOver(Corvane::Vector2(188, 635))) << page;
        EXPECT_FALSE(panel.IsPointOver(secondTab)) << page;
        EXPECT_FALSE(panel.IsPointOver(Corvane::Vector2(100, 634))) << page;
    }
}

TEST_F(GamePanelTest, TheTopBarShowsMoneyClockAndTheNextMedalsDeadline)
{
    Build(LevelFixture::Farm());
    Task().SetGoldTime(2, 0);
    Task().SetSilverTime(3, 0);
    Task().SetMoney(1234);
    EXPECT_FALSE(panel.IsTextsReady());
    At(0.0f);
    EXPECT_TRUE(panel.IsTextsReady());
    EXPECT_EQ(Shown("Money_Text"), "1234");
    EXPECT_EQ(Shown("Time_Text"), "00:00");
    EXPECT_EQ(Shown("BonuseTime_Text"), "02:00");

    auto* medal = dynamic_cast<Corvane::GuiImage*>(panel.GetTopInfo()->GetByName("Medal"));
    ASSERT_NE(medal, nullptr);
    const Corvane::AnimatedSprite* medals = sprites.LoadAnimatedSprite("Panel.gui", "Medal");
    ASSERT_EQ(medals->GetFrameCount(), 3);
    auto frameShown = [&] {
        for (uint16_t frame = 0; frame < 3; ++frame)
            if (medal->GetSprite()->GetSrcRect().left == medals->GetFrameRect(frame).left)
                return int(frame);
        return -1;
    };

    // Gold up to and with a clock of 02:00, silver from 02:01, nothing after the silver time.
    At(120.9f);
    EXPECT_EQ(Shown("Time_Text"), "02:00");
    EXPECT_EQ(Shown("BonuseTime_Text"), "02:00");
    EXPECT_EQ(frameShown(), 0);
    EXPECT_EQ(TopText("BonuseTime_Text")->GetColour().r, 0.68f);
    At(121.0f);
    EXPECT_EQ(Shown("BonuseTime_Text"), "03:00");
    EXPECT_EQ(frameShown(), 1);
    EXPECT_EQ(TopText("BonuseTime_Text")->GetColour().r, 0.23f);
    At(181.0f);
    EXPECT_EQ(Shown("BonuseTime_Text"), "");
    EXPECT_EQ(frameShown(), 2);

    // The clock counts the minutes on past the hour.
    At(3599.5f);
    EXPECT_EQ(Shown("Time_Text"), "59:59");
    At(3600.0f);
    EXPECT_EQ(Shown("Time_Text"), "60:00");
    At(3690.0f);
    EXPECT_EQ(Shown("Time_Text"), "61:30");
    // The money keeps the area it was laid out with.
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(GamePanelTest, AMetGoalIsCelebratedOnce)
{
    Build(LevelFixture::Farm());
    ASSERT_GT(Task().GetGoalCount(), 0);
    ASSERT_EQ(panel.GetGoalCount(), Task().GetGoalCount());
    effects.Load();
    const size_t before = effects.GetQueue()->GetCount();
    const LevelTaskInfo::Obj goal = *Task().GetGoal(0);
    Task().ProgressTask(goal.type, goal.target);
    ASSERT_EQ(Task().GetGoal(0)->remaining, 0u);
    EXPECT_TRUE(panel.IsGoalToCelebrate(0));
    panel.Update(0.0f);
    EXPECT_FALSE(panel.IsGoalToCelebrate(0));
    const size_t celebrated = effects.GetQueue()->GetCount();
    EXPECT_EQ(celebrated, before + 1);
    panel.Update(0.0f);
    EXPECT_EQ(effects.GetQueue()->GetCount(), celebrated);
    // The goals still to meet wait for their turn.
    for (uint32_t k = 1; k < panel.GetGoalCount(); ++k)
        EXPECT_TRUE(panel.IsGoalToCelebrate(k));
    // A level read back from a save celebrates its met goals once more.
    panel.SetGoalCount(Task().GetGoalCount());
    EXPECT_TRUE(panel.IsGoalToCelebrate(0));
}

TEST_F(GamePanelTest, ATabClickSwitchesTheTargetsPageUnlessClicksAreLocked)
{
    Target building(26);
    panel.SetCurrent(GamePanel::kPageBuilding);
    panel.SetTarget(&building, 3, 0, 16);
    Input(300, 650, false);
    panel.Update(0.0f);
    EXPECT_EQ(panel.GetHoveredTab(), 1);
    EXPECT_EQ(building.guiChanges, 0);

    Input(300, 650, true);
    panel.Update(0.0f);
    EXPECT_EQ(building.GetSelectState(), 1);
    EXPECT_EQ(building.guiChanges, 1);

    Input(100, 650, false);
    gClickBlockGame = 1;
    Input(100, 650, true);
    panel.Update(0.0f);
    EXPECT_EQ(panel.GetHoveredTab(), 0);
    EXPECT_EQ(building.GetSelectState(), 1);
    EXPECT_EQ(building.guiChanges, 1);
    gClickBlockGame = 0;

    // A page with one tab has none to switch to.
    panel.SetCurrent(GamePanel::kPageShop);
    panel.SetTarget(&building, 5, 0, 54);
    Input(100, 650, false);
    Input(100, 650, true);
    panel.Update(0.0f);
    EXPECT_EQ(panel.GetHoveredTab(), -1);
    EXPECT_EQ(building.guiChanges, 1);
}

TEST_F(GamePanelTest, TheMenuButtonOpensTheGameMenu)
{
    auto* menu = new ProbeWindow();
    main.GetWindowManager()->SetWindow(GamePanel::kGameMenuWindow, menu);
    panel.Hide(true);
    Corvane::GuiElement* button = panel.GetTopInfo()->GetByName(GamePanel::kMenuButton);
    ASSERT_NE(button, nullptr);
    panel.Update(0.0f);
    EXPECT_EQ(main.GetCurrentWindow(), WindowManager::kNoWindow);
    gui.SetMessages(button);
    panel.Update(0.0f);
    EXPECT_EQ(main.GetCurrentWindow(), GamePanel::kGameMenuWindow);
    gui.PopMessage();
    main.ShowWindow(WindowManager::kNoWindow);
}

TEST_F(GamePanelTest, TheUpgradeDotsStandInAColumnOwnedLevelsLast)
{
    EXPECT_EQ(GamePanel::DotsTop(3), 705.0f);
    EXPECT_EQ(GamePanel::DotsTop(4), 692.0f);
    EXPECT_EQ(GamePanel::DotsTop(5), 685.0f);
    Build(LevelFixture::Farm());
    panel.Update(0.0f); // the texts are filled: the panel draws
    const Corvane::AnimatedSprite* dots = sprites.LoadAnimatedSprite("Panel.gui", "UpgradeDots");
    const float owned = dots->GetFrameRect(1).left / dots->GetImageWidth();
    // The dots' quads: those whose left edge is the dots' column. Returns (top, owned) per dot.
    auto column = [&](int32_t count, int32_t level) {
        panel.SetCurrent(GamePanel::kPageWaterwell);
        panel.SetTarget(nullptr, count, level, -1);
        const std::vector<Corvane::Vertex> v = scene.Capture([&] { panel.Draw(); });
        std::vector<std::pair<float, bool>> found;
        for (size_t q = 0; q + 3 < v.size(); q += 4) {
            float left = v[q].x, top = v[q].y, u = v[q].u;
            for (size_t k = 1; k < 4; ++k)
                left = std::min(left, v[q + k].x), top = std::min(top, v[q + k].y), u = std::min(u, v[q + k].u);
            if (left == 167.0f)
                found.emplace_back(top, std::abs(u - owned) < 1e-4f);
        }
        return found;
    };
    using Dots = std::vector<std::pair<float, bool>>;
    EXPECT_EQ(column(3, 0), (Dots{{705, false}, {720, false}, {735, true}}));
    EXPECT_EQ(column(4, 2), (Dots{{692, false}, {707, true}, {722, true}, {737, true}}));
    EXPECT_EQ(column(0, 0), Dots{});
    // Page 0 shows none.
    panel.SetCurrent(GamePanel::kPageEmpty);
    panel.SetTarget(nullptr, 3, 0, -1);
    const std::vector<Corvane::Vertex> empty = scene.Capture([&] { panel.Draw(); });
    for (size_t q = 0; q < empty.size(); ++q)
        EXPECT_NE(empty[q].x, 167.0f);
}

TEST_F(GamePanelTest, NothingIsDrawnBeforeTheTextsAreFilled)
{
    EXPECT_TRUE(scene.Capture([&] { panel.Draw(); }).empty());
    panel.Init();
    EXPECT_FALSE(panel.IsTextsReady());
}

} // namespace

TEST_F(GamePanelTest, AGoalShowsItsIconItsTargetAndWhatWasBroughtThenItsTick)
{
    // A goal of five: its place on the top bar holds the goods' icon on its disc and "5/0" beside it, the
    // target and what was brought; the count after the slash changes as goods come, and the met goal shows
    // its tick and no figure.
    Build(LevelFixture::Farm());
    ASSERT_GT(Task().GetGoalCount(), 0);
    const LevelTaskInfo::Obj goal = *Task().GetGoal(0);
    ASSERT_NE(goal.type, LevelTaskInfo::kMoneyGoal);
    ASSERT_GT(goal.target, 1u);
    ASSERT_LT(goal.target, 10u);
    struct Quad {
        float middle, width, u;
    };
    // The quads drawn on the first goal's place, left of the next goal's.
    auto goalPlace = [&] {
        panel.Update(0.0f);
        const std::vector<Corvane::Vertex> drawn = scene.Capture([&] { panel.Draw(); });
        std::vector<Quad> quads;
        for (size_t q = 0; q + 3 < drawn.size(); q += 4) {
            const float cx = (drawn[q].x + drawn[q + 2].x) / 2.0f, cy = (drawn[q].y + drawn[q + 2].y) / 2.0f;
            if (cx > 0.0f && cx < 97.0f && cy > 0.0f && cy < 36.0f)
                quads.push_back({cx, std::abs(drawn[q + 2].x - drawn[q].x), std::min(drawn[q].u, drawn[q + 2].u)});
        }
        return quads;
    };
    // The letters are narrower than the icon and the tick.
    auto figures = [](const std::vector<Quad>& quads) {
        std::vector<Quad> out;
        std::copy_if(quads.begin(), quads.end(), std::back_inserter(out), [](const Quad& q) { return q.width < 20.0f; });
        return out;
    };
    const std::vector<Quad> start = goalPlace();
    const std::vector<Quad> startFigures = figures(start);
    ASSERT_EQ(startFigures.size(), 3u) << "the target, the slash and what was brought";
    const auto icon = std::find_if(start.begin(), start.end(), [](const Quad& q) { return q.width == 24.0f; });
    ASSERT_NE(icon, start.end());
    EXPECT_GT(startFigures[0].middle, icon->middle + 12.0f) << "the figure stands right of the icon";

    Task().ProgressTask(goal.type, 1);
    const std::vector<Quad> later = figures(goalPlace());
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[0].u, startFigures[0].u) << "the target stays";
    EXPECT_NE(later[2].u, startFigures[2].u) << "what was brought grows";

    Task().ProgressTask(goal.type, goal.target);
    const std::vector<Quad> met = goalPlace();
    EXPECT_TRUE(figures(met).empty());
    EXPECT_EQ(std::count_if(met.begin(), met.end(), [](const Quad& q) { return q.width == 24.0f; }), 2) << "the icon and the tick";
}
