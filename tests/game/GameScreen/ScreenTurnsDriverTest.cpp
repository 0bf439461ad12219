// End to end on the shipped content, tips off: whose turn it is on the screen. On each road into a level
// every frame shows the level whole (its bars and its field) from the click until its first window is up, and
// the briefing keeps the panel asleep until its OK; the closing clip belongs to the last level won, not only
// started, and the reward won with it waits until the clip has ended; a reward announced on the map leaves
// the main menu's and the last level's buttons asleep; a level whose file is cut short is told over the map
// in a notice whose OK leaves it free (the reading of the file is logged, as the level file's own tests show).
// Besides, the driver fails any of these tests in which something takes clicks that the picture does not show.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/MainMenu.h"
#include "GUI/NoticeGui.h"
#include "GUI/ScriptMoview.h"
#include "Gui/GuiContainer.h"
#include "Main.h"
#include "Map.h"
#include "PlayByClicks.h"
#include "Profile.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBriefing = 1;
constexpr int kStatistics = 2;
constexpr int kAchievements = 6;
constexpr int kReward = 7;
constexpr int kStartQuestion = 12;
constexpr int kContinue = 13;
constexpr int kNewcomer = 14;
constexpr int kKeyF5 = 0x74;      // the developers' key on the map: every level open
constexpr int kLevelKey = '9';    // the developers' key in a level: every goal met
constexpr uint32_t kAllGold = 12;
constexpr uint32_t kBestTimes = 9; // won by the fifth new best time
// Where the panel's Menu button stands.
constexpr float kMenuX = 968.0f, kMenuY = 14.0f;

using PlayByClicks::LeaveToMap;

// Where the stones of the dirt show, below the ground and beside the windows (the briefing, the widest, spans
// 126 to 898): nobody walks there, and the shade of a window darkens them without taking their grey.
std::vector<bool> Stones(const GameDriver& game)
{
    std::vector<bool> grey;
    for (int y = 545; y < 630; y += 2)
        for (int x = 0; x < 1024; x += x == 124 ? 776 : 2) {
            const Rgb c = Channels(game.GamePixel(float(x), float(y)));
            grey.push_back(std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12 && c.r > 60);
        }
    return grey;
}

// From a click that leads into a level until the level's first window has been up for half a second: every
// frame of the level shows the top bar's wood across the top, the bottom bar, not the black under it, and the
// field's stones where they lie once the window is up. With a name each frame is kept, as <name>_<frame>.png.
void ExpectWholeFramesIntoLevel(GameDriver& game, const std::string& shots = "")
{
    std::vector<std::vector<bool>> stones;
    for (int frame = 0, up = 0; up < 10 && frame < 600; ++frame) {
        if (shots.empty() ? game.Capture().empty() : game.Screenshot(shots + "_" + std::to_string(frame)).empty())
            FAIL() << "no picture";
        if (game.CurrentScreen() != GameDriver::kGame)
            continue;
        up += game.CurrentWindow() == kNewcomer || game.CurrentWindow() == kBriefing ? 1 : 0;
        const int wood = game.CountPixels(Corvane::Rect(0, 2, 1024, 38), [](uint32_t p) {
            const Rgb c = Channels(p);
            return c.r > c.b + 25;
        });
        const int bar = game.CountPixels(Corvane::Rect(0, 690, 1024, 766), [](uint32_t p) {
            const Rgb c = Channels(p);
            return c.r + c.g + c.b > 60;
        });
        EXPECT_GT(wood, 1024 * 36 / 2) << "frame " << frame << ": no top bar";
        EXPECT_GT(bar, 1024 * 76 * 9 / 10) << "frame " << frame << ": no bottom bar";
        stones.push_back(Stones(game));
    }
    ASSERT_FALSE(stones.empty()) << "the level never showed";
    for (size_t frame = 0; frame < stones.size(); ++frame) {
        size_t moved = 0;
        for (size_t i = 0; i < stones[frame].size(); ++i)
            moved += stones[frame][i] != stones.back()[i] ? 1 : 0;
        EXPECT_LT(moved, stones.back().size() / 50) << "the level's frame " << frame << ": the field is elsewhere";
    }
}

// The newcomer's window if the level has one, then the briefing: under both the panel sleeps and a click on
// its Menu button changes nothing, the clock stands; the briefing's OK wakes the panel and starts the clock.
void ExpectTheBriefingHoldsThePanel(GameDriver& game)
{
    ASSERT_TRUE(game.WaitUntil([&] { return game.CurrentWindow() == kNewcomer || game.CurrentWindow() == kBriefing; }));
    GamePanel& panel = *GamePanel::GetSingletonPtr();
    for (int window = game.CurrentWindow();; window = game.CurrentWindow()) {
        game.StepFor(0.5f);
        EXPECT_TRUE(panel.GetTopInfo()->IsDisabled()) << "window " << window;
        game.Click(kMenuX, kMenuY);
        game.StepFor(0.3f);
        EXPECT_EQ(game.CurrentWindow(), window);
        if (window != kNewcomer)
            break;
        ASSERT_TRUE(game.ClickElement("NC_OK_BUTTON"));
        ASSERT_TRUE(game.WaitForWindow(kBriefing));
    }
    LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    const float held = task.GetTime();
    game.StepFor(0.5f);
    EXPECT_EQ(task.GetTime(), held);
    ASSERT_TRUE(game.ClickElement("TASKLEVEL_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.StepFor(0.5f);
    EXPECT_GT(task.GetTime(), held);
    // The clicks above went where the Menu button takes them once the panel is awake.
    EXPECT_TRUE(game.ElementArea(GamePanel::kMenuButton).Contains(kMenuX, kMenuY));
}

// A road into a level, from its last click: whole frames until the level's first window is up, then the
// briefing holding the panel.
void ExpectTheRoadIntoTheLevel(GameDriver& game, const char* road, const std::string& shots = "")
{
    SCOPED_TRACE(road);
    ASSERT_NO_FATAL_FAILURE(ExpectWholeFramesIntoLevel(game, shots));
    ASSERT_NO_FATAL_FAILURE(ExpectTheBriefingHoldsThePanel(game));
}

// From the main menu: the achievements window, and its OK once it has slid in; true once it has gone.
bool AchievementsAndOk(GameDriver& game)
{
    return game.ClickElement("MAINMENU_ACHIEVEMENTS") && game.WaitForWindow(kAchievements) &&
           game.ClickElement("ACHIEV_OK_BUTTON") && game.WaitForWindow(GameDriver::kNoWindow) && game.StepFor(0.5f);
}

// The results of a level won, through their OK (the first may only show the count at once): the map, or
// the closing clip after the last level.
bool CloseResults(GameDriver& game)
{
    for (int tries = 0; tries < 3 && game.CurrentWindow() == kStatistics; ++tries)
        if (!game.ClickElement("LEV_STAT_OK_BUTTON") || !game.Step(3))
            return false;
    return game.WaitUntil([&] { return game.CurrentScreen() != GameDriver::kGame; });
}

// The level in play won at once: the level key meets the goods goals, key M pays for a money goal.
bool MeetTheGoals(GameDriver& game)
{
    game.PressKey(kLevelKey);
    const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    for (int presses = 0; presses < 50 && !task.IsAllDone(); ++presses)
        game.PressKey('M');
    return task.IsAllDone() && game.WaitForWindow(kStatistics, 200);
}

// A level from the map, won at once: a new best time.
bool WinWithTheLevelKey(GameDriver& game, uint16_t level)
{
    return game.StartLevelFromMap(level) && MeetTheGoals(game) && CloseResults(game) &&
           game.WaitForScreen(GameDriver::kMap);
}

} // namespace

TEST(ScreenTurnsPlayed, OnEveryRoadIntoALevelItsFramesAreWholeAndTheBriefingKeepsThePanelAsleepUntilItsOk)
{
    GameDriver game({.frameTime = 0.05f});
    ASSERT_TRUE(game.StartToMainMenu());

    // A new player's Play: the opening clip, skipped, then level 1.
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips));
    ASSERT_TRUE(game.ClickElement("CLIP_SKIP_BUTTON"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRoadIntoTheLevel(game, "after the opening clip"));

    // The level played a little and left for the map is saved: its button offers to go on with it.
    game.StepFor(3.0f);
    ASSERT_TRUE(LeaveToMap(game));
    ASSERT_TRUE(game.ClickLevel(1, kContinue));
    ASSERT_TRUE(game.ClickElement("CONTINUE_OK"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRoadIntoTheLevel(game, "going on with the saved level", "go_on_frame"));

    // Restarted from the game menu.
    ASSERT_TRUE(game.ClickElement(GamePanel::kMenuButton));
    ASSERT_TRUE(game.ClickElement("GAMEMENU_RESTART_BUTTON"));
    ASSERT_TRUE(game.ClickElement("YESNO_OK"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRoadIntoTheLevel(game, "the game menu's restart"));

    // Left for the main menu, and gone on with from there.
    ASSERT_TRUE(game.ClickElement(GamePanel::kMenuButton));
    ASSERT_TRUE(game.ClickElement("GAMEMENU_MAINMENU_BUTTON"));
    ASSERT_TRUE(game.ClickElement("YESNO_OK"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    ASSERT_TRUE(game.ClickLevel(1, kContinue));
    ASSERT_TRUE(game.ClickElement("CONTINUE_OK"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRoadIntoTheLevel(game, "going on from the main menu"));

    // The saved level thrown away, the button asks whether to start the level afresh.
    ASSERT_TRUE(LeaveToMap(game));
    ASSERT_TRUE(game.ClickLevel(1, kContinue));
    ASSERT_TRUE(game.ClickElement("CONTINUE_CANCEL"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    ASSERT_TRUE(game.ClickLevel(1, kStartQuestion));
    ASSERT_TRUE(game.ClickElement("STARTNEW_OK"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRoadIntoTheLevel(game, "the map's start question"));
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

TEST(ScreenTurnsPlayed, TheClosingClipWaitsForTheLastLevelWonAndTheRewardWonWithItForTheClipsEnd)
{
    GameDriver game({.frameTime = 0.05f});
    ASSERT_TRUE(game.StartFirstLevel(1));
    ASSERT_TRUE(LeaveToMap(game));
    Main& main = *game.GetMain();
    AchievementSystem& achievements = *main.GetAchievementSystem();
    ProfileManager& profiles = *ProfileManager::GetSingletonPtr();

    // F5 opens every level and wins the all-gold reward, announced over the map: afterwards neither the
    // main menu's Play nor the left level's Menu button takes a click there.
    const Corvane::GuiContainer& box = *dynamic_cast<MainMenu&>(*main.GetByName("MainMenu")).GetMenuBox();
    const Corvane::GuiElement& play = *box.GetByName("MAINMENU_PLAY");
    const Corvane::Vector2 playAt = PlayByClicks::Middle(ElementAreaOf(play));
    game.PressKey(kKeyF5);
    ASSERT_TRUE(game.WaitForWindow(kReward, 60));
    EXPECT_GE(game.AnswerRewards(), 1);
    EXPECT_TRUE(achievements.GetAchievement(kAllGold)->IsAnnounced());
    for (const Corvane::Vector2& at : {playAt, Corvane::Vector2(kMenuX, kMenuY)}) {
        game.Click(at.x, at.y);
        game.StepFor(0.3f);
        EXPECT_EQ(game.CurrentScreen(), GameDriver::kMap) << at.x << ", " << at.y;
        EXPECT_EQ(game.CurrentWindow(), GameDriver::kNoWindow) << at.x << ", " << at.y;
    }

    // Four levels won with the level key, four new best times; the last level is not among them.
    for (uint16_t level : {65, 64, 63, 62})
        ASSERT_TRUE(WinWithTheLevelKey(game, level)) << level;
    EXPECT_FALSE(achievements.GetAchievement(kBestTimes)->IsWon());

    // The last level started and left: the achievements' OK plays no clip and keeps the clip record.
    ASSERT_TRUE(game.StartLevelFromMap(67));
    ASSERT_TRUE(LeaveToMap(game));
    const int32_t record = profiles.GetClipRecord();
    ASSERT_LT(record, 5);
    ASSERT_TRUE(game.ClickElement("MAP_MENU"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    ASSERT_TRUE(AchievementsAndOk(game));
    EXPECT_EQ(game.CurrentScreen(), GameDriver::kMainMenu);
    EXPECT_EQ(profiles.GetClipRecord(), record);

    // Started afresh and won, with the fifth best time: the results' OK plays the closing clip.
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    game.StepFor(0.2f);
    ASSERT_TRUE(game.ClickLevel(67, kContinue));
    ASSERT_TRUE(game.ClickElement("CONTINUE_CANCEL"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    ASSERT_TRUE(game.StartLevelFromMap(67));
    ASSERT_TRUE(MeetTheGoals(game));
    EXPECT_TRUE(achievements.GetAchievement(kBestTimes)->IsWon());
    ASSERT_TRUE(CloseResults(game));
    ASSERT_EQ(game.CurrentScreen(), GameDriver::kClips);
    EXPECT_EQ(ScriptMoview::GetSingletonPtr()->GetClipNumber(), 6u);
    EXPECT_EQ(profiles.GetClipRecord(), 5);

    // No pop-up over the clip's pictures and subtitles; it comes over the main menu that follows.
    int covered = 0;
    for (int frame = 0; frame < 100; ++frame) {
        game.Step();
        covered += game.CurrentWindow() != GameDriver::kNoWindow ? 1 : 0;
    }
    EXPECT_EQ(covered, 0);
    ASSERT_FALSE(game.Screenshot("finale_uncovered").empty());
    ASSERT_TRUE(game.ClickElement("CLIP_SKIP_BUTTON"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    ASSERT_TRUE(game.WaitForWindow(kReward, 60));
    game.StepFor(3.0f);
    ASSERT_FALSE(game.Screenshot("reward_after_finale").empty());
    EXPECT_GE(game.AnswerRewards(), 1);
    EXPECT_TRUE(achievements.GetAchievement(kBestTimes)->IsAnnounced());

    // Once: the achievements' OK plays it no more.
    ASSERT_TRUE(AchievementsAndOk(game));
    EXPECT_EQ(game.CurrentScreen(), GameDriver::kMainMenu);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

TEST(ScreenTurnsPlayed, ALevelFileCutShortIsToldOverTheMapAndAnotherLevelStarts)
{
    GameDriver game;
    // The shipped content, but level 2's file is cut short in the game's own copy of the folder.
    const fs::path media = fs::path(game.WorkFolder()) / "media";
    const fs::path shipped = fs::read_symlink(media);
    fs::remove(media);
    fs::create_directory(media);
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "lev02.lev")
            fs::create_symlink(entry.path(), media / entry.path().filename());
    const std::string whole = TestSupport::ReadFile((shipped / "lev02.lev").string());
    ASSERT_GT(whole.size(), 2000u);
    TestSupport::WriteFile((media / "lev02.lev").string(), whole.substr(0, 1000));

    ASSERT_TRUE(game.StartToMap());
    game.PressKey(kKeyF5);
    game.Step(2);
    game.AnswerRewards();
    ASSERT_TRUE(game.ClickLevel(2, kStartQuestion));
    ASSERT_TRUE(game.ClickElement("STARTNEW_OK"));
    // Back on the map, under the notice that the level cannot start; its OK leaves the map free.
    ASSERT_TRUE(game.WaitForWindow(NoticeGui::kWindow));
    EXPECT_EQ(game.CurrentScreen(), GameDriver::kMap);
    ASSERT_NE(game.FindElement("NOTICE_LEVEL_NOT_BUILT_TEXT"), nullptr);
    game.StepFor(0.8f);
    ASSERT_FALSE(game.Screenshot("level_not_built").empty());
    ASSERT_TRUE(game.ClickElement("NOTICE_OK"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));

    // Another level starts and runs.
    ASSERT_TRUE(game.StartLevelFromMap(1));
    EXPECT_EQ(game.CurrentScreen(), GameDriver::kGame);
    EXPECT_EQ(LevelTaskInfo::GetSingletonPtr()->GetLevelNumber(), 1);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
    // The game's log names the file and what is wrong with it.
    const std::string log = TestSupport::ReadFile(game.DataHome() + "/brambleton/brambleton.log");
    EXPECT_NE(log.find("Level file lev02.lev refused: "), std::string::npos) << log;
}
