// The level's two windows over the shipped layouts: the briefing's goods column, plate, times and
// customers' row; the results' medal by the time played, the reveal timeline, the count of the extra
// points, the best time's record, the two OK presses and the money they leave behind.

#include <gtest/gtest.h>

#include "../Level/LevelFixture.h"
#include "File/LocaleManager.h"
#include "Game/GameInfo.h"
#include "Game/LevelFile.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/LevelTables.h"
#include "Game/LevelTaskWindow.h"
#include "Game/WindowTexts.h"
#include "GUI/AchievementSystem.h"
#include "GameWindow.h"
#include "Gui/GuiText.h"
#include "Particle/ParticleSystem.h"

using Corvane::Vector2;
using namespace LevelFixture;

namespace {

std::u16string TextOf(GameWindow* window, const char* name)
{
    auto* text = window ? dynamic_cast<Corvane::GuiText*>(window->GetByName(name)) : nullptr;
    return text ? text->GetText() : u"<missing>";
}

bool Shown(GameWindow* window, const char* name)
{
    return WindowTexts::IsVisible(window, name);
}

// Level 5 with a gold time of 3:00 and a silver time of 3:30.
class LevelWindows : public World {
protected:
    LevelWindows()
    {
        Build(Farm(), 5);
        Task().SetGoldTime(3, 0);
        Task().SetSilverTime(3, 30);
        star = *GetLevelStar(5);
        files.AddPath(std::string(CORVANE_RUN_DIR) + "/fsdata");
        strings.Load("strings.xml");
    }
    Corvane::LocaleManager strings;
    LevelStar star;
};

class Results : public LevelWindows {
protected:
    Results()
    {
        results.Load();
        results.Init();
    }
    void Open(float played)
    {
        Task().SetTime(played);
        results.SetEnabled(true);
    }
    // Runs the window for `seconds` in steps of dt; false as soon as an update leaves the level.
    bool Run(float seconds, float dt = 0.05f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            if (!results.Update(dt))
                return false;
        return true;
    }
    bool PressOk()
    {
        gui.SetMessages(results.GetWindowGui()->GetByName("LEV_STAT_OK_BUTTON"));
        const bool stays = results.Update(0.0f);
        gui.PopMessage();
        return stays;
    }
    LevelStatisticsWindow results;
};

} // namespace

TEST_F(LevelWindows, TheBriefingsGoodsColumnPlateAndCustomersRowFollowTheGoalsAndKinds)
{
    const Vector2 anchor(100, 50);
    EXPECT_EQ(LevelTaskWindow::GoodsTop(anchor, true), 192.0f);
    EXPECT_EQ(LevelTaskWindow::GoodsTop(anchor, false), 202.0f);
    // One kind is centred: its box starts at ax + 218, so its middle is at ax + 218 + w / 2.
    EXPECT_EQ(LevelTaskWindow::CustomerBox(anchor, 0, 1, 40), Vector2(318, 485));
    // Each further kind moves the row left by half a step of w + 10 (whole pixels).
    EXPECT_EQ(LevelTaskWindow::CustomerBox(anchor, 0, 2, 40), Vector2(293, 485));
    EXPECT_EQ(LevelTaskWindow::CustomerBox(anchor, 1, 2, 40), Vector2(343, 485));
    EXPECT_EQ(LevelTaskWindow::CustomerBox(Vector2(100.5f, 50), 0, 2, 41), Vector2(293, 485));
    EXPECT_EQ(LevelTaskWindow::CustomerBox(Vector2(100.5f, 50), 1, 2, 41), Vector2(344, 485));

    LevelTaskInfo& task = Task();
    task.ClearGoals();
    task.AddGoal(1, 12);
    EXPECT_FALSE(LevelTaskWindow::HasMoneyFirst(task));
    task.AddGoal(LevelTaskInfo::kMoneyGoal, 500);
    EXPECT_TRUE(LevelTaskWindow::HasMoneyFirst(task));
}

// Until someone beats a level its best time is the level's par, nobody's record: its gold time with no
// name (a new player's briefing of level 1 reads 00:49). A gold time changed in a level file without its
// par would show a best time no medal can match.
TEST_F(World, UntilBeatenTheBestTimeIsTheLevelsGoldTimeWithNoName)
{
    InitLevelTables();
    for (uint16_t n = 1; n <= kLevelCount; ++n) {
        LevelFile file;
        ASSERT_TRUE(file.Load(n)) << "level " << n;
        const TimeScoreItem& par = gTimeScores[n - 1u];
        EXPECT_EQ(par.minutes * 60 + par.seconds, file.GetContents().goldMinutes * 60u + file.GetContents().goldSeconds)
            << "level " << n;
        EXPECT_TRUE(par.name.empty());
    }
    level = std::make_unique<Level>();
    ASSERT_TRUE(level->LoadLevel(1));
    level->InitLevel();
    LevelTaskWindow briefing;
    briefing.Load();
    briefing.Init();
    briefing.SetEnabled(true);
    briefing.Update(0.1f);
    EXPECT_EQ(TextOf(briefing.GetWindowGui(), "TASKLEVEL_BEST_TIME"), u"00:49");
    EXPECT_EQ(TextOf(briefing.GetWindowGui(), "TASKLEVEL_BEST_TIME_USERNAME"), u"");
}

TEST_F(LevelWindows, TheBriefingShowsTheTimesBonusesAndBestTimeAndHidesTheMoneyCaptionWithoutAMoneyGoal)
{
    gTimeScores[4] = TimeScoreItem{3, 7, u"Ann"};
    LevelTaskWindow briefing;
    briefing.Load();
    briefing.Init();
    ASSERT_NE(briefing.GetWindowGui(), nullptr);
    EXPECT_EQ(briefing.GetIconWidth(), 40u);
    Task().ClearGoals();
    Task().AddGoal(1, 12);
    briefing.SetEnabled(true);
    briefing.Update(1.0f);
    GameWindow* window = briefing.GetWindowGui();
    EXPECT_EQ(TextOf(window, "TASKLEVEL_BEST_TIME"), u"03:07");
    EXPECT_EQ(TextOf(window, "TASKLEVEL_BEST_TIME_USERNAME"), u"Ann");
    EXPECT_EQ(TextOf(window, "TASKLEVEL_GOLD_TIME"), u"03:00");
    EXPECT_EQ(TextOf(window, "TASKLEVEL_SILVER_TIME"), u"03:30");
    EXPECT_EQ(TextOf(window, "TASKLEVEL_BONUS_OK"), WindowTexts::Number(star.a));
    EXPECT_EQ(TextOf(window, "TASKLEVEL_BONUS_GOLD"), u"+" + WindowTexts::Number(star.c));
    EXPECT_EQ(TextOf(window, "TASKLEVEL_BONUS_SILVER"), u"+" + WindowTexts::Number(star.b));
    EXPECT_EQ(TextOf(window, "TASKLEVEL_LEVEL_CAPTION").substr(0, 5), u"Level");
    briefing.Draw();
    EXPECT_FALSE(Shown(window, "TASKLEVEL_GETMONEY_TASK_CAPTION"));
    Task().ClearGoals();
    Task().AddGoal(LevelTaskInfo::kMoneyGoal, 500);
    briefing.Draw();
    EXPECT_TRUE(Shown(window, "TASKLEVEL_GETMONEY_TASK_CAPTION"));
    // OK hides the window and gives the panel its input back; once faded, no window is shown.
    gui.SetMessages(window->GetByName("TASKLEVEL_OK_BUTTON"));
    briefing.Update(0.0f);
    gui.PopMessage();
    EXPECT_EQ(window->GetState(), GameWindow::kHiding);
    briefing.Update(5.0f);
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ(asserts.Count(), 0u) << asserts.Reports().front();
}

TEST_F(Results, TheMedalAndItsExtraPointsFollowTheTimePlayedAgainstTheGoldAndSilverTimes)
{
    Open(179.5f); // 2:59
    EXPECT_EQ(results.GetMedal(), LevelStatisticsWindow::kGold);
    EXPECT_EQ(results.GetScore(), star.a);
    EXPECT_EQ(results.GetRemaining(), float(star.c));
    EXPECT_EQ(results.GetTarget(), star.a + star.c);
    Open(181.0f); // 3:01
    EXPECT_EQ(results.GetMedal(), LevelStatisticsWindow::kSilver);
    EXPECT_EQ(results.GetRemaining(), float(star.b));
    Open(210.0f); // 3:30 exactly still wins silver
    EXPECT_EQ(results.GetMedal(), LevelStatisticsWindow::kSilver);
    Open(211.0f);
    EXPECT_EQ(results.GetMedal(), LevelStatisticsWindow::kNoMedal);
    EXPECT_EQ(results.GetRemaining(), 0.0f);
    // An hour and more is shown as the panel's clock shows it and judged on the whole time.
    Open(3690.0f);
    EXPECT_EQ(results.GetLevelMinutes(), 61u);
    EXPECT_EQ(results.GetLevelSeconds(), 30u);
    EXPECT_EQ(TextOf(results.GetWindowGui(), "LEV_STAT_LEVEL_TIME_VALUE_TEXT"), u"61:30");
    EXPECT_EQ(results.GetMedal(), LevelStatisticsWindow::kNoMedal);
    EXPECT_EQ(results.GetCupParticle(), results.GetCupParticle()); // the selected cup's sparkle exists
    EXPECT_NE(results.GetCupParticle(), nullptr);
}

TEST_F(Results, TheRevealShowsEachLineInTurnAndCountsTheExtraPointsInTwoSeconds)
{
    GameWindow* window = results.GetWindowGui();
    Open(100.0f);
    results.SetScore(100);
    results.SetExtraPoints(50);
    EXPECT_TRUE(Run(0.1f));
    EXPECT_TRUE(Shown(window, "LEV_STAT_LEVEL_NUM_TEXT"));
    EXPECT_FALSE(Shown(window, "LEV_STAT_LEVEL_TIME_VALUE_TEXT"));
    Run(1.0f);
    EXPECT_TRUE(Shown(window, "LEV_STAT_LEVEL_TIME_VALUE_TEXT"));
    EXPECT_FALSE(Shown(window, "LEV_STAT_BONUS_COUNT_TEXT"));
    Run(1.0f);
    EXPECT_TRUE(Shown(window, "LEV_STAT_BONUS_COUNT_TEXT"));
    EXPECT_TRUE(Shown(window, "LEV_STAT_STAR_ICON"));
    Run(2.3f); // 4.4 s: the "+" shows, nothing counted yet
    EXPECT_TRUE(results.IsExtraShown());
    EXPECT_EQ(results.GetScore(), 100u);
    Run(1.8f); // 6.2 s: one second of counting, half the points
    EXPECT_NEAR(float(results.GetScore()), 125.0f, 1.5f);
    EXPECT_NEAR(results.GetRemaining(), 25.0f, 1.5f);
    EXPECT_FALSE(results.IsCountingDone());
    Run(1.1f);
    EXPECT_TRUE(results.IsCountingDone());
    EXPECT_EQ(results.GetScore(), 150u);
    EXPECT_FALSE(results.IsExtraShown());
    EXPECT_FALSE(Shown(window, "LEV_STAT_BEST_TIME_VALUE_TEXT"));
    Run(0.55f);
    EXPECT_TRUE(Shown(window, "LEV_STAT_BEST_TIME_VALUE_TEXT"));
    EXPECT_TRUE(Shown(window, "LEV_STAT_NAME_TEXT"));
    // No achievement was won in the level: the line never shows.
    Run(2.0f);
    EXPECT_FALSE(results.GetLinkLabel().IsVisible());
}

TEST_F(Results, WithoutAMedalTheCountEndsAtOnceAndTheBestTimeFollowsHalfASecondAfterTheMark)
{
    GameWindow* window = results.GetWindowGui();
    Open(500.0f);
    ASSERT_EQ(results.GetMedal(), LevelStatisticsWindow::kNoMedal);
    EXPECT_EQ(results.GetCup(0), results.GetCup(results.GetMedal()));
    Run(5.0f);
    EXPECT_FALSE(results.IsExtraShown());
    EXPECT_FALSE(results.IsCountingDone());
    Run(0.25f);
    EXPECT_TRUE(results.IsCountingDone());
    EXPECT_EQ(results.GetScore(), star.a);
    Run(0.4f);
    EXPECT_FALSE(Shown(window, "LEV_STAT_BEST_TIME_TEXT"));
    Run(0.2f);
    EXPECT_TRUE(Shown(window, "LEV_STAT_BEST_TIME_TEXT"));
}

TEST_F(Results, AFasterTimeReplacesTheRecordWithThePlayersNameAndAnEqualOneKeepsIt)
{
    GameInfo& info = *GameInfo::GetSingletonPtr();
    info.SetPlayerName(u"Mia");
    info.SetTimeScore(4, TimeScoreItem{3, 0, u"Old"});
    Open(180.0f);
    EXPECT_EQ(results.GetName(), u"Old");
    Open(179.0f);
    EXPECT_EQ(results.GetName(), u"Mia");
    EXPECT_EQ(results.GetBestMinutes(), 2u);
    EXPECT_EQ(results.GetBestSeconds(), 59u);
    EXPECT_EQ(TextOf(results.GetWindowGui(), "LEV_STAT_BEST_TIME_VALUE_TEXT"), u"02:59");
    EXPECT_EQ(info.GetTimeScore(4).name, u"Mia");
}

TEST_F(Results, TheFirstOkShowsEverythingWithTheFinalScoreAndTheSecondLeavesWithTheBonusInTheMoney)
{
    GameInfo& info = *GameInfo::GetSingletonPtr();
    const int32_t before = int32_t(info.GetMoney());
    Open(100.0f);
    Run(0.5f);
    EXPECT_TRUE(PressOk());
    EXPECT_TRUE(results.IsSkipped());
    EXPECT_EQ(results.GetScore(), star.a + star.c);
    for (const char* name : {"LEV_STAT_LEVEL_TIME_VALUE_TEXT", "LEV_STAT_BONUS_COUNT_TEXT", "LEV_STAT_NAME_TEXT",
                             "LEV_STAT_BEST_TIME_VALUE_TEXT", "LEV_STAT_STAR_ICON"})
        EXPECT_TRUE(Shown(results.GetWindowGui(), name)) << name;
    EXPECT_FALSE(Shown(results.GetWindowGui(), "LEV_STAT_ACHIEVEMENTS_TEXT"));
    EXPECT_TRUE(Run(1.0f));
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(int32_t(info.GetMoney()), before + int32_t(star.a + star.c));
}

TEST_F(Results, AnOkAfterTheCountLeavesAtOnceAndAchievementsWonShowTheLine)
{
    main.GetAchievementSystem()->SetWonCounter(2);
    Open(500.0f);
    Run(7.0f);
    EXPECT_TRUE(results.IsCountingDone());
    EXPECT_FALSE(results.IsSkipped());
    EXPECT_TRUE(results.GetLinkLabel().IsVisible());
    EXPECT_EQ(results.GetLinkLabel().GetText(), u"Achievements won in this level: 2");
    EXPECT_FALSE(PressOk());
}

TEST_F(LevelWindows, AMissingCupEffectIsReportedAndTheWindowStillWorks)
{
    // A scratch copy of the effect list without the gold cup's sparkle, found before the shipped one.
    TestSupport::WriteFile(std::string(kFolder) + "/GoldCup.particle", "-- nothing here\n");
    LevelStatisticsWindow other;
    other.Load();
    other.Init();
    EXPECT_EQ(asserts.Count(), 0u) << "a missing effect is a line in the log, never a fatal-check box";
    Task().SetTime(100.0f);
    other.SetEnabled(true);
    EXPECT_EQ(other.GetMedal(), LevelStatisticsWindow::kGold);
    EXPECT_NE(other.GetCupParticle(), nullptr);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(other.Update(0.05f));
    other.Draw();
    EXPECT_TRUE(other.IsCountingDone());
}
