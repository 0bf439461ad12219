// End to end on the shipped content, tips off: level 1's briefing as the level starts, then the level
// played to its goals: the results a second later, and OK leaving for the map with the bonus in the
// player's money, the level won with its medal and best time, the saved level gone and everything saved,
// as a second run of the game shows (pictures level_task and level_statistics under build/screenshots/).
// The last level, won by a player who has not seen the closing clip, plays it instead of the map. Every
// level's briefing, reached from the map, holds its customers' portraits on its paper with their hints.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Entity/EntityWaterWell.h"
#include "Game/EducationManager.h"
#include "Game/GamePanel.h"
#include "Game/GameInfo.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/LevelTaskInfo.h"
#include "Game/LevelTaskWindow.h"
#include "Game/Game.h"
#include "GameDriver.h"
#include "PlayByClicks.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/ScriptMoview.h"
#include "GameWindow.h"
#include "Main.h"
#include "Platform/Input.h"
#include "Profile.h"
#include "ScriptedPlayer.h"
#include "Util/HintManager.h"
#include "WindowManager.h"

namespace {

constexpr int kTaskWindow = 1;
constexpr int kStatisticsWindow = 2;
constexpr uint32_t kBestTimesAchievement = 9; // won by the fifth new best time

// The colourful pixels of the window's middle: a frame drawn over the field, not a blank screen.
int Drawn(GameDriver& game)
{
    return game.CountPixels(Corvane::Rect(312, 234, 712, 534), [](uint32_t p) { return (p & 0xFFFFFF) != 0; });
}

// Every goal of the level in play met, as the sales would meet them.
void MeetTheGoals()
{
    LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    for (uint16_t k = 0; k < task.GetGoalCount(); ++k)
        task.ProgressTask(task.GetGoal(k)->type, task.GetGoal(k)->target);
}

// The pixels of a ring four pixels out from the area that are not the window's plain paper.
int OffPaper(const GameDriver& game, const Corvane::Rect& area)
{
    auto paper = [&](float x, float y) {
        const Rgb c = Channels(game.GamePixel(x, y));
        return c.r > 235 && c.g > 225 && c.b > 190 && c.b < 235;
    };
    int off = 0;
    for (float x = area.left - 4; x <= area.right + 4; ++x)
        off += (paper(x, area.top - 4) ? 0 : 1) + (paper(x, area.bottom + 4) ? 0 : 1);
    for (float y = area.top - 3; y <= area.bottom + 3; ++y)
        off += (paper(area.left - 4, y) ? 0 : 1) + (paper(area.right + 4, y) ? 0 : 1);
    return off;
}

} // namespace

TEST(LevelWindowsPlayed, TheBriefingOpensTheLevelAndTheResultsCloseItWithTheProgressKept)
{
    GameDriver::Options options;
    options.frameTime = 0.05f;
    GameDriver game(options);
    ASSERT_TRUE(game.StartFirstLevel(1, GameDriver::Briefing::kKeepOpen));
    Main& main = *game.GetMain();
    ASSERT_EQ(main.GetEducationManager()->IsEnabled(), 0); // the driver's players play without the tips
    LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    ProfileManager& profiles = *ProfileManager::GetSingletonPtr();
    GameInfo& info = *GameInfo::GetSingletonPtr();

    // The briefing, as the start question leaves for it, holds the clock until its OK.
    ASSERT_EQ(game.CurrentWindow(), kTaskWindow);
    game.StepFor(1.0f);
    const float stopped = task.GetTime();
    game.StepFor(0.5f);
    EXPECT_EQ(task.GetTime(), stopped);
    ASSERT_FALSE(game.Screenshot("level_task").empty());
    EXPECT_GT(Drawn(game), 100000);
    ASSERT_TRUE(game.ClickElement("TASKLEVEL_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.StepFor(0.5f);
    EXPECT_GT(task.GetTime(), stopped);

    // A saved level in progress, then every goal met as the sales would meet them.
    ASSERT_TRUE(profiles.SaveLevel());
    EXPECT_EQ(profiles.CheckSavedLevel(), 0);
    const int32_t money = info.GetMoney();
    const uint16_t reached = info.GetFirstFieldU16();
    MeetTheGoals();
    ASSERT_TRUE(task.IsAllDone());
    const float done = task.GetTime();
    ASSERT_TRUE(game.WaitForWindow(kStatisticsWindow, 100));
    EXPECT_NEAR(task.GetTime() - done, 1.0f, 0.15f);
    EXPECT_TRUE(game.IsSoundPlaying("level_complete"));

    // The whole reveal, a gold cup for a level played in seconds.
    auto* results = dynamic_cast<LevelStatisticsWindow*>(main.GetWindowManager()->GetWindow(kStatisticsWindow));
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(game.WaitUntil([&] { return results->IsCountingDone(); }, 200));
    game.StepFor(1.0f);
    EXPECT_EQ(results->GetMedal(), LevelStatisticsWindow::kGold);
    ASSERT_FALSE(game.Screenshot("level_statistics").empty());
    EXPECT_GT(Drawn(game), 100000);
    const uint32_t bonus = results->GetScore();
    const uint32_t minutes = results->GetLevelMinutes();
    const uint32_t seconds = results->GetLevelSeconds();

    // OK after the count leaves for the map with everything recorded.
    ASSERT_TRUE(game.ClickElement("LEV_STAT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    EXPECT_EQ(game.CurrentWindow(), GameDriver::kNoWindow);
    EXPECT_EQ(info.GetMoney(), money + int32_t(bonus));
    EXPECT_EQ(info.GetFirstFieldU16(), reached + 1);
    EXPECT_EQ(info.GetLevelResult(0), LEVEL_PASS_GOLD);
    EXPECT_EQ(info.GetTimeScore(0).minutes, minutes);
    EXPECT_EQ(info.GetTimeScore(0).seconds, seconds);
    EXPECT_EQ(profiles.CheckSavedLevel(), -1);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);

    // A second run reads the same progress back.
    ASSERT_TRUE(game.StartToMainMenu());
    GameInfo& again = *GameInfo::GetSingletonPtr();
    EXPECT_EQ(again.GetMoney(), money + int32_t(bonus));
    EXPECT_EQ(again.GetFirstFieldU16(), reached + 1);
    EXPECT_EQ(again.GetLevelResult(0), LEVEL_PASS_GOLD);
    EXPECT_EQ(again.GetTimeScore(0).seconds, seconds);
    EXPECT_EQ(ProfileManager::GetSingletonPtr()->CheckSavedLevel(), -1);
    EXPECT_EQ(game.Quit(), 0);
}

TEST(LevelWindowsPlayed, TheLastLevelWonBeforeTheClosingClipPlaysItWithoutTheFanfareOverAnAchievement)
{
    GameDriver::Options options;
    options.frameTime = 0.05f;
    GameDriver game(options);
    ASSERT_TRUE(game.StartToMainMenu());
    ProfileManager& profiles = *ProfileManager::GetSingletonPtr();
    profiles.SelectProfile(0);
    Game::GetSingletonPtr()->StartLevel(LevelStatisticsWindow::kLastLevel);
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kGame));
    game.GetMain()->ShowWindow(GameDriver::kNoWindow); // the briefing
    game.StepFor(0.5f);
    // The best-times achievement one short: the level's new best time wins it as the results open, so the
    // fanfare keeps quiet, and its pop-up waits for the results to close.
    AchievementSystem& achievements = *game.GetMain()->GetAchievementSystem();
    AchievementRecord& bestTimes = *achievements.GetAchievement(kBestTimesAchievement);
    achievements.AddProgress(kBestTimesAchievement, bestTimes.GetMaxProgress() - 1);
    game.Step(2);
    ASSERT_FALSE(bestTimes.IsWon());
    MeetTheGoals();
    ASSERT_TRUE(game.WaitForWindow(kStatisticsWindow, 100));
    EXPECT_TRUE(bestTimes.IsWon());
    EXPECT_FALSE(game.IsSoundPlaying("level_complete"));
    game.StepFor(0.5f);
    EXPECT_EQ(game.CurrentWindow(), kStatisticsWindow);

    // The first OK shows everything, the second plays the closing clip and records the level.
    ASSERT_TRUE(game.ClickElement("LEV_STAT_OK_BUTTON"));
    game.Step(2);
    ASSERT_TRUE(game.ClickElement("LEV_STAT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips));
    ASSERT_NE(ScriptMoview::GetSingletonPtr(), nullptr);
    EXPECT_EQ(ScriptMoview::GetSingletonPtr()->GetClipNumber(), LevelStatisticsWindow::kFinaleClip);
    EXPECT_EQ(profiles.GetClipRecord(), 5);
    EXPECT_NE(GameInfo::GetSingletonPtr()->GetLevelResult(LevelStatisticsWindow::kLastLevel - 1), LEVEL_PASS_NO_RESULT);
    EXPECT_EQ(profiles.CheckSavedLevel(), -1);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

// The results come over a level whose last click opened a panel page (the well's, or that of the gardener
// drawing water there). The panel sleeps under them, and stays asleep while the money changes under them:
// each change refreshes the selected object's page, which used to wake it (its buttons took clicks under the
// results window, unseen). The driver fails any test in which something takes clicks the picture does not
// show.
TEST(LevelWindowsPlayed, TheSelectedObjectsPageSleepsUnderTheResultsWhileTheMoneyChanges)
{
    GameDriver game(PlayByClicks::Headless());
    PlayByClicks::Yard yard = PlayByClicks::StartFirstYard(game);
    ASSERT_NE(yard.well, nullptr);
    GamePanel& panel = *GamePanel::GetSingletonPtr();
    LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    ScriptedPlayer player(game);
    // In the second between the last goal met and the results, a click on the well.
    bool clicked = false;
    player.OnEachTurn([&] {
        if (task.IsAllDone() && game.CurrentWindow() == GameDriver::kNoWindow && !clicked) {
            const Corvane::Vector2 at = PlayByClicks::Middle(yard.well->GetHitRect());
            game.Click(at.x, at.y);
            clicked = true;
        }
    });
    ASSERT_TRUE(player.PlayToGoals(240.0f));
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(game.WaitForWindow(kStatisticsWindow, 100));
    auto* results = dynamic_cast<LevelStatisticsWindow*>(game.GetMain()->GetWindowManager()->GetWindow(kStatisticsWindow));
    ASSERT_NE(results, nullptr);
    const int32_t money = int32_t(task.GetMoney());
    // A change of money while the results are up: a long campaign met one under level 57's results (there
    // it woke the well's page); level 1 ends with nothing left to sell, so the change is made here.
    task.ChangeMoney(5);
    ASSERT_TRUE(game.WaitUntil([&] { return results->IsCountingDone(); }, 3000));
    game.StepFor(1.0f);
    // The refresh laid out the selected object's page, asleep.
    EXPECT_NE(panel.GetCurrent(), GamePanel::kPageEmpty);
    ASSERT_NE(panel.GetCurrentPanel(), nullptr);
    EXPECT_TRUE(panel.GetCurrentPanel()->IsDisabled()) << "page " << panel.GetCurrent() << " woke under the results";
    EXPECT_EQ(int32_t(task.GetMoney()), money + 5);
    const std::string picture = game.Screenshot("level_statistics_over_a_page");
    EXPECT_FALSE(picture.empty());
    EXPECT_GT(Drawn(game), 100000) << picture;
    EXPECT_EQ(game.Quit(), 0);
}

// A press that began before a window opened acts on nothing in it: the button pressed as the start question's
// OK loads the level and held through the loading, then let go over the briefing's OK; pressed on the field
// as the last goal is met and held until the results have counted, then let go over their OK. Each window
// stays; its OK clicked then acts.
TEST(LevelWindowsPlayed, APressHeldAsTheBriefingOrTheResultsOpenActsOnNothingInThem)
{
    GameDriver game(PlayByClicks::Headless());
    ASSERT_TRUE(game.StartToMap());
    const auto letGoOver = [&game](const std::string& button) {
        const Corvane::Rect area = game.ElementArea(button);
        game.MoveMouse((area.left + area.right) / 2.0f, (area.top + area.bottom) / 2.0f);
        Corvane::Platform::InjectMouseButton(0, false);
        game.StepFor(1.0f);
    };

    ASSERT_TRUE(game.ClickLevel(1, 12, 600));
    ASSERT_TRUE(game.ClickElement("STARTNEW_OK"));
    Corvane::Platform::InjectMouseButton(0, true);
    ASSERT_TRUE(game.WaitForWindow(kTaskWindow, 3000));
    game.StepFor(1.0f);
    letGoOver("TASKLEVEL_OK_BUTTON");
    EXPECT_EQ(game.CurrentWindow(), kTaskWindow) << "the briefing closed on a press held through the loading";
    if (game.CurrentWindow() == kTaskWindow)
        ASSERT_TRUE(game.ClickElement("TASKLEVEL_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));

    LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    auto* well = PlayByClicks::Find<EntityWaterWell>();
    ASSERT_NE(well, nullptr);
    ScriptedPlayer player(game);
    bool held = false;
    player.OnEachTurn([&] {
        if (task.IsAllDone() && !held) {
            const Corvane::Vector2 at = PlayByClicks::Middle(well->GetHitRect());
            game.MoveMouse(at.x, at.y);
            Corvane::Platform::InjectMouseButton(0, true);
            held = true;
        }
    });
    ASSERT_TRUE(player.PlayToGoals(240.0f) && held && game.WaitForWindow(kStatisticsWindow, 100));
    auto* results = dynamic_cast<LevelStatisticsWindow*>(game.GetMain()->GetWindowManager()->GetWindow(kStatisticsWindow));
    ASSERT_TRUE(results && game.WaitUntil([&] { return results->IsCountingDone(); }, 3000));
    letGoOver("LEV_STAT_OK_BUTTON");
    EXPECT_EQ(game.CurrentWindow(), kStatisticsWindow) << "the results closed on a press that began on the field";
    ASSERT_TRUE(game.ClickElement("LEV_STAT_OK_BUTTON"));
    EXPECT_TRUE(game.WaitForScreen(GameDriver::kMap));
    EXPECT_EQ(game.Quit(), 0);
}

// Every level's briefing as a player meets it, from the map: each customer's portrait stands on the window's
// paper with paper all round it, and pointing at a portrait where the briefing looks for the pointer (from
// 103 to 363 pixels right of its anchor, whatever the row's length: the ends of a row of seven or more stand
// outside it) asks for that customer's hint. Levels 12, 25 and 65 (ten and fourteen kinds) are kept as
// build/screenshots/briefing_level_NN.png, and 65 with a hint shown as briefing_hint_level65.png.
TEST(LevelWindowsPlayed, EveryBriefingHoldsItsCustomersOnItsPaperAndPointsOutTheirHints)
{
    constexpr float kHintLeft = 103.0f, kHintRight = 363.0f;
    constexpr float kDrawnAbove = 3.0f; // the row is drawn 3 pixels above the boxes that take the pointer
    GameDriver game(PlayByClicks::Headless());
    // A player who has won every level and bought what they ask, on the map.
    ASSERT_TRUE(game.StartToMainMenu());
    ProfileManager::GetSingletonPtr()->SelectProfile(0);
    ASSERT_TRUE(PlayByClicks::SetUpPlayerBefore(game, 67));
    for (uint32_t won = 0; won < 66; ++won)
        GameInfo::GetSingletonPtr()->SetLevelResult(won, LEVEL_PASS_NONE);
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY") && game.WaitForScreen(GameDriver::kMap));
    Main& main = *game.GetMain();
    HintManager& hints = *main.GetHintManager();
    for (uint16_t number = 1; number <= 67; ++number) {
#if defined(__SANITIZE_ADDRESS__)
        // Under the sanitizers a level loads several times slower: rows of two, nine, ten and fourteen kinds.
        if (number != 1 && number != 10 && number != 12 && number != 25 && number != 65)
            continue;
#endif
        SCOPED_TRACE("level " + std::to_string(number));
        ASSERT_TRUE(game.StartLevelFromMap(number, GameDriver::Briefing::kKeepOpen)) << game.DescribeLastClick();
        auto* briefing = dynamic_cast<LevelTaskWindow*>(main.GetWindowManager()->GetWindow(kTaskWindow));
        ASSERT_NE(briefing, nullptr);
        GameWindow& window = *briefing->GetWindowGui();
        ASSERT_TRUE(game.WaitUntil(
            [&] { return window.GetProgress() >= 1.0f && window.GetAlignPoint() == window.GetRestPos(); }));
        const Corvane::Vector2 anchor = window.GetAlignPoint(), away = anchor + Corvane::Vector2(230, 300);
        game.MoveMouse(away.x, away.y);
        const bool kept = number == 12 || number == 25 || number == 65;
        ASSERT_FALSE(kept ? game.Screenshot("briefing_level_" + std::to_string(number)).empty() : game.Capture().empty());
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        const uint16_t count = task.GetCustomerKindCount();
        const uint32_t w = briefing->GetIconWidth(), h = briefing->GetIconHeight();
        auto hintOf = [&](uint16_t i) { return hints.GetIndexList()[task.GetCustomerKind(i) - 139u]; };
        for (uint16_t i = 0; i < count; ++i) {
            const Corvane::Vector2 box = LevelTaskWindow::CustomerBox(anchor, i, count, w);
            const Corvane::Rect drawn(box.x, box.y - kDrawnAbove, box.x + float(w), box.y - kDrawnAbove + float(h));
            EXPECT_EQ(OffPaper(game, drawn), 0) << "portrait " << i + 1 << " of " << count << " from x " << box.x
                                                << " to " << drawn.right << ", the window's anchor at x " << anchor.x;
            const float left = std::max(box.x, anchor.x + kHintLeft), right = std::min(drawn.right, anchor.x + kHintRight);
            if (left > right)
                continue;
            game.MoveMouse((left + right) / 2, box.y + float(h / 2));
            game.Step();
            EXPECT_TRUE(hints.IsPending(hintOf(i)) || hints.IsCurrent(hintOf(i)))
                << "portrait " << i + 1 << " of " << count;
            game.MoveMouse(away.x, away.y);
            game.Step();
        }
        if (number == 65) {
            const Corvane::Vector2 box = LevelTaskWindow::CustomerBox(anchor, count / 2u, count, w);
            game.MoveMouse(box.x + float(w / 2), box.y + float(h / 2));
            ASSERT_TRUE(game.WaitUntil([&] { return hints.GetCurrentAlpha() >= 1.0f; }, 100));
            EXPECT_EQ(hints.GetCurrentName(), hintOf(count / 2u));
            ASSERT_FALSE(game.Screenshot("briefing_hint_level65").empty());
        }
        ASSERT_TRUE(game.ClickElement("TASKLEVEL_OK_BUTTON") && game.WaitForWindow(GameDriver::kNoWindow));
        ASSERT_TRUE(PlayByClicks::LeaveToMap(game));
    }
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
