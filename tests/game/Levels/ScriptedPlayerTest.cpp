// End to end on the shipped content, tips off: a scripted player, with the game's own gardeners, helpers and
// customers, starts each level from the map as a player who has won the ones before (reached level, the
// map shop's upgrades the earlier levels asked for, the purse their silver bonuses leave) and wins it within
// its silver time by clicks alone: a medal, and the map lets the next level start. A level that stops
// moving is reported with its state; a helper who never hands his goods in is such a stop.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Entity/Cell.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/Plant.h"
#include "Entity/EntityWaterWell.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/ScriptMoview.h"
#include "Game/GamePanel.h"
#include "Game/GoodsCodes.h"
#include "Game/GameInfo.h"
#include "Game/Level.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/LevelTaskInfo.h"
#include "Game/ProfileFiles.h"
#include "Game/TableCost.h"
#include "GameDriver.h"
#include "LevelPlanner.h"
#include "LevelProgression.h"
#include "Main.h"
#include "Map.h"
#include "PlayByClicks.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "Pers/PersRunGardener.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefBag.h"
#include "Profile.h"
#include "LevelPlanner.h"
#include "LevelSchedule.h"
#include "ScriptedPlayer.h"
#include "Util/SaveReader.h"
#include "WindowManager.h"

namespace {

// Once a worker carries his building's product out, the goods key fills every cell of the storehouse
// between the player's looks, so that no product is handed in again: a stop that play itself brings about.
void FillStorehouseOnceAProductIsOut(GameDriver& game)
{
    auto* store = PlayByClicks::Find<EntityStorehouse>();
    if (store && game.CurrentWindow() == GameDriver::kNoWindow && PlayByClicks::ProductCarried())
        PlayByClicks::FillStorehouse(game, *store);
}

// The driver of the rule tests: they play levels 21, 24, 26, 42, 53 and 55 laid out as they were when their
// figures were measured (measured/levNN.txt), since a cell's move reshuffles every draw of a seeded play.
// ScriptedLevel plays the shipped levels.
GameDriver::Options MeasuredStage()
{
    GameDriver::Options options = PlayByClicks::Headless();
    options.levelFolder = CORVANE_MEASURED_LEVELS;
    return options;
}

// Puts every rule of the player back on when a test that switched some off ends, however it ends.
struct RulesBackOn {
    ~RulesBackOn() { ScriptedPlayer::SwitchAllRulesOn(); }
};

// Under the sanitizers a level plays several times slower: a level of each part of the year runs there.
#if defined(__SANITIZE_ADDRESS__)
const std::set<uint16_t> kSanitizerLevels = {1, 17, 39, 67};
#endif

// From the main menu of a fresh player: the profile of one who won the levels before, the map, the level
// started and its briefing answered.
void StartAsWinnerBefore(GameDriver& game, uint16_t level)
{
    ASSERT_TRUE(PlayByClicks::StartAsWinnerBefore(game, level));
}

// The level's buildings by the goods each makes.
std::map<uint8_t, EntityBuilding*> BuildingsByProduct(Level& field)
{
    std::map<uint8_t, EntityBuilding*> makers;
    for (const auto& [type, entity] : field.GetEntityManager()->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity))
            makers[GetBuildingProduct(type)] = building;
    return makers;
}

// The level started as by a winner of those before, and its building that makes the goods.
// The level started for a player who won the ones before, with its buildings by product: each of the
// goods named has its maker there.
void StartWithMakers(GameDriver& game, uint16_t level, std::initializer_list<uint8_t> goods,
                     std::map<uint8_t, EntityBuilding*>& makers)
{
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, level));
    Level* field = Level::GetSingletonPtr();
    ASSERT_NE(field, nullptr);
    makers = BuildingsByProduct(*field);
    for (const uint8_t product : goods)
        ASSERT_TRUE(makers.count(product) && makers.at(product)) << "no building makes " << product;
}

void StartWithMaker(GameDriver& game, uint16_t level, uint8_t goods, EntityBuilding*& maker)
{
    std::map<uint8_t, EntityBuilding*> makers;
    ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, level, {goods}, makers));
    maker = makers.at(goods);
}

float SilverSeconds(const LevelTaskInfo& task)
{
    return 60.0f * task.GetSilverMinutes() + task.GetSilverSeconds();
}

constexpr int kAchievementsWindow = 6;
constexpr int kContinueQuestion = 13;

// The last level in play won within its silver time with an achievement among its rewards, and the
// results' achievements line clicked: the achievements window shows.
void WinTheLastLevelToItsAchievementsLine(GameDriver& game)
{
    constexpr uint32_t kFiveBestTimes = 9;
    // One best time short of five: the level's first time wins the achievement.
    AchievementRecord* record = game.GetMain()->GetAchievementSystem()->GetAchievement(kFiveBestTimes);
    ASSERT_NE(record, nullptr);
    record->SetProgress(record->GetMaxProgress() - 1);
    ScriptedPlayer player(game);
    ASSERT_TRUE(player.PlayToGoals(SilverSeconds(*LevelTaskInfo::GetSingletonPtr())));
    auto* results = dynamic_cast<LevelStatisticsWindow*>(game.GetMain()->GetWindowManager()->GetWindow(2));
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(game.WaitUntil([&] { return results->GetLinkLabel().IsVisible(); }, 400));
    game.StepFor(0.5f);
    game.ClickMiddle(results->GetLinkLabel().GetRect());
    ASSERT_TRUE(game.WaitForWindow(kAchievementsWindow));
}

// The first player's progress as it stands on disk.
void ReadProgressOnDisk(const GameDriver& game, ProfileFiles::Progress& progress)
{
    SaveReader reader;
    ASSERT_EQ(reader.Open(game.DataHome() + "/brambleton/Save0_5.dat"), SaveReader::OpenResult::Ok);
    ASSERT_EQ(ProfileFiles::ReadProgress(reader, progress), ProfileFiles::Verdict::Good);
}

// The index of the level the first player has saved on disk, -1 when none reads.
int32_t SavedLevelOnDisk(const GameDriver& game)
{
    SaveReader reader;
    ProfileFiles::LevelHeader header;
    if (reader.Open(game.DataHome() + "/brambleton/Save0_4.dat") != SaveReader::OpenResult::Ok ||
        ProfileFiles::ReadLevelHeader(reader, header) != ProfileFiles::Verdict::Good)
        return -1;
    return header.levelIndex;
}

} // namespace

class ScriptedLevel : public ::testing::TestWithParam<uint16_t> {};

TEST_P(ScriptedLevel, IsWonWithinItsSilverTime)
{
    const uint16_t level = GetParam();
#if defined(__SANITIZE_ADDRESS__)
    if (!kSanitizerLevels.count(level))
        GTEST_SKIP() << "level " << level << " runs in the plain build only";
#endif
    GameDriver game(PlayByClicks::Headless());
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, level));

    const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    const float silver = SilverSeconds(task);
    // A level with a schedule written for it is played by the schedule (LevelSchedule.h).
    ScriptedPlayer player(game);
    // PLAYER_LIMIT=seconds plays on past the silver time to see when the goals close (a level won only past
    // it still fails), so that a level short of its silver time is measured by how far short.
    const char* limit = std::getenv("PLAYER_LIMIT");
    const float until = limit ? std::max(silver, float(std::atof(limit))) : silver;
    const bool closed = player.PlayToGoals(until);
    if (limit && closed)
        std::fprintf(stderr, "goals closed at %.1f s\n", task.GetTime());
    const bool won = closed && task.GetTime() <= silver;
    ASSERT_TRUE(won) << "at " << task.GetTime() << " s of " << silver << "\n"
                     << player.WhyNotWon()
                     << player.DescribeStageTimes();
    RecordProperty("seconds", std::to_string(int(task.GetTime())) + " of " + std::to_string(int(silver)));
    auto* results = dynamic_cast<LevelStatisticsWindow*>(game.GetMain()->GetWindowManager()->GetWindow(2));
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(game.WaitUntil([&] { return results->IsCountingDone(); }, 200));
    EXPECT_NE(results->GetMedal(), LevelStatisticsWindow::kNoMedal);
    RecordProperty("medal", results->GetMedal());
    ASSERT_TRUE(game.ClickElement("LEV_STAT_OK_BUTTON"));
    if (level < 67) {
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
        EXPECT_EQ(GameInfo::GetSingletonPtr()->GetFirstFieldU16(), level);
    } else {
        // The last level ends with the finale: the closing clip plays in place of the map, for the first
        // time (the clip record becomes 5), and its Skip leads to the main menu.
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips));
        const ScriptMoview* clips = ScriptMoview::GetSingletonPtr();
        ASSERT_NE(clips, nullptr);
        EXPECT_EQ(clips->GetClipNumber(), LevelStatisticsWindow::kFinaleClip);
        EXPECT_EQ(clips->GetPendingLevel(), -1);
        EXPECT_EQ(ProfileManager::GetSingletonPtr()->GetClipRecord(), 5);
        game.StepFor(2.0f);
        ASSERT_FALSE(game.Screenshot("level_67_finale").empty());
        ASSERT_TRUE(game.ClickElement("CLIP_SKIP_BUTTON"));
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    }
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ScriptedLevel, ::testing::Range<uint16_t>(1, 68),
                         [](const ::testing::TestParamInfo<uint16_t>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Level%02u", unsigned(info.param));
                             return std::string(name);
                         });

// The other road from the last level's results to the finale: the achievements line, then the window's OK.
// The last level, left half played to the map and continued from its saved game, is won: the line saves
// the win and deletes that saved game at once; the closing clip plays and the story's end is on disk at
// once, before the clip has run.
TEST(ScriptedFinale, TheAchievementsLineAfterTheLastLevelLeadsToTheFinaleSavedAtOnce)
{
    GameDriver game(PlayByClicks::Headless());
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 67));
    game.StepFor(20.0f);
    ASSERT_TRUE(PlayByClicks::LeaveToMap(game));
    ASSERT_EQ(SavedLevelOnDisk(game), 66);
    ASSERT_TRUE(PlayByClicks::ContinueFromMap(game, 67));
    ASSERT_NO_FATAL_FAILURE(WinTheLastLevelToItsAchievementsLine(game));
    EXPECT_EQ(SavedLevelOnDisk(game), -1);
    ASSERT_TRUE(game.ClickElement("ACHIEV_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips));
    EXPECT_EQ(ScriptMoview::GetSingletonPtr()->GetClipNumber(), LevelStatisticsWindow::kFinaleClip);
    game.StepFor(1.0f);
    ASSERT_FALSE(game.Screenshot("finale_from_achievements").empty());

    ProfileFiles::Progress progress;
    ASSERT_NO_FATAL_FAILURE(ReadProgressOnDisk(game, progress));
    EXPECT_EQ(progress.selectedSlot, 5);
    EXPECT_NE(progress.results[66], LEVEL_PASS_NO_RESULT);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}

// The last level won and its achievements window left open as the game is closed: the story is not
// finished. In the next run the last level is played again a while and left to the map (saved), and the
// main menu's achievements window plays the finale at its OK: the story's end is saved, and the level left
// half played keeps its saved game, offered again on the map (picture finale_from_menu_continue).
TEST(ScriptedFinale, FromTheMainMenuAfterARestartKeepsTheLastLevelLeftHalfPlayed)
{
    GameDriver game(PlayByClicks::Headless());
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 67));
    ASSERT_NO_FATAL_FAILURE(WinTheLastLevelToItsAchievementsLine(game));
    ASSERT_EQ(game.Quit(), 0);
    ProfileFiles::Progress progress;
    ASSERT_NO_FATAL_FAILURE(ReadProgressOnDisk(game, progress));
    EXPECT_NE(progress.results[66], LEVEL_PASS_NO_RESULT);
    EXPECT_LT(progress.selectedSlot, 5);

    // The next run: the achievement won is announced over the main menu first.
    ASSERT_TRUE(game.Start() && game.SkipSplash() && game.WaitForScreen(GameDriver::kMainMenu));
    game.StepFor(0.5f);
    EXPECT_GE(game.AnswerRewards(), 1);
    ASSERT_EQ(game.CurrentWindow(), GameDriver::kNoWindow);
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    ASSERT_TRUE(game.StartLevelFromMap(67));
    game.StepFor(20.0f);
    ASSERT_TRUE(PlayByClicks::LeaveToMap(game));
    ASSERT_EQ(SavedLevelOnDisk(game), 66);
    ASSERT_TRUE(game.ClickElement("MAP_MENU"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    ASSERT_TRUE(game.ClickElement("MAINMENU_ACHIEVEMENTS"));
    ASSERT_TRUE(game.WaitForWindow(kAchievementsWindow));
    ASSERT_TRUE(game.ClickElement("ACHIEV_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips));
    EXPECT_EQ(ScriptMoview::GetSingletonPtr()->GetClipNumber(), LevelStatisticsWindow::kFinaleClip);
    ASSERT_NO_FATAL_FAILURE(ReadProgressOnDisk(game, progress));
    EXPECT_EQ(progress.selectedSlot, 5);
    EXPECT_EQ(SavedLevelOnDisk(game), 66);

    ASSERT_TRUE(game.ClickElement("CLIP_SKIP_BUTTON"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    EXPECT_TRUE(game.ClickLevel(67, kContinueQuestion)) << "the last level starts afresh";
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("finale_from_menu_continue").empty());
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

// Level 3 never leaves a player without a way on: one who looks about for half a minute before the first
// click, and never catches the thief, loses his first crop and pails to him, yet keeps the money to sow
// and draw water again, and wins.
TEST(ScriptedPlayerThief, LevelThreeIsWonByASlowPlayerWhoNeverCatchesTheThief)
{
    RulesBackOn rules;
    ScriptedPlayer::sCatchThieves = false;
    GameDriver game(PlayByClicks::Headless());
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 3));
    ASSERT_TRUE(game.StepFor(30.0f));
    bool robbed = false;
    game.OnEachFrame([&] { robbed = robbed || game.IsSoundPlaying("Stealing"); });
    ScriptedPlayer player(game);
    const bool won = player.PlayToGoals(900.0f);
    const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    ASSERT_TRUE(won) << "at " << task.GetTime() << " s, money " << task.GetMoney() << "\n"
                     << player.WhyNotWon();
    EXPECT_TRUE(robbed) << "the thief stole nothing";
    EXPECT_EQ(game.Quit(), 0);
}

// On level 9 the thief steals from the top row and runs off right along it, under the top bar: caught
// late, at the far right, by the player's own clicks, his bag flies up behind the bar's Menu button. A
// click on Menu as the bag falls behind it opens the game menu and nothing else: the bag and the purse
// stay as they were. Continue closes the menu, and the player's click never goes through the bar: she
// waits for the bag to fall clear of it and clicks it then, her clicks never open the game menu and the
// level is won.
TEST(ScriptedPlayerThief, HisBagBehindTheTopBarIsClickedOnlyOnceItFallsClear)
{
    RulesBackOn rules;
    ScriptedPlayer::sCatchThieves = false;
    // Played as the campaign plays: each click only where its target takes it.
    PlayerClicks::sTargetTakesTheClick = true;
    struct Lenient {
        ~Lenient() { PlayerClicks::sTargetTakesTheClick = false; }
    } lenient;
    GameDriver game(PlayByClicks::Headless());
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 9));
    Level& level = *Level::GetSingletonPtr();
    PersThiefManager& thieves = *level.GetPersManager()->GetThiefManager();
    auto* bags = dynamic_cast<ThiefBag*>(level.GetByName("ThiefBagList"));
    ASSERT_NE(bags, nullptr);
    constexpr int kGameMenu = 3;
    // Caught at the row's right end; the highest a bag went, and whether the player's clicks ever showed
    // the game menu (the test's own click on Menu aside).
    float highest = 768.0f;
    bool menu = false, menuClicked = false;
    game.OnEachFrame([&] {
        for (const ThiefBagItem& bag : bags->GetBags())
            highest = std::min(highest, bag.mPos.y);
        menu = menu || (game.CurrentWindow() == kGameMenu && !menuClicked);
    });
    ScriptedPlayer player(game);
    int turnsUnderTheMenu = 0;
    // The bags clicked by the time that high bag has gone (-1: not gone yet).
    int clickedByItsEnd = -1;
    player.OnEachTurn([&] {
        if (highest < 0.0f && bags->GetBags().empty() && clickedByItsEnd < 0)
            clickedByItsEnd = int(player.GetBagsClicked());
        for (PersRunThief* thief : thieves.GetThieves())
            if (!ScriptedPlayer::sCatchThieves && thief->IsActive() && thief->GetPosition().y < 110.0f &&
                thief->GetPosition().x > 960.0f) {
                ScriptedPlayer::sCatchThieves = true;
                ASSERT_TRUE(PlayByClicks::CatchThief(game, *thief, 30));
                ASSERT_TRUE(game.WaitUntil([&] { return bags->GetBags().size() == 1 && !bags->GetBags().front().IsRising(); }, 30));
                const Corvane::Rect button = game.ElementArea(GamePanel::kMenuButton);
                const int32_t purse = LevelTaskInfo::GetSingletonPtr()->GetMoney();
                // Under the menu the player's guard would see the level left: the clicks there are the test's.
                const auto guard = game.GuardClicks(nullptr);
                menuClicked = true;
                game.Click(button.right - 10.0f, button.bottom - 2.0f);
                EXPECT_TRUE(game.WaitForWindow(kGameMenu, 30)) << game.DescribeLastClick();
                EXPECT_EQ(bags->GetBags().size(), 1u) << "the click on Menu took the bag behind it";
                EXPECT_EQ(LevelTaskInfo::GetSingletonPtr()->GetMoney(), purse);
                EXPECT_TRUE(game.ClickElement("GAMEMENU_CONTINUE_BUTTON") && game.WaitForWindow(GameDriver::kNoWindow));
                menuClicked = false;
                game.GuardClicks(guard);
            }
        // A player who played on under the menu would do so for ever: its clock stands still.
        if (menu && ++turnsUnderTheMenu > 5) {
            ADD_FAILURE() << "the player played on under the game menu; last click " << game.DescribeLastClick();
            game.Quit();
        }
    });
    const bool won = player.PlayToGoals(1200.0f);
    ASSERT_TRUE(ScriptedPlayer::sCatchThieves) << "the thief never stood at the top row's right end";
    EXPECT_LT(highest, 0.0f) << "no bag flew up behind the top bar";
    EXPECT_FALSE(menu) << "a click for a bag opened the game menu: " << game.DescribeLastClick();
    EXPECT_EQ(clickedByItsEnd, 1) << "the bag was left to go";
    ASSERT_TRUE(won) << player.WhyNotWon();
    EXPECT_EQ(game.Quit(), 0);
}

// A helper who never hands his goods in stops a level, and the player reports it with its evidence,
// whether the level is played by the rules or by its schedule. The storehouse is kept full from the first
// product carried out. Level 4's juicer's boy keeps his juice: the carrots are sold, the juice never comes,
// and after three minutes without progress the player stops with a screenshot and every character's and
// queue's state. On level 21, played by its schedule, the boys keep their products: the fries house waits
// for oil and sacks that never come in, the shelves sell only crops (no progress on a level that asks for
// no money), and the stall is reported the same way with the boys' goods in the dump.
TEST(ScriptedPlayerStall, IsReportedWithEveryCharacterAndQueue)
{
    // Each level with its screenshot, a boy's goods in his hands and the goal still open that shows in the
    // report.
    struct Stall {
        uint16_t level;
        const char* picture;
        const char* held;
        const char* open;
    };
    for (const Stall& stall : {Stall{4, "stall_level_04.png", "goods Y", " Y:"}, Stall{21, "stall_level_21.png", "goods _", " k:"}}) {
        SCOPED_TRACE("level " + std::to_string(stall.level));
        EXPECT_EQ(ScriptedPlayer::sLevelSchedules && LevelSchedule::HasSchedule(stall.level), stall.level == 21);
        GameDriver game(MeasuredStage());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, stall.level));
        const int32_t fries = LevelPlanner::GoalLeft('k');
        ScriptedPlayer player(game);
        player.OnEachTurn([&] { FillStorehouseOnceAProductIsOut(game); });
        EXPECT_FALSE(player.PlayToGoals(600.0f));
        ASSERT_TRUE(player.IsStalled()) << ScriptedPlayer::DescribeLevel();
        const std::string& report = player.GetStallReport();
        EXPECT_NE(report.find(stall.picture), std::string::npos) << report;
        EXPECT_NE(report.find("character boy"), std::string::npos) << report;
        EXPECT_NE(report.find(stall.held), std::string::npos) << report;
        EXPECT_NE(report.find("queue of object"), std::string::npos) << report;
        EXPECT_NE(report.find(stall.open), std::string::npos) << report;
        // No fries sold on level 21, and the level was still in play, not over.
        EXPECT_EQ(LevelPlanner::GoalLeft('k'), fries);
        EXPECT_FALSE(LevelTaskInfo::GetSingletonPtr()->IsAllDone());
        EXPECT_EQ(game.Quit(), 0);
    }
}

// A level that leaves play stops the player at once, and the test fails with where and why. A stray click
// on the top bar's Menu button in the middle of level 1 (a hand on the mouse that is not the player's)
// pauses the level under the game menu: the click after it, which would take the level to the map, is not
// made, the player stops before her next look with the screen, the window, that click and what took it, a
// screenshot and every character's state, and the level's clock has not moved on. Should the level be
// left to the map all the same (by clicks the player's guard does not see), she stops the same way there.
TEST(ScriptedPlayerStall, LeavingPlayStopsThePlayerAtOnceWithTheReason)
{
    constexpr int kGameMenu = 3, kQuestion = 11;
    for (const bool toTheMap : {false, true}) {
        SCOPED_TRACE(toTheMap ? "left to the map" : "paused under the game menu");
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 1));
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        ScriptedPlayer player(game);
        int turns = 0, turnsAfter = 0;
        bool mapClicked = true;
        float pausedAt = -1.0f;
        player.OnEachTurn([&] {
            if (pausedAt >= 0.0f && ++turnsAfter > 2) {
                ADD_FAILURE() << "the player played on";
                game.Quit();
            }
            if (++turns != 20)
                return;
            ASSERT_TRUE(game.ClickElement(GamePanel::kMenuButton));
            ASSERT_TRUE(game.WaitForWindow(kGameMenu, 30));
            pausedAt = task.GetTime();
            if (toTheMap)
                game.GuardClicks(nullptr);
            mapClicked = game.ClickElement("GAMEMENU_MAPE_BUTTON");
            if (toTheMap) {
                ASSERT_TRUE(game.WaitForWindow(kQuestion) && game.ClickElement("YESNO_OK") &&
                            game.WaitForScreen(GameDriver::kMap));
            }
        });
        ::testing::TestPartResultArray failures;
        bool won = true;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            won = player.PlayToGoals(300.0f);
        }
        EXPECT_FALSE(won);
        EXPECT_EQ(mapClicked, toTheMap) << "a click was made under the game menu";
        EXPECT_EQ(turnsAfter, 0) << "the player looked at the level again";
        ASSERT_TRUE(player.HasLeftPlay());
        const std::string& report = player.WhyNotWon();
        const std::string where = toTheMap ? "screen 1, window 16" : "screen 0, window 3";
        EXPECT_NE(report.find("left play of level 1: " + where), std::string::npos) << report;
        if (!toTheMap) {
            EXPECT_NE(report.find("taken by TopInfo/" + std::string(GamePanel::kMenuButton)), std::string::npos) << report;
            EXPECT_NE(report.find("character gardener"), std::string::npos) << report;
            EXPECT_EQ(task.GetTime(), pausedAt) << "the level's clock moved on";
            EXPECT_EQ(game.CurrentScreen(), GameDriver::kGame);
        }
        EXPECT_NE(report.find("left_play_level_01.png"), std::string::npos) << report;
        // The stop fails the test by itself, once, with the same words.
        std::string failed;
        for (int k = 0; k < failures.size(); ++k)
            failed += std::string(failures.GetTestPartResult(k).message()) + "\n";
        ASSERT_EQ(failures.size(), 1) << failed;
        EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find(where), std::string::npos);
        EXPECT_EQ(game.Quit(), 0);
    }
}

// The seconds the player counts for each building add up to the level's clock, a stage each, and land
// where the building truly spent them: on level 21 a tomato press at its first level spends 25 s a run
// working (its runs counted by the ketchup its boy carries out), and cut into stretches of 30 s each
// stretch holds its 30 s at every building, none lost or counted twice where a stretch ends in a look; on
// level 4, with the storehouse kept full from the first juice on, everything after the first juice is
// counted as its delivery.
TEST(ScriptedPlayerTimes, EachBuildingsSecondsGoToTheStageItIsIn)
{
    {
        SCOPED_TRACE("level 21");
        // The press kept at its first level for most of the play, its steps held back for the reserve of
        // every order: bought as the money comes, it rises early and its runs no longer take 25 s.
        RulesBackOn restore;
        ScriptedPlayer::sSmallChainsStepsEarly = false;
        // Played by the rules: the level's schedule raises the press at once.
        ScriptedPlayer::sLevelSchedules = false;
        GameDriver game(MeasuredStage());
        EntityBuilding* press = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartWithMaker(game, 21, uint8_t('\\'), press));
        ASSERT_EQ(press->GetCurrentUpgrade(), 0);
        int32_t runs = 0;
        bool carrying = false;
        ScriptedPlayer player(game);
        constexpr float kStretch = 30.0f;
        player.SetStageWindow(kStretch);
        player.OnEachTurn([&] {
            const bool now = press->GetPers() && press->GetPers()->GetGoodsCode() == uint8_t('\\');
            runs += now && !carrying ? 1 : 0;
            carrying = now;
        });
        player.PlayToGoals(400.0f);
        const float clock = LevelTaskInfo::GetSingletonPtr()->GetTime();
        const auto& times = player.GetStageTimes();
        ASSERT_EQ(times.size(), 4u) << player.DescribeStageTimes();
        for (const auto& [type, stages] : times)
            EXPECT_NEAR(stages.Total(), clock, 0.6f) << "object " << int(type) << "\n" << player.DescribeStageTimes();
        const ScriptedPlayer::StageTimes& tomato = times.at(press->GetType());
        ASSERT_GE(runs, 2) << player.DescribeStageTimes();
        // Each run carried out took its 25 s; the one under way at the end, less.
        EXPECT_GE(tomato.working, 24.0f * float(runs)) << player.DescribeStageTimes();
        EXPECT_LE(tomato.working, 28.0f * float(runs + 1)) << player.DescribeStageTimes();
        EXPECT_GT(tomato.fetching, 0.0f);
        EXPECT_GT(tomato.delivering, 0.0f);
        // A stretch closes at the first count past its end (a look's clicks take a few seconds), and holds
        // every second since the one before closed; together they hold every second up to the last close.
        const auto& windows = player.GetStageWindows();
        ASSERT_EQ(windows.size(), size_t(clock / kStretch)) << clock << " s";
        std::map<uint8_t, float> summed;
        float opened = 0.0f;
        for (const ScriptedPlayer::StageWindow& window : windows) {
            EXPECT_GE(window.closed, window.end);
            EXPECT_LT(window.closed, window.end + 6.0f);
            EXPECT_EQ(window.times.size(), times.size()) << "to " << window.end << " s";
            for (const auto& [type, stages] : window.times) {
                EXPECT_NEAR(stages.Total(), window.closed - opened, 0.6f) << "object " << int(type) << " to " << window.end << " s";
                summed[type] += stages.Total();
            }
            opened = window.closed;
        }
        for (const auto& [type, seconds] : summed)
            EXPECT_NEAR(seconds, windows.back().closed, 0.6f) << "object " << int(type);
        EXPECT_EQ(game.Quit(), 0);
    }
    {
        SCOPED_TRACE("level 4, the storehouse kept full from the first juice on");
        GameDriver game(MeasuredStage());
        EntityBuilding* juicer = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartWithMaker(game, 4, uint8_t('Y'), juicer));
        // The juicer is bought and built in the level: its seconds start when it stands. A stretch between
        // two counts (a look's clicks step the game too) goes whole to one stage, hence the margin.
        constexpr float kLook = 2.5f;
        float standing = -1.0f, firstCarried = -1.0f;
        ScriptedPlayer player(game);
        player.SetStallTime(120.0f);
        player.OnEachTurn([&] {
            FillStorehouseOnceAProductIsOut(game);
            const float now = LevelTaskInfo::GetSingletonPtr()->GetTime();
            if (standing < 0.0f && !juicer->IsForSale() && !juicer->IsUnderConstruction())
                standing = now;
            if (firstCarried < 0.0f && juicer->GetPers() && juicer->GetPers()->GetGoodsCode() == uint8_t('Y'))
                firstCarried = now;
        });
        EXPECT_FALSE(player.PlayToGoals(400.0f));
        EXPECT_TRUE(player.IsStalled());
        const float clock = LevelTaskInfo::GetSingletonPtr()->GetTime();
        ASSERT_GE(standing, 0.0f) << ScriptedPlayer::DescribeLevel();
        ASSERT_GE(firstCarried, 0.0f) << ScriptedPlayer::DescribeLevel();
        const ScriptedPlayer::StageTimes& juice = player.GetStageTimes().at(juicer->GetType());
        EXPECT_NEAR(juice.delivering, clock - firstCarried, kLook) << player.DescribeStageTimes();
        EXPECT_NEAR(juice.Total(), clock - standing, kLook) << player.DescribeStageTimes();
        EXPECT_GT(juice.working, 0.0f);
        EXPECT_EQ(game.Quit(), 0);
    }
}

// On a busy level the storehouse fills while a gardener brings a crop to it; sent there again where he
// stands, he steps aside off its cell, a walk to no object. That walk's end must leave him free, or his
// garden never sends him on and he stands there for good with the crop in his hands, its beds idle. The
// levels are those where the scripted player meets it, played to their silver times.
TEST(ScriptedPlayerGardeners, NoneStaysBusyWhereAWalkToNoObjectEnded)
{
    // Level 21 as the rules play it, where the gardeners met the full storehouse: its schedule keeps room.
    RulesBackOn restore;
    ScriptedPlayer::sLevelSchedules = false;
    for (uint16_t level : {21, 32, 34}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameDriver game(MeasuredStage());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, level));
        ScriptedPlayer player(game);
        std::map<uint32_t, float> strandedSince;
        float longest = 0.0f;
        std::string worst;
        player.OnEachTurn([&] {
            Level* field = Level::GetSingletonPtr();
            const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
            if (!field || !task || !field->GetPersManager())
                return;
            for (const auto& pers : field->GetPersManager()->GetCharacters()) {
                if (!dynamic_cast<PersRunGardener*>(pers.get()) || !pers->IsActive())
                    continue;
                int32_t i = 0, j = 0;
                pers->GetIJ(&i, &j);
                const Cell& to = pers->GetDestination();
                if (to.target || pers->GetWaiting() == 0 || int32_t(to.i) != i || int32_t(to.j) != j) {
                    strandedSince.erase(pers->GetId());
                    continue;
                }
                const float since = strandedSince.emplace(pers->GetId(), task->GetTime()).first->second;
                if (task->GetTime() - since > longest) {
                    longest = task->GetTime() - since;
                    worst = ScriptedPlayer::DescribeLevel();
                }
            }
        });
        player.PlayToGoals(SilverSeconds(*LevelTaskInfo::GetSingletonPtr()));
        // An arrival is seen within a turn or two; ten seconds standing busy at no object is the fault.
        EXPECT_LT(longest, 10.0f) << worst;
        EXPECT_EQ(game.Quit(), 0);
    }
}

// On the fairy's chains (packing and oil made by two buildings, fries by the fairy who takes one order at a
// time) the one at the chain's end is what the level waits on: her building is upgraded before those that
// feed her, and the storehouse, whose three places hold her two inputs apart, is made larger once it is
// full. Both levels ask for no money.
TEST(ScriptedPlayerChains, TheirEndIsUpgradedFirstAndAFullStorehouseGrows)
{
    for (uint16_t level : {23, 24}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameDriver game(MeasuredStage());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, level));
        ScriptedPlayer player(game);
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        auto* store = PlayByClicks::Find<EntityStorehouse>(*field);
        ASSERT_NE(store, nullptr);
        // The buildings of the level: which makes an input of another, and when each was first upgraded.
        std::map<uint8_t, EntityBuilding*> buildings;
        for (const auto& [type, entity] : field->GetEntityManager()->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity))
                buildings[type] = building;
        auto feeds = [&](uint8_t type) {
            for (const auto& [other, building] : buildings)
                if (other != type && (GetBuildingInput(other, 0) == GetBuildingProduct(type) ||
                                      GetBuildingInput(other, 1) == GetBuildingProduct(type)))
                    return true;
            return false;
        };
        std::map<uint8_t, uint16_t> startLevel;
        for (const auto& [type, building] : buildings)
            startLevel[type] = building->GetCurrentUpgrade();
        std::map<uint8_t, float> firstUpgrade;
        // The storehouse fills and empties between two looks too (a press steps the game): it must have been
        // seen full before it grew.
        float fullAt = -1.0f;
        bool grewFull = false;
        uint16_t stage = store->GetCurrentUpgrade();
        player.OnEachTurn([&] {
            const float now = LevelTaskInfo::GetSingletonPtr()->GetTime();
            for (const auto& [type, building] : buildings)
                if (building->GetCurrentUpgrade() > startLevel[type])
                    firstUpgrade.emplace(type, now);
            if (store->GetCurrentUpgrade() > stage) {
                grewFull = grewFull || fullAt >= 0.0f;
                stage = store->GetCurrentUpgrade();
            }
            if (store->GetCells().IsFull())
                fullAt = now;
        });
        EXPECT_TRUE(player.PlayToGoals(SilverSeconds(*LevelTaskInfo::GetSingletonPtr()))) << ScriptedPlayer::DescribeLevel();
        EXPECT_TRUE(grewFull) << "storehouse at stage " << stage;
        // The fairy's building (it feeds none) is upgraded, and before every one that feeds it.
        uint8_t end = 0;
        for (const auto& [type, building] : buildings) {
            if (!feeds(type) && GetBuildingProduct(type) == uint8_t('k'))
                end = type;
        }
        ASSERT_NE(end, 0);
        ASSERT_TRUE(firstUpgrade.count(end)) << ScriptedPlayer::DescribeLevel();
        for (const auto& [type, at] : firstUpgrade) {
            if (type != end && feeds(type)) {
                EXPECT_GT(at, firstUpgrade[end]) << "object " << int(type);
            }
        }
        EXPECT_EQ(game.Quit(), 0);
    }
}

// Level 22's oil press, at its first level, makes one unit a run and every unit of oil the goals and the fries
// ask for: it has more work left than the fries' fairy at the chain's end, so it is upgraded first, and the
// oil goal is met within the silver time (kept to the chain's end first, the press is upgraded late and
// four units of oil are still missing then).
TEST(ScriptedPlayerChains, AFeederWithMoreWorkThanTheirEndIsUpgradedFirst)
{
    RulesBackOn restore;
    // Played by the rules this measures: level 22's plan feeds its chain end in their place.
    ScriptedPlayer::sFedEnds = false;
    GameDriver game(PlayByClicks::Headless());
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 22));
    Level* field = Level::GetSingletonPtr();
    ASSERT_NE(field, nullptr);
    EntityBuilding* press = nullptr;
    EntityBuilding* fries = nullptr;
    for (const auto& [type, entity] : field->GetEntityManager()->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity)) {
            if (GetBuildingProduct(type) == uint8_t('_'))
                press = building;
            if (GetBuildingProduct(type) == uint8_t('k'))
                fries = building;
        }
    ASSERT_NE(press, nullptr);
    ASSERT_NE(fries, nullptr);
    const uint16_t pressLevel = press->GetCurrentUpgrade();
    const uint16_t friesLevel = fries->GetCurrentUpgrade();
    float pressAt = -1.0f, friesAt = -1.0f;
    ScriptedPlayer player(game);
    player.OnEachTurn([&] {
        const float now = LevelTaskInfo::GetSingletonPtr()->GetTime();
        if (pressAt < 0.0f && press->GetCurrentUpgrade() > pressLevel)
            pressAt = now;
        if (friesAt < 0.0f && fries->GetCurrentUpgrade() > friesLevel)
            friesAt = now;
    });
    player.PlayToGoals(SilverSeconds(*LevelTaskInfo::GetSingletonPtr()));
    ASSERT_GE(pressAt, 0.0f) << ScriptedPlayer::DescribeLevel();
    EXPECT_TRUE(friesAt < 0.0f || friesAt > pressAt) << "fries at " << friesAt << " s, press at " << pressAt << " s";
    EXPECT_LE(LevelPlanner::GoalLeft(uint8_t('_')), 1) << ScriptedPlayer::DescribeLevel();
    EXPECT_EQ(game.Quit(), 0);
}

// On level 39 the dough mixer feeds both the bakery and the confectionery, one unit a run. An order given
// while the dough coming is all waited for by the other's order holds its price for nothing: both helpers
// run to the storehouse for the one unit, the one who loses walks back empty-handed, and both orders wait
// for the next, while the money they hold leaves the mixer idle. Given only when a unit is left for it,
// the orders at the two wait less, and the level is won within its silver time, where it is not without.
TEST(ScriptedPlayerChains, AUnitComingStartsOneOrderOnly)
{
    RulesBackOn restore;
    // The bakery boy's early upgrade and the flour kept beside the mixer's cream each win the level on their
    // own: played without them, each run shows this rule.
    ScriptedPlayer::sEndHelperFirst = ScriptedPlayer::sKeepStartedInputs = false;
    std::map<bool, float> longestWait;
    std::map<bool, bool> won;
    for (const bool one : {true, false}) {
        SCOPED_TRACE(one ? "a unit starts one order" : "orders given for units others wait on");
        ScriptedPlayer::sOneOrderAUnit = one;
        GameDriver game(PlayByClicks::Headless());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 39, {'h', 'z', 'n'}, makers));
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        // When each end's oldest waiting order was given (below 0: none waits).
        std::map<uint8_t, float> givenAt = {{uint8_t('h'), -1.0f}, {uint8_t('z'), -1.0f}};
        std::map<uint8_t, uint8_t> queued = {{uint8_t('h'), 0}, {uint8_t('z'), 0}};
        float longest = 0.0f;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            for (auto& [product, at] : givenAt) {
                const uint8_t count = makers.at(product)->GetCount();
                if (count > queued[product] && at < 0.0f)
                    at = task.GetTime();
                else if (count < queued[product] && at >= 0.0f) {
                    longest = std::max(longest, task.GetTime() - at);
                    at = count > 0 ? task.GetTime() : -1.0f;
                }
                queued[product] = count;
            }
        });
        won[one] = player.PlayToGoals(SilverSeconds(task));
        longestWait[one] = longest;
        RecordProperty(one ? "longest wait" : "longest wait without", std::to_string(int(longest)));
        EXPECT_EQ(game.Quit(), 0);
    }
    EXPECT_TRUE(won[true]);
    EXPECT_FALSE(won[false]);
    EXPECT_LT(longestWait[true], longestWait[false]);
}

// Between the last run of an order and the moment its worker holds the product, no order runs and nobody
// carries it: counted as not made, the player saw a goal unit short for that turn and bought and ordered
// for one more (on level 39 the cream and eggs of a fourth cake, whose purchase filled the storehouse and
// sent a dough to the shelves, where a customer took it in place of the last cake). Counted as made, no
// unit of any building's product appears from nowhere in its worker's hands after an order's last run,
// and level 39 is won within its silver time, where without the count its last cake sells after it.
TEST(ScriptedPlayerChains, AProductOnItsWayOutOfTheDoorCountsAsMade)
{
    RulesBackOn restore;
    // The bakery boy's early upgrade and the flour kept beside the mixer's cream each win the level on their
    // own: played without them, each run shows this count.
    ScriptedPlayer::sEndHelperFirst = ScriptedPlayer::sKeepStartedInputs = false;
    std::map<bool, int> appeared;
    std::map<bool, bool> won;
    for (const bool counted : {true, false}) {
        SCOPED_TRACE(counted ? "counted at the door" : "not counted at the door");
        LevelPlanner::sCountAtTheDoor = counted;
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 39));
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        const auto makers = BuildingsByProduct(*field);
        ASSERT_EQ(makers.size(), 4u);
        // Each product's units made or being made, and whether its worker held it or an order of it still
        // ran, at the last turn: a unit that comes into his hands after the last run, with one more counted
        // than then, is one the count missed at the door.
        std::map<uint8_t, std::pair<int32_t, bool>> last;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            for (const auto& [product, building] : makers) {
                const int32_t coming = LevelPlanner::Coming(product);
                const bool held = building->GetPers() && building->GetPers()->GetGoodsCode() == product;
                if (const auto found = last.find(product);
                    found != last.end() && held && !found->second.second && coming > found->second.first)
                    ++appeared[counted];
                last[product] = {coming, held || building->GetRunsLeft() != EntityBuilding::kNoOrder};
            }
        });
        won[counted] = player.PlayToGoals(SilverSeconds(*LevelTaskInfo::GetSingletonPtr()));
        EXPECT_EQ(game.Quit(), 0);
    }
    EXPECT_EQ(appeared[true], 0);
    EXPECT_GT(appeared[false], 0);
    EXPECT_TRUE(won[true]);
    EXPECT_FALSE(won[false]);
}

// A full storehouse of inputs sends out the units no free worker starts with, but those bought in the window
// stay while more units of other goods make room (the shelves sell them for half what they cost): level 58
// is won so more than a minute sooner than without (where the inputs a waiting order starts with are kept
// alone). Kept when they fill half the places or more, they hold the storehouse shut to what feeds the
// chain: level 53, which a rule keeping them whatever their share lost, is won too.
TEST(ScriptedPlayerStorehouse, BoughtInputsStayWhileMoreOfOtherGoodsMakeRoom)
{
    RulesBackOn restore;
    std::map<bool, float> level58;
    for (const bool keep : {true, false})
        for (uint16_t level : {58, 53}) {
            if (!keep && level == 53)
                continue;
            SCOPED_TRACE("level " + std::to_string(level) + (keep ? "" : ", bought inputs not kept"));
            ScriptedPlayer::sKeepBought = keep;
            GameDriver game(PlayByClicks::Headless());
            ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, level));
            ScriptedPlayer player(game);
            const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
            EXPECT_TRUE(player.PlayToGoals(SilverSeconds(task))) << ScriptedPlayer::DescribeLevel();
            if (level == 58)
                level58[keep] = task.GetTime();
            EXPECT_EQ(game.Quit(), 0);
        }
    EXPECT_LT(level58[true] + 60.0f, level58[false]) << "kept: " << level58[true] << " s, not kept: " << level58[false] << " s";
}

// On a money level whose buildings make the money, each worker carries his product into the storehouse
// unit by unit, and one who finds it full stands at his door with it while his building does nothing. On
// level 57 (cakes and bread from dough, a storehouse of three places) the storehouse is made larger as soon
// as it is full, and the gardens grow wheat only while a place is left for each building at work: the
// level is won within its silver time. Without the rule the wheat and the flour fill the storehouse, the
// workers wait at their doors for a minute and more, and by that time the level has made less than half
// the money.
TEST(ScriptedPlayerMoney, TheStorehouseKeepsAPlaceForEachBuildingsProduct)
{
    RulesBackOn restore;
    std::map<bool, uint32_t> money;
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room ? "level 57" : "level 57, no place kept");
        ScriptedPlayer::sMoneyRoom = room;
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 57));
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        const auto* store = PlayByClicks::Find<EntityStorehouse>(*field);
        const uint16_t stage = store->GetCurrentUpgrade();
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        ScriptedPlayer player(game);
        const bool won = player.PlayToGoals(SilverSeconds(task));
        money[room] = task.GetMoney();
        if (room) {
            EXPECT_TRUE(won) << ScriptedPlayer::DescribeLevel();
            EXPECT_GT(store->GetCurrentUpgrade(), stage);
        }
        EXPECT_EQ(game.Quit(), 0);
    }
    EXPECT_LT(2 * money[false], money[true]) << "kept: " << money[true] << ", not kept: " << money[false];
}

namespace {

// A goal other than the money one still asks for units.
bool GoodsGoalOpen(const LevelTaskInfo& task)
{
    for (uint16_t k = 0; k < task.GetGoalCount(); ++k)
        if (task.GetGoal(k)->type != LevelTaskInfo::kMoneyGoal && task.GetGoal(k)->remaining > 0)
            return true;
    return false;
}

} // namespace

// The last level asks for 200000 in hand, far beyond what its goods goals bring and its gardens could grow:
// the money is made with the dearest product its buildings make. The sandwich bar is given more than the
// four sandwiches its goal asks for, every order of it at its longest (an order takes its inputs once,
// whatever its runs), and no garden grows a crop to sell while a goods goal is open. On level 51 the money
// runs out while the chains' inputs wait in the storehouse and too little is coming to pay the order that
// could start: a unit of the dearest is sold for cash and the chains start again, where the level stalled
// for good, and it is won.
TEST(ScriptedPlayerMoney, IsMadeByTheBuildingsAndNeverStuckInTheStorehouse)
{
    {
        SCOPED_TRACE("level 67");
        GameDriver game(PlayByClicks::Headless());
        EntityBuilding* bar = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartWithMaker(game, 67, 'w', bar));
        std::vector<EntityGarden*> gardens;
        for (const auto& [type, entity] : Level::GetSingletonPtr()->GetEntityManager()->GetEntities())
            if (auto* garden = dynamic_cast<EntityGarden*>(entity))
                gardens.push_back(garden);
        ASSERT_FALSE(gardens.empty());
        ScriptedPlayer player(game);
        // The sandwich bar's orders as they join its queue: their runs, and the shortest seen.
        uint8_t queued = bar->GetCount();
        int32_t runs = 0, shortest = 3;
        int32_t cropsOrdered = 0;
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        auto goodsOpen = [&] { return GoodsGoalOpen(task); };
        player.OnEachTurn([&] {
            for (uint8_t k = queued; k < bar->GetCount(); ++k) {
                const int32_t order = bar->GetTask(k) - uint8_t('w') + 1;
                runs += order;
                shortest = std::min(shortest, order);
            }
            queued = bar->GetCount();
            for (EntityGarden* garden : gardens)
                cropsOrdered += goodsOpen() ? garden->GetCount() : 0;
        });
        EXPECT_TRUE(player.PlayToGoals(SilverSeconds(task))) << ScriptedPlayer::DescribeLevel();
        EXPECT_GT(runs, 4);
        EXPECT_EQ(shortest, 3);
        EXPECT_EQ(cropsOrdered, 0);
        EXPECT_EQ(game.Quit(), 0);
    }
    {
        SCOPED_TRACE("level 51");
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 51));
        ScriptedPlayer player(game);
        EXPECT_TRUE(player.PlayToGoals(SilverSeconds(*LevelTaskInfo::GetSingletonPtr()))) << ScriptedPlayer::DescribeLevel();
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        EXPECT_EQ(game.Quit(), 0);
    }
}

// A money level is worked with the product that leaves most of its price once its order and its inputs
// down the chain are paid, at the pace its chain makes it, not with the dearest one. On level 57 the
// sandwiches (12000) cost more in orders and bought goods than they fetch, while the cakes (7300, from
// dough and a crop) leave the most: the confectionery gets orders in the first three minutes (the full
// storehouse grows first) and the roaster, which only feeds the sandwich bar, none. On level 45 the bread
// (5500) leaves more a unit than the dough (3100), but the bakery at its first level makes one an order
// where the mixer makes two: worked with the dough, and its chain fed as the next tests tell, the level
// holds the 30,000 it asks for by its silver time.
TEST(ScriptedPlayerMoney, IsMadeWithTheProductThatLeavesTheMost)
{
    {
        SCOPED_TRACE("level 57");
        GameDriver game(PlayByClicks::Headless());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 57, {'z', 's', 'w'}, makers));
        std::map<uint8_t, bool> ordered;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            for (const auto& [product, building] : makers)
                ordered[product] = ordered[product] || building->GetCount() > 0 ||
                                   building->GetRunsLeft() != EntityBuilding::kNoOrder;
        });
        EXPECT_FALSE(player.PlayToGoals(180.0f));
        EXPECT_EQ(LevelPlanner::MoneyProduct(), uint8_t('z'));
        EXPECT_TRUE(ordered['z']) << ScriptedPlayer::DescribeLevel();
        EXPECT_FALSE(ordered['s']) << ScriptedPlayer::DescribeLevel();
        EXPECT_FALSE(ordered['w']) << ScriptedPlayer::DescribeLevel();
        EXPECT_EQ(game.Quit(), 0);
    }
    {
        SCOPED_TRACE("level 45");
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 45));
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        ScriptedPlayer player(game);
        // The product the money is made with while the money goal is open (none once it is met).
        std::set<uint8_t> products;
        player.OnEachTurn([&] {
            if (task.GetTime() > 10.0f && LevelPlanner::GoalLeft(LevelTaskInfo::kMoneyGoal) > 0)
                products.insert(LevelPlanner::MoneyProduct());
        });
        EXPECT_TRUE(player.PlayToGoals(SilverSeconds(task))) << ScriptedPlayer::DescribeLevel();
        EXPECT_EQ(products, std::set<uint8_t>{uint8_t('n')});
        EXPECT_GE(task.GetMoney(), 30000u) << ScriptedPlayer::DescribeLevel();
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        EXPECT_EQ(game.Quit(), 0);
    }
}

// A chain that makes a level's money is costed and fed as it works. Level 33 has every building at its
// first level: its bread (a bakery of one input, dough) is costed with one dough an order, and so leaves
// more than the dough it is made of, and once the goal's one bread is made the bakery gets orders still,
// where the dough counted twice made it look dearer than it sells and the dough was sold instead. On
// level 45 (played to its silver time by the test before) the gardens grow the mill's wheat ahead of its
// orders, the flour on the shelves counts for no mixer order, and a garden's crop unit is reckoned at 25 s
// (at 10 s the crops seemed to pay the money alone for the first two minutes): the level holds 20,000
// then, where it held 8,200 without the wheat grown ahead, 13,300 with the crops reckoned at 10 s and
// 18,300 with the flour on the shelves counted as coming.
TEST(ScriptedPlayerMoney, AChainThatMakesTheMoneyIsCostedAndFedAsItWorks)
{
    RulesBackOn restore;
    // The bakery's orders after the goal are counted to the end: the last seconds' orders are given.
    ScriptedPlayer::sNoLateOrders = false;
    {
        SCOPED_TRACE("level 33");
        // Bread chosen at its stages' pace, as a purse that pays its whole chain twice would choose it.
        LevelPlanner::sPurseBoundChain = false;
        GameDriver game(PlayByClicks::Headless());
        EntityBuilding* bakery = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartWithMaker(game, 33, 'h', bakery));
        // The bakery's orders placed after the goal's bread was made.
        uint8_t queued = bakery->GetCount();
        int32_t afterGoal = 0;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            if (bakery->GetCount() > queued && LevelPlanner::GoalLeft('h') == 0) {
                // The first bread ordered to sell, on the picture.
                if (afterGoal == 0)
                    game.Screenshot("level33_bread_to_sell");
                afterGoal += bakery->GetCount() - queued;
            }
            queued = bakery->GetCount();
        });
        player.PlayToGoals(600.0f);
        EXPECT_EQ(LevelPlanner::GoalLeft('h'), 0) << ScriptedPlayer::DescribeLevel();
        EXPECT_EQ(LevelPlanner::MoneyProduct(), uint8_t('h')) << ScriptedPlayer::DescribeLevel();
        EXPECT_GE(afterGoal, 3) << ScriptedPlayer::DescribeLevel();
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        EXPECT_EQ(game.Quit(), 0);
    }
}

// On level 26 (juice, ketchup and potato sacks, then money) the shop's two places and its customers are
// what the money waits on once the goods goals are met: the crops grown to sell are the one that leaves
// the most a unit (the wheat, a bed of it worth three of carrots), as many as the beds hold, and the shop
// is upgraded while its shelves are full, so that one more customer comes in at a time. The level is won
// within its silver time so; without the shop's upgrade it is not.
TEST(ScriptedPlayerMoney, FullShelvesLetMoreCustomersInAndTheDearestCropIsGrownToSell)
{
    RulesBackOn restore;
    for (const bool upgrades : {true, false}) {
        SCOPED_TRACE(upgrades ? "level 26" : "level 26, the shop not upgraded");
        ScriptedPlayer::sShopUpgrades = upgrades;
        // With its gardens' steps kept the level is won with the shop as it stands as well: the shop's rule
        // is shown as it was measured, the gardens rising.
        ScriptedPlayer::sMoneyGardensStay = false;
        GameDriver game(MeasuredStage());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 26));
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        auto* shop = PlayByClicks::Find<EntityShop>(*field);
        ASSERT_NE(shop, nullptr);
        const uint16_t shopLevel = shop->GetCurrentUpgrade();
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        auto goodsOpen = [&] { return GoodsGoalOpen(task); };
        // The crops ordered once only money is left to make, and the most wheat on the way at once.
        std::set<uint8_t> forSale;
        int32_t wheat = 0;
        bool pictured = false;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            if (goodsOpen())
                return;
            for (const auto& [type, entity] : field->GetEntityManager()->GetEntities())
                if (auto* garden = dynamic_cast<EntityGarden*>(entity))
                    for (uint8_t k = 0; k < garden->GetCount(); ++k)
                        forSale.insert(garden->GetTask(k));
            wheat = std::max(wheat, LevelPlanner::OnTheWay(Plant::kWheat));
            if (upgrades && !pictured && shop->GetCurrentUpgrade() > shopLevel) {
                game.Screenshot("level26_shop_upgraded");
                pictured = true;
            }
        });
        const bool won = player.PlayToGoals(SilverSeconds(task));
        EXPECT_EQ(won, upgrades) << ScriptedPlayer::DescribeLevel();
        if (upgrades) {
            EXPECT_GT(shop->GetCurrentUpgrade(), shopLevel);
            EXPECT_EQ(LevelPlanner::SaleCrop(), Plant::kWheat);
            EXPECT_EQ(forSale, std::set<uint8_t>{Plant::kWheat});
            EXPECT_GT(wheat, 4);
        } else {
            EXPECT_EQ(shop->GetCurrentUpgrade(), shopLevel);
        }
        EXPECT_EQ(game.Quit(), 0);
    }
}

// On level 53 (sandwiches and cakes, every input bought) the money goes out on bought goods and dear
// orders before any comes back: the bakery's orders leave less than any next order costs while the
// buildings finish their work, and then nothing brings money in, with dough, nuts and bread in the
// storehouse. The player gets out by selling through the shelves what the storehouse holds beyond what the
// cheapest next order takes: no stretch of the level has every building idle and the shelves empty for
// long, the level never stalls, and it is won. Goods the player put on the shelves are seen there.
TEST(ScriptedPlayerMoney, AFieldStoppedForWantOfMoneySellsWhatItHolds)
{
    GameDriver game(MeasuredStage());
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 53));
    ScriptedPlayer player(game);
    Level* field = Level::GetSingletonPtr();
    ASSERT_NE(field, nullptr);
    auto* shop = PlayByClicks::Find<EntityShop>(*field);
    ASSERT_NE(shop, nullptr);
    // The field stands idle while no building has an order waiting or running and nothing is on the
    // shelves to be sold; the first seconds, before the first order, do not count.
    float idleSince = -1.0f;
    float longest = 0.0f;
    bool started = false;
    std::set<uint8_t> shelved;
    std::string worst;
    player.OnEachTurn([&] {
        const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
        if (!task)
            return;
        bool busy = false;
        for (const auto& [type, entity] : field->GetEntityManager()->GetEntities())
            if (auto* building = dynamic_cast<EntityBuilding*>(entity))
                busy = busy || building->GetCount() > 0 || building->GetRunsLeft() != EntityBuilding::kNoOrder;
        for (const auto& [goods, units] : shop->GetCells().CountGoods())
            if (units > 0) {
                busy = true;
                // The first of the chain's own goods put up for sale, on the picture.
                if ((goods == 'n' || goods == 's') && !shelved.count('n') && !shelved.count('s'))
                    game.Screenshot("level53_sold_off");
                shelved.insert(goods);
            }
        started = started || busy;
        if (busy || !started) {
            idleSince = -1.0f;
            return;
        }
        if (idleSince < 0.0f)
            idleSince = task->GetTime();
        if (task->GetTime() - idleSince > longest) {
            longest = task->GetTime() - idleSince;
            worst = ScriptedPlayer::DescribeLevel();
        }
    });
    const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    EXPECT_TRUE(player.PlayToGoals(SilverSeconds(task))) << ScriptedPlayer::DescribeLevel();
    EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
    EXPECT_LT(longest, 30.0f) << worst;
    // Dough (n) and nuts (s), made for the bread and the sandwiches, went on the shelves to be sold.
    EXPECT_TRUE(shelved.count('n') || shelved.count('s')) << ScriptedPlayer::DescribeLevel();
    uint32_t done = 0;
    for (uint16_t k = 0; k < task.GetGoalCount(); ++k)
        done += task.GetGoal(k)->target - task.GetGoal(k)->remaining;
    EXPECT_GE(done, 2u) << ScriptedPlayer::DescribeLevel();
    EXPECT_EQ(game.Quit(), 0);
}

// Level 49 asks for cakes and peanut butter with too little money to keep both chains busy: the money is
// paid out to the goal that still wants the most units, so both goals are under way well before the end
// (paid always in one order, the cakes waited till the last minutes and the level was lost). On levels 44
// and 58 the storehouse fills with inputs only and makes room: the inputs an order waiting at a chain's
// end starts with stay, where they were sold and that order waited for the chain to make them again (on
// level 44, its last cake).
TEST(ScriptedPlayerPacing, EveryGoalIsPaidForAndAFullStorehouseKeepsWhatAnOrderStartsWith)
{
    {
        SCOPED_TRACE("level 49");
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 49));
        ScriptedPlayer player(game);
        player.PlayToGoals(330.0f);
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        const std::string picture = game.Screenshot("level49_both_goals_under_way");
        ASSERT_GE(task.GetGoalCount(), 2u);
        for (uint16_t k = 0; k < task.GetGoalCount(); ++k) {
            EXPECT_LT(task.GetGoal(k)->remaining, task.GetGoal(k)->target)
                << "goal " << int(task.GetGoal(k)->type) << " not started; " << picture << '\n'
                << ScriptedPlayer::DescribeLevel();
        }
        EXPECT_EQ(game.Quit(), 0);
    }
    for (uint16_t level : {44, 58}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, level));
        ScriptedPlayer player(game);
        // Sold, they leave the last goal units unmade at silver time.
        EXPECT_TRUE(player.PlayToGoals(SilverSeconds(*LevelTaskInfo::GetSingletonPtr()))) << ScriptedPlayer::DescribeLevel();
        EXPECT_EQ(game.Quit(), 0);
    }
}

// Level 37 asks for 51 crops and three loaves from six gardens and one well: it is the customers, not the
// gardens, who hold it back. Its four shelf places fill in the first minute and the crops wait in the
// storehouse behind them, so its shelf boxes grow a row each and the shop a level once they are full,
// which lets more customers in at once; and with a pail kept ordered for each crop that wants one, no
// gardener turns back from the well for want of a pail. Each of the two makes the level's silver time:
// with either switched off the silver time runs out first.
TEST(ScriptedPlayerSales, FullShelvesGrowTheShopAndAWellOfManyGardensKeepsAPailForEachCrop)
{
    RulesBackOn restore;
    {
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 37));
        Level& field = *Level::GetSingletonPtr();
        auto* shop = PlayByClicks::Find<EntityShop>(field);
        auto* well = PlayByClicks::Find<EntityWaterWell>(field);
        ASSERT_TRUE(shop && well);
        const uint16_t boxes = uint16_t(shop->GetBoxLevel(false) + shop->GetBoxLevel(true));
        const uint16_t stage = shop->GetCurrentUpgrade();
        ScriptedPlayer player(game);
        bool fullBeforeGrowing = false, grown = false;
        uint32_t mostPails = 0;
        std::string picture;
        player.OnEachTurn([&] {
            const bool grows = shop->GetBoxLevel(false) + shop->GetBoxLevel(true) > boxes || shop->GetCurrentUpgrade() > stage;
            if (grows && !grown)
                picture = game.Screenshot("level37_shop_grown");
            if (!grows)
                fullBeforeGrowing = shop->GetCells().IsFull();
            grown = grown || grows;
            mostPails = std::max<uint32_t>(mostPails, well->GetCount());
        });
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        EXPECT_TRUE(player.PlayToGoals(SilverSeconds(task))) << ScriptedPlayer::DescribeLevel();
        EXPECT_TRUE(grown) << ScriptedPlayer::DescribeLevel();
        EXPECT_TRUE(fullBeforeGrowing) << "the shop grew before its shelves were full; " << picture;
        EXPECT_GT(shop->GetCurrentUpgrade(), stage) << "no more customers were let in at once";
        EXPECT_GT(mostPails, 1u) << "one pail at a time for six gardens";
        EXPECT_EQ(game.Quit(), 0);
    }
    for (bool* rule : {&ScriptedPlayer::sShopUpgrades, &ScriptedPlayer::sPailsAhead}) {
        SCOPED_TRACE(rule == &ScriptedPlayer::sShopUpgrades ? "shop not grown" : "one pail at a time");
        ScriptedPlayer::sShopUpgrades = ScriptedPlayer::sPailsAhead = true;
        *rule = false;
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 37));
        ScriptedPlayer player(game);
        EXPECT_FALSE(player.PlayToGoals(SilverSeconds(*LevelTaskInfo::GetSingletonPtr()))) << "won without the rule";
        EXPECT_EQ(game.Quit(), 0);
    }
}

// On a level whose buildings make its money, the money product goes to the shelves as a goal's goods do,
// beyond what the buildings that take it can start their next orders with. Level 45 asks for one bread (a
// bakery of dough) and 30,000 made with the dough: its first two dough came in at a minute and a half with
// 150 in hand, and kept for the bakery both stood in the storehouse while the purse could not pay its
// order. Sold, they pay the bread's order and the mixer's next: the bread is made half a minute sooner and
// the level is won within its silver time (393 of 430 s), where the money was all in at 497 s.
TEST(ScriptedPlayerMoney, TheMoneyProductBeyondTheGoodsGoalsIsSoldAtOnce)
{
    RulesBackOn restore;
    // Both plays without the silver time's own rule (no order that sells only after it, the chain's goods
    // left over sold): it sells in the last minutes what the rule measured here holds, and wins level 55.
    ScriptedPlayer::sSoldInTime = false;
    std::map<bool, float> bread, won;
    float firstSold = -1.0f;
    for (const bool sold : {true, false}) {
        SCOPED_TRACE(sold ? "level 45" : "level 45, the dough kept");
        ScriptedPlayer::sMoneySold = sold;
        // Kept, the bakery's order short of money would sell the dough beyond its own for it: off too. So is
        // the eggs' purchase for the mixer's next fetch alone, which leaves the kept dough the places the
        // eggs for its queued orders would fill, and so makes room for it another way.
        ScriptedPlayer::sMoneyEndFirst = sold;
        ScriptedPlayer::sNextFetchOnly = sold;
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 45));
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        const auto* shop = PlayByClicks::Find<EntityShop>(*field);
        ASSERT_NE(shop, nullptr);
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        bread[sold] = -1.0f;
        bool dough = true;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            if (bread[sold] < 0.0f && LevelPlanner::GoalLeft('h') == 0)
                bread[sold] = task.GetTime();
            dough = dough && (LevelPlanner::MoneyProduct() == uint8_t('n') || task.GetTime() < 10.0f ||
                              LevelPlanner::GoalLeft(LevelTaskInfo::kMoneyGoal) == 0);
            // The first dough put up for sale while the bread is still to make.
            if (sold && firstSold < 0.0f && LevelPlanner::GoalLeft('h') > 0)
                for (const auto& [goods, units] : shop->GetCells().CountGoods())
                    if (goods == 'n' && units > 0)
                        firstSold = task.GetTime();
        });
        const bool inTime = player.PlayToGoals(SilverSeconds(task));
        EXPECT_EQ(inTime, sold) << ScriptedPlayer::DescribeLevel();
        if (!inTime) {
            EXPECT_TRUE(player.PlayToGoals(1.5f * SilverSeconds(task))) << ScriptedPlayer::DescribeLevel();
        }
        won[sold] = task.GetTime();
        EXPECT_TRUE(dough) << "the money was not made with the dough";
        if (sold) {
            EXPECT_GE(firstSold, 0.0f) << "no dough went to the shelves while the bread was to make";
        }
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        EXPECT_EQ(game.Quit(), 0);
    }
    EXPECT_LT(bread[true] + 20.0f, bread[false]) << "sold: " << bread[true] << " s, kept: " << bread[false] << " s";
    EXPECT_LT(won[true] + 60.0f, won[false]) << "sold: " << won[true] << " s, kept: " << won[false] << " s";
    // The dough on the shelves, on the picture: played again to that moment, since a picture taken while
    // the level plays on moves its customers' steps.
    if (firstSold >= 0.0f) {
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 45));
        ScriptedPlayer player(game);
        EXPECT_FALSE(player.PlayToGoals(firstSold + 0.5f));
        game.Screenshot("level45_dough_sold");
        EXPECT_EQ(game.Quit(), 0);
    }
}

// On a level whose buildings make its money, the money product's order that its stored inputs wait on and
// the purse cannot pay is kept back from other spending, and the goods made before it are sold for it
// while the rest still moves. Level 33 asks for one bread and 20,000: its first dough came in at two
// minutes beside 890 in hand, and the bakery's order of 1,800 waited while the mill's orders and the
// storehouse's upgrade took what the flour brought; the bread was made only after the silver time and
// the purse never held more than 2,300. With the rule the flour beside the dough pays the bakery, the bread
// goal is met in a little over three minutes and twice the money comes in.
TEST(ScriptedPlayerMoney, TheMoneyProductsOrderIsPaidFirst)
{
    RulesBackOn restore;
    // Both plays without the silver time's own rule (no order that sells only after it, the chain's goods
    // left over sold): it sells in the last minutes what the rule measured here holds, and wins level 55.
    ScriptedPlayer::sSoldInTime = false;
    std::map<bool, float> bread, flourSold;
    std::map<bool, int32_t> leastLeft;
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "level 33" : "level 33, the bakery's order not kept back");
        ScriptedPlayer::sMoneyEndFirst = first;
        // Bread chosen at its stages' pace, as a purse that pays its whole chain twice would choose it.
        LevelPlanner::sPurseBoundChain = false;
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 33));
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        const auto* shop = PlayByClicks::Find<EntityShop>(*field);
        ASSERT_NE(shop, nullptr);
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        bread[first] = flourSold[first] = -1.0f;
        leastLeft[first] = LevelPlanner::GoalLeft(LevelTaskInfo::kMoneyGoal);
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            if (bread[first] < 0.0f && LevelPlanner::GoalLeft('h') == 0)
                bread[first] = task.GetTime();
            leastLeft[first] = std::min(leastLeft[first], LevelPlanner::GoalLeft(LevelTaskInfo::kMoneyGoal));
            // Flour on the shelves while a dough waits in the storehouse for the bread still to make.
            if (flourSold[first] < 0.0f && LevelPlanner::GoalLeft('h') > 0 && LevelPlanner::Stored('n') > 0)
                for (const auto& [goods, units] : shop->GetCells().CountGoods())
                    if (goods == 'b' && units > 0)
                        flourSold[first] = task.GetTime();
        });
        EXPECT_EQ(LevelPlanner::MoneyProduct(), uint8_t('h'));
        player.PlayToGoals(SilverSeconds(task));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        EXPECT_EQ(game.Quit(), 0);
    }
    const float never = 1e6f;
    auto at = [&](float t) { return t < 0.0f ? never : t; };
    EXPECT_LT(at(bread[true]), 210.0f) << "the bread goal met at " << bread[true] << " s";
    EXPECT_LT(at(bread[true]) + 60.0f, at(bread[false])) << "first: " << bread[true] << " s, not: " << bread[false] << " s";
    EXPECT_LT(at(flourSold[true]) + 40.0f, at(flourSold[false]))
        << "flour sold beside the dough at " << flourSold[true] << " s, without the rule at " << flourSold[false] << " s";
    // The most money held over the level: 20,000 less the least the goal had left.
    EXPECT_GT(leastLeft[false] - leastLeft[true], 3000) << "left: " << leastLeft[true] << " against " << leastLeft[false];
    // The flour on the shelves beside the waiting dough, on the picture.
    ScriptedPlayer::sMoneyEndFirst = true;
    if (flourSold[true] >= 0.0f) {
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 33));
        ScriptedPlayer player(game);
        EXPECT_FALSE(player.PlayToGoals(flourSold[true] + 0.5f));
        game.Screenshot("level33_flour_sold_for_the_bread");
        EXPECT_EQ(game.Quit(), 0);
    }
}

// A bakery's boy takes one unit of dough an order (its one input is named twice, and a fairy would take two):
// on level 35 the first dough comes while the small storehouse is full and the bakery's order waits for it,
// and it must stay there for the boy, not go to the shelves with the goods no one waits for. Sold, it left
// the order waiting for the mixer to make another, and the first loaf sold more than a minute later.
TEST(ScriptedPlayerStorehouse, AFullOneKeepsTheUnitABoysWaitingOrderStartsWith)
{
    GameDriver game(PlayByClicks::Headless());
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 35));
    Level* field = Level::GetSingletonPtr();
    ASSERT_NE(field, nullptr);
    EntityBuilding* bakery = BuildingsByProduct(*field)['h'];
    auto* shop = PlayByClicks::Find<EntityShop>(*field);
    ASSERT_TRUE(bakery && shop && bakery->GetPers());
    ASSERT_NE(bakery->GetPers()->GetType(), Pers::kFairy);
    const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    float soldAt = -1.0f;
    ScriptedPlayer player(game);
    player.OnEachTurn([&] {
        const auto shelved = shop->GetCells().CountGoods();
        const auto dough = shelved.find('n');
        if (soldAt < 0.0f && dough != shelved.end() && dough->second > 0 && bakery->GetCount() > 0 &&
            bakery->GetRunsLeft() == EntityBuilding::kNoOrder)
            soldAt = task.GetTime();
    });
    player.PlayToGoals(200.0f);
    EXPECT_LT(soldAt, 0.0f) << "dough on the shelves at " << soldAt << " s while the bakery's order waited";
    EXPECT_LT(LevelPlanner::GoalLeft('h'), 3) << "no loaf sold by 200 s\n" << ScriptedPlayer::DescribeLevel();
    EXPECT_EQ(game.Quit(), 0);
}

// Level 39's chains end at a bakery and a confectionery that the map shop lets rise no higher, and both
// wait on one dough mixer whose orders the purse pays one at a time. The bakery's boy walks from the top
// floor to the storehouse and back for every loaf: his first step costs a sixth of a loaf's order, and he is
// upgraded at once. So the level is won within its silver time; without it, it is not. The confectionery's
// fairy, whose step costs dearer, is not upgraded while the chains wait for money.
TEST(ScriptedPlayerChains, TheBoyOfAnEndThatCannotRiseIsUpgradedFirst)
{
    RulesBackOn restore;
    for (const bool rule : {true, false}) {
        SCOPED_TRACE(rule ? "the boy upgraded first" : "without the rule");
        ScriptedPlayer::sEndHelperFirst = rule;
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 39));
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        std::map<uint8_t, EntityBuilding*> makers = BuildingsByProduct(*field);
        EntityBuilding* bakery = makers['h'];
        EntityBuilding* sweets = makers['z'];
        ASSERT_TRUE(bakery && sweets && bakery->GetPers() && sweets->GetPers());
        const uint16_t bakeryLevel = bakery->GetCurrentUpgrade();
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        float boyAt = -1.0f, fairyAt = -1.0f;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            if (boyAt < 0.0f && bakery->GetPers()->GetUpgradeLevel() > 0)
                boyAt = task.GetTime();
            if (fairyAt < 0.0f && sweets->GetPers()->GetUpgradeLevel() > 0)
                fairyAt = task.GetTime();
        });
        const bool won = player.PlayToGoals(SilverSeconds(task));
        // Photographed after the play, which a picture would step on by a frame.
        const std::string picture = game.Screenshot(rule ? "level39_won_with_the_boy" : "level39_at_silver_without");
        EXPECT_EQ(bakery->GetCurrentUpgrade(), bakeryLevel);
        if (rule) {
            EXPECT_TRUE(won) << "at " << task.GetTime() << " s; " << picture << '\n' << ScriptedPlayer::DescribeLevel();
            EXPECT_GE(boyAt, 0.0f);
            EXPECT_LT(boyAt, 30.0f);
            EXPECT_LT(fairyAt, 0.0f) << "the fairy upgraded at " << fairyAt << " s";
        } else {
            EXPECT_FALSE(won) << "won at " << task.GetTime() << " s without the boy's upgrade first";
            EXPECT_TRUE(boyAt < 0.0f || boyAt > 60.0f) << "the boy upgraded at " << boyAt << " s";
        }
        EXPECT_EQ(game.Quit(), 0);
    }
}

// Level 35's dough mixer takes flour from the mill and cream bought in the window, and its small storehouse
// fills with wheat and cream in the first minute. The cream bought for the mixer's waiting order waits
// there whatever happens, so a full storehouse keeps the flour that starts the order beside it: sent to the
// shelves, it left the order waiting for the mill's next flour with the cream's money shut up, and the
// level ended a cake short. With the flour kept the level is won within its silver time.
TEST(ScriptedPlayerStorehouse, AFullOneKeepsTheFlourBesideTheBoughtCreamOfAWaitingOrder)
{
    RulesBackOn restore;
    for (const bool rule : {true, false}) {
        SCOPED_TRACE(rule ? "the flour kept" : "without the rule");
        ScriptedPlayer::sKeepStartedInputs = rule;
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 35));
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        EntityBuilding* mixer = BuildingsByProduct(*field)['n'];
        auto* shop = PlayByClicks::Find<EntityShop>(*field);
        ASSERT_TRUE(mixer && shop);
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        // The moment a flour comes on the shelves and none is left in the storehouse for the mixer's order
        // that waits there beside its cream.
        float shelvedAt = -1.0f;
        int32_t onShelves = 0;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            const auto shelved = shop->GetCells().CountGoods();
            const auto flour = shelved.find('b');
            const int32_t now = flour == shelved.end() ? 0 : int32_t(flour->second);
            if (shelvedAt < 0.0f && now > onShelves && LevelPlanner::Stored('b') == 0 && mixer->GetCount() > 0 &&
                mixer->GetRunsLeft() == EntityBuilding::kNoOrder && LevelPlanner::Stored('q') > 0)
                shelvedAt = task.GetTime();
            onShelves = now;
        });
        const bool won = player.PlayToGoals(SilverSeconds(task));
        // Photographed after the play, which a picture would step on by a frame.
        const std::string picture = game.Screenshot(rule ? "level35_won_flour_kept" : "level35_at_silver_without");
        if (rule) {
            EXPECT_LT(shelvedAt, 0.0f) << "flour on the shelves at " << shelvedAt << " s while the mixer's order "
                                       << "waited beside its cream; " << picture;
            EXPECT_TRUE(won) << "at " << task.GetTime() << " s\n" << ScriptedPlayer::DescribeLevel();
        } else {
            EXPECT_GE(shelvedAt, 0.0f) << "the flour stayed without the rule";
            EXPECT_FALSE(won) << "won at " << task.GetTime() << " s without the flour kept; " << picture;
        }
        EXPECT_EQ(game.Quit(), 0);
    }
}

// On level 20 (12,000 and six fries, from 1,000) a step of the packing house or the oil press makes every
// later order one unit longer for the same potato or sunflower: the packing house's first step (550) adds a
// sack worth 370 to each potato. Bought beside the water alone, as soon as the money pays it, the packing
// house rises within the first half minute and the level holds far more money at its silver time than when
// every step waits for the reserve of all the orders (then the packing house rises when the level is more
// than half over).
TEST(ScriptedPlayerMoney, ABuildingsStepIsBoughtAsSoonAsTheMoneyPaysIt)
{
    RulesBackOn restore;
    // The rule as measured on the rules' play of level 20, before its schedule took the level over.
    ScriptedPlayer::sLevelSchedules = false;
    // Level 20's plan leaves the packing house's steps, whose time this measures: played without it.
    ScriptedPlayer::sLevelPlans = false;
    std::map<bool, uint32_t> money;
    std::map<bool, float> risen;
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early ? "level 20" : "level 20, steps beside the reserve");
        ScriptedPlayer::sMoneyStepsEarly = early;
        // Measured as the player played when the rule came: gardens rising, a waiting fries order's inputs
        // shelved, the fries' order not kept back and the step taking the first coins. With the gardens and
        // those inputs kept the early steps still brought more, 5,700 at silver against 4,160; with the fries'
        // order kept back as well the step waits for that order (see below).
        ScriptedPlayer::sMoneyGardensStay = ScriptedPlayer::sMoneyKeepsGoalInputs = false;
        ScriptedPlayer::sEndBeforeSaleCrops = ScriptedPlayer::sEarlyStepsLeaveEnds = false;
        GameDriver game(PlayByClicks::Headless());
        EntityBuilding* packing = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartWithMaker(game, 20, 'e', packing));
        const uint16_t stage = packing->GetCurrentUpgrade();
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        risen[early] = -1.0f;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            if (risen[early] < 0.0f && packing->GetCurrentUpgrade() > stage)
                risen[early] = task.GetTime();
        });
        player.PlayToGoals(SilverSeconds(task));
        money[early] = task.GetMoney();
        // Photographed after the play, which a picture would step on by a frame.
        const std::string picture = game.Screenshot(early ? "level20_silver_steps_early" : "level20_silver_steps_late");
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        if (early) {
            EXPECT_GE(risen[early], 0.0f) << picture;
            EXPECT_LT(risen[early], 30.0f) << picture;
        }
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("money", std::to_string(money[true]) + " early, " + std::to_string(money[false]) + " late");
    RecordProperty("packing_risen", std::to_string(int(risen[true])) + " s early, " + std::to_string(int(risen[false])) + " s late");
    EXPECT_TRUE(risen[false] < 0.0f || risen[false] > 240.0f) << "without the rule the packing house rose at " << risen[false] << " s";
    EXPECT_LT(3 * money[false], 2 * money[true]) << "early: " << money[true] << ", late: " << money[false];
}

// Level 55 asks for two sandwiches and two breads beside 105,000: its mill, mixer and bakery make the
// money, while the roaster's peanuts and oil are bought for the sandwiches alone. Which buildings count
// as apart from the money chain: the roaster (it takes none of the chain's goods) and the sandwich bar (its
// sandwich brings less beyond its order than the bread and roasted peanuts it takes would sell for), not the
// stages of the chain; and level 45's bakery, whose bread adds to the dough that makes that level's money,
// is not held back either. Played to the silver time, the money chain's round kept back from the roaster
// and the sandwich bar starts the bakery sooner, keeps it busier and ends with far more money.
TEST(ScriptedPlayerMoney, AGoalsChainApartFromTheMoneyChainWaitsForItsRound)
{
    RulesBackOn restore;
    {
        GameDriver game(MeasuredStage());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 45));
        EXPECT_EQ(LevelPlanner::MoneyProduct(), uint8_t('n'));
        EXPECT_FALSE(ScriptedPlayer::ApartFromMoneyChain(46)) << "level 45's bakery";
        EXPECT_FALSE(ScriptedPlayer::ApartFromMoneyChain(58)) << "level 45's mixer";
        EXPECT_EQ(game.Quit(), 0);
    }
    std::map<bool, float> firstBake, busy;
    std::map<bool, uint32_t> money;
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "level 55" : "level 55, nothing kept back for the money chain");
        ScriptedPlayer::sMoneyChainFirst = first;
        // Off too: the bakery's whole order kept back while its dough waits, which beside nothing kept for
        // the chain holds the money for the bakery another way.
        ScriptedPlayer::sMoneyEndWhole = first;
        GameDriver game(MeasuredStage());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 55, {'h', 's', 'w'}, makers));
        const EntityBuilding& bakery = *makers.at('h');
        EXPECT_EQ(LevelPlanner::MoneyProduct(), uint8_t('h'));
        EXPECT_TRUE(ScriptedPlayer::ApartFromMoneyChain(38)) << "the roaster";
        EXPECT_TRUE(ScriptedPlayer::ApartFromMoneyChain(54)) << "the sandwich bar";
        for (const uint8_t stage : {26, 46, 58})
            EXPECT_FALSE(ScriptedPlayer::ApartFromMoneyChain(stage)) << "building " << int(stage);
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        firstBake[first] = -1.0f;
        busy[first] = 0.0f;
        float last = 0.0f;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            const bool working = bakery.GetCount() > 0 || bakery.GetRunsLeft() != EntityBuilding::kNoOrder;
            if (working && firstBake[first] < 0.0f)
                firstBake[first] = task.GetTime();
            if (bakery.GetRunsLeft() != EntityBuilding::kNoOrder)
                busy[first] += task.GetTime() - last;
            last = task.GetTime();
        });
        player.PlayToGoals(SilverSeconds(task));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[first] = task.GetMoney();
        EXPECT_EQ(game.Quit(), 0);
    }
    const float never = 1e6f;
    auto at = [&](float t) { return t < 0.0f ? never : t; };
    EXPECT_LT(at(firstBake[true]) + 20.0f, at(firstBake[false]))
        << "the bakery's first order at " << firstBake[true] << " s, without the rule at " << firstBake[false] << " s";
    EXPECT_GT(busy[true], busy[false] + 30.0f) << "the bakery ran " << busy[true] << " s against " << busy[false] << " s";
    EXPECT_GT(money[true], money[false] + 15000u) << "money at silver " << money[true] << " against " << money[false];
    // The bakery at work while the roaster's chain waits, on the picture.
    ScriptedPlayer::sMoneyChainFirst = true;
    GameDriver game(MeasuredStage());
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 55));
    ScriptedPlayer player(game);
    EXPECT_FALSE(player.PlayToGoals(at(firstBake[true]) + 12.0f));
    game.Screenshot("level55_the_bakery_first");
}

// Level 55's money is made by a mill, a mixer and a bakery on three floors, their helpers carrying every
// unit up and down the stairs to the storehouse: at their first legs near a third of each stage's time went
// in walking. A boy's steps cost a few hundred beside a bread's 2,900 order, so on a purse that pays the
// chain's round twice over they are bought within the first seconds (and the next ones as soon as the idle
// stages' orders are kept), and the level holds far more money at its silver time than with the steps left
// to the reserve of every order (bought past five minutes).
TEST(ScriptedPlayerMoney, TheMoneyChainsHelpersAreUpgradedEarly)
{
    RulesBackOn restore;
    // Both plays without the silver time's own rule (no order that sells only after it, the chain's goods
    // left over sold): it sells in the last minutes what the rule measured here holds, and wins level 55.
    ScriptedPlayer::sSoldInTime = false;
    std::map<bool, uint32_t> money;
    std::map<bool, float> fasterBaker;
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early ? "level 55" : "level 55, helpers beside the reserve");
        ScriptedPlayer::sMoneyChainHelpers = early;
        GameDriver game(MeasuredStage());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 55, {'h'}, makers));
        const EntityBuilding& bakery = *makers.at('h');
        ASSERT_NE(bakery.GetPers(), nullptr);
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        fasterBaker[early] = -1.0f;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            if (fasterBaker[early] < 0.0f && bakery.GetPers()->GetUpgradeLevel() > 0)
                fasterBaker[early] = task.GetTime();
        });
        player.PlayToGoals(SilverSeconds(task));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[early] = task.GetMoney();
        const std::string picture = game.Screenshot(early ? "level55_silver_helpers_early" : "level55_silver_helpers_late");
        if (early) {
            EXPECT_GE(fasterBaker[early], 0.0f) << picture;
            EXPECT_LT(fasterBaker[early], 30.0f) << "the baker's first step at " << fasterBaker[early] << " s; " << picture;
        }
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("money", std::to_string(money[true]) + " early, " + std::to_string(money[false]) + " late");
    EXPECT_TRUE(fasterBaker[false] < 0.0f || fasterBaker[false] > 120.0f) << "without the rule at " << fasterBaker[false] << " s";
    EXPECT_GT(money[true], money[false] + 15000u) << "early: " << money[true] << ", late: " << money[false];
}

// Level 42 asks for 40,000 from a purse of 4,500. Its mixer makes dough from the mill's flour and bought eggs,
// and its fries house fries from potatoes and oil that the storehouse window sells: a chain of bought goods
// apart from the dough's. The player runs it beside the dough from the first seconds, one order at a time,
// its inputs bought before the dough's eggs: the fries' money comes back within a minute, while the wheat
// still grows. With the dough alone the money at the silver time is far less.
TEST(ScriptedPlayerMoney, ASecondChainOfBoughtGoodsRunsBesideTheFirstOneOrderAtATime)
{
    RulesBackOn restore;
    // Both plays without the silver time's own rule (no order that sells only after it, the chain's goods
    // left over sold): it sells in the last minutes what the rule measured here holds, and wins level 55.
    ScriptedPlayer::sSoldInTime = false;
    // The money held at the silver time is compared: the late orders are given, else the level is won before it.
    ScriptedPlayer::sNoLateOrders = false;
    std::map<bool, uint32_t> money;
    float firstFries = -1.0f, friesShelved = -1.0f;
    int32_t mostOrders = 0;
    for (const bool second : {true, false}) {
        SCOPED_TRACE(second ? "level 42" : "level 42, the dough alone");
        LevelPlanner::sSecondChain = second;
        GameDriver game(MeasuredStage());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 42));
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        EntityBuilding* fries = BuildingsByProduct(*field)['k'];
        const auto* shop = PlayByClicks::Find<EntityShop>(*field);
        ASSERT_TRUE(fries && shop);
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        EXPECT_EQ(LevelPlanner::MoneyProduct(), uint8_t('n'));
        EXPECT_EQ(LevelPlanner::SecondMoneyProduct(), second ? uint8_t('k') : uint8_t(0));
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            if (!second)
                return;
            const int32_t orders = int32_t(fries->GetCount()) + (fries->GetRunsLeft() != EntityBuilding::kNoOrder ? 1 : 0);
            mostOrders = std::max(mostOrders, orders);
            if (firstFries < 0.0f && orders > 0)
                firstFries = task.GetTime();
            for (const auto& [goods, units] : shop->GetCells().CountGoods())
                if (goods == 'k' && units > 0 && friesShelved < 0.0f && LevelPlanner::Coming('n') > 0)
                    friesShelved = task.GetTime();
        });
        EXPECT_FALSE(player.PlayToGoals(SilverSeconds(task)));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[second] = task.GetMoney();
        EXPECT_EQ(game.Quit(), 0);
    }
    EXPECT_GE(firstFries, 0.0f);
    EXPECT_LT(firstFries, 10.0f) << "the first fries ordered at " << firstFries << " s";
    // One order made at a time: the next is given as the last run of the one before ends.
    EXPECT_LE(mostOrders, 2) << "fries orders on their way at once";
    EXPECT_GT(money[true], money[false] + 5000) << "with the fries: " << money[true] << ", without: " << money[false];
    // The fries on the shelves while dough is on its way, on the picture: played again to that moment.
    ASSERT_GE(friesShelved, 0.0f);
    GameDriver game(MeasuredStage());
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 42));
    ScriptedPlayer player(game);
    EXPECT_FALSE(player.PlayToGoals(friesShelved + 0.5f));
    EXPECT_FALSE(game.Screenshot("level42_fries_beside_the_dough").empty());
    EXPECT_EQ(game.Quit(), 0);
}

// Level 33 asks for 20,000 and a bread from a purse of 4,100. A bread costs 4,030 in orders and eggs down
// three stages, so the purse pays one at a time: the mill's flour, sold as it comes, makes the money there,
// and beside the mill's wheat every garden grows wheat for the shelves, with the well's large pail, a larger
// storehouse, the shop's first level and faster gardeners bought at once. Chosen by the stages' pace alone,
// bread makes the money and the gardens grow only the mill's wheat; with the flour but no wheat for sale,
// the money lies between.
TEST(ScriptedPlayerMoney, APurseThatPaysOneBreadAtATimeSellsFlourAndWheatGrownBesideTheMill)
{
    RulesBackOn restore;
    enum Play { kBoth, kNoCropsBeside, kStagesPace };
    std::map<Play, uint32_t> money;
    std::map<Play, int32_t> wheatShelved;
    std::map<Play, float> largePail;
    float shopRaised = -1.0f;
    for (const Play play : {kBoth, kNoCropsBeside, kStagesPace}) {
        SCOPED_TRACE(play == kBoth ? "level 33" : play == kNoCropsBeside ? "level 33, no wheat for sale" : "level 33, bread");
        LevelPlanner::sPurseBoundChain = play != kStagesPace;
        LevelPlanner::sCropsBesideChain = play != kNoCropsBeside;
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 33));
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        const auto* shop = PlayByClicks::Find<EntityShop>(*field);
        const auto* well = PlayByClicks::Find<EntityWaterWell>(*field);
        ASSERT_TRUE(shop && well);
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        ScriptedPlayer player(game);
        int32_t lastOnShelves = 0;
        largePail[play] = 1e6f;
        player.OnEachTurn([&] {
            if (largePail[play] > task.GetTime() && well->GetCurrentUpgrade() >= 2)
                largePail[play] = task.GetTime();
            if (play == kBoth && shopRaised < 0.0f && shop->GetCurrentUpgrade() >= 1)
                shopRaised = task.GetTime();
            // Wheat put on the shelves, counted as the units there rise.
            const auto counts = shop->GetCells().CountGoods();
            const auto found = counts.find(uint8_t('X'));
            const int32_t units = found == counts.end() ? 0 : found->second;
            wheatShelved[play] += std::max(0, units - lastOnShelves);
            lastOnShelves = units;
        });
        player.PlayToGoals(0.5f);
        EXPECT_EQ(LevelPlanner::MoneyProduct(), uint8_t(play == kStagesPace ? 'h' : 'b'));
        player.PlayToGoals(SilverSeconds(task));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[play] = task.GetMoney();
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("money", std::to_string(money[kBoth]) + " flour and wheat, " + std::to_string(money[kNoCropsBeside]) +
                                " flour, " + std::to_string(money[kStagesPace]) + " bread");
    EXPECT_LT(largePail[kBoth], 60.0f) << "the well's large pail at " << largePail[kBoth] << " s";
    EXPECT_GT(largePail[kNoCropsBeside], largePail[kBoth] + 60.0f) << "without wheat for sale at " << largePail[kNoCropsBeside] << " s";
    EXPECT_GE(shopRaised, 0.0f);
    EXPECT_LT(shopRaised, 30.0f) << "the shop's first level at " << shopRaised << " s";
    EXPECT_GT(wheatShelved[kBoth], 2 * wheatShelved[kNoCropsBeside] + 10) << "wheat shelved";
    EXPECT_GT(money[kBoth], money[kNoCropsBeside] + 2500) << "flour and wheat: " << money[kBoth] << ", flour: " << money[kNoCropsBeside];
    EXPECT_GT(money[kNoCropsBeside], money[kStagesPace] + 1000) << "flour: " << money[kNoCropsBeside] << ", bread: " << money[kStagesPace];
}

// Level 33's three gardens grow wheat for its shelves beside the mill that makes its money, into a
// storehouse of few places. Counted against those places, with the orders queued at one garden whose
// gardener was away, the crops for sale were not ordered while the other gardens' beds stood empty: a
// third of the bed time. A bed neither sown nor ordered for is given wheat whatever the storehouse's room
// (it goes on to the shelves) once the well fills its largest pail: the beds stand empty for less time,
// more wheat is sold and more money is in hand at the silver time.
TEST(ScriptedPlayerMoney, AnEmptyBedIsSownForTheShelvesWhateverTheStorehousesRoom)
{
    RulesBackOn restore;
    std::map<bool, uint32_t> money;
    std::map<bool, float> emptyBeds;
    for (const bool sown : {true, false}) {
        SCOPED_TRACE(sown ? "level 33" : "level 33, crops for sale held by the storehouse's room");
        LevelPlanner::sFreeBedsSown = sown;
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 33));
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        float last = task.GetTime();
        emptyBeds[sown] = 0.0f;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            // Bed seconds with nothing sown in them.
            for (const auto& [type, entity] : field->GetEntityManager()->GetEntities())
                if (auto* garden = dynamic_cast<EntityGarden*>(entity); garden && !garden->IsForSale())
                    for (uint32_t bed = 0; bed < EntityGarden::kBeds; ++bed)
                        if (!garden->GetBed(bed) || garden->GetBed(bed)->GetType() == 0)
                            emptyBeds[sown] += task.GetTime() - last;
            last = task.GetTime();
        });
        player.PlayToGoals(SilverSeconds(task));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[sown] = task.GetMoney();
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("money", std::to_string(money[true]) + " sown, " + std::to_string(money[false]) + " held by room");
    EXPECT_LT(emptyBeds[true] + 150.0f, emptyBeds[false]) << "empty bed seconds " << emptyBeds[true] << " against " << emptyBeds[false];
    EXPECT_GT(money[true], money[false] + 1000u) << "sown: " << money[true] << ", held by room: " << money[false];
}

// Level 33's shelves hold three units, its gardens' wheat comes to them every few seconds and the mill's
// flour, which makes its money, sells for several times a wheat. Taken in the storehouse's row order, each
// shelf place freed went to the wheat in the row above the flour, and the last flour waited in the
// storehouse until the silver time had passed. The dearest goods first, the flour waits less, and the goals
// close within the silver time, where with the rows' order they close after it.
TEST(ScriptedPlayerMoney, BesideCropsForSaleTheDearestGoodsAreShelvedFirst)
{
    RulesBackOn restore;
    std::map<bool, float> closed, flourWaits;
    float silver = 0.0f;
    for (const bool dearest : {true, false}) {
        SCOPED_TRACE(dearest ? "level 33" : "level 33, shelved in the rows' order");
        ScriptedPlayer::sDearestShelvedFirst = dearest;
        GameDriver game(PlayByClicks::Headless());
        EntityBuilding* mill = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartWithMaker(game, 33, 'b', mill));
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        silver = SilverSeconds(task);
        float last = task.GetTime();
        flourWaits[dearest] = 0.0f;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            // Flour unit-seconds in the storehouse.
            flourWaits[dearest] += float(LevelPlanner::Stored('b')) * (task.GetTime() - last);
            last = task.GetTime();
        });
        // Played a little past the silver time, to see when the goals close either way.
        ASSERT_TRUE(player.PlayToGoals(silver + 30.0f)) << ScriptedPlayer::DescribeLevel();
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        closed[dearest] = task.GetTime();
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("goals_closed", std::to_string(closed[true]) + " s dearest first, " + std::to_string(closed[false]) + " s in row order");
    EXPECT_LE(closed[true], silver) << "dearest first, the goals closed at " << closed[true] << " s";
    EXPECT_GT(closed[false], silver) << "in the rows' order, the goals closed at " << closed[false] << " s";
    EXPECT_LT(flourWaits[true], flourWaits[false]) << "flour waited " << flourWaits[true] << " unit-seconds against " << flourWaits[false];
}

// Level 22 makes fries from packed potatoes and oil, and sells both crops in its window. Its runs are slow
// beside the crops' growth and its storehouse holds three units: the crops grown as far as the whole
// shortfall filled it, the press's boy stood at its door with his oil, and the crops went to the shelves
// to make room and were grown again. Grown a unit ahead of the orders that take them, and never bought at
// six times their seed out of the first purse (its first sunflower took 240 of the 1,000), the goals are
// met over a minute sooner and the oil waits at the door for half as long.
TEST(ScriptedPlayerChains, CropsTheWindowSellsAreGrownAsTheSlowRunsTakeThem)
{
    RulesBackOn restore;
    // Played by the rules this measures: level 22's plan grows its crops as its own orders take them.
    ScriptedPlayer::sFedEnds = false;
    std::map<bool, float> done, oilOut;
    std::map<bool, uint32_t> moneyAtFive;
    for (const bool paced : {true, false}) {
        SCOPED_TRACE(paced ? "level 22" : "level 22, crops grown to the shortfall and bought");
        ScriptedPlayer::sCropsGrownNotBought = LevelPlanner::sCropsPaced = paced;
        GameDriver game(PlayByClicks::Headless());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 22, {'k', '_', 'e'}, makers));
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        ScriptedPlayer player(game);
        moneyAtFive[paced] = 0;
        player.OnEachTurn([&] {
            if (moneyAtFive[paced] == 0 && task.GetTime() >= 5.0f)
                moneyAtFive[paced] = task.GetMoney();
        });
        EXPECT_TRUE(player.PlayToGoals(700.0f)) << player.WhyNotWon();
        done[paced] = task.GetTime();
        oilOut[paced] = player.GetStageTimes().at(makers.at('_')->GetType()).delivering;
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("seconds", std::to_string(int(done[true])) + " paced, " + std::to_string(int(done[false])) + " not");
    EXPECT_LT(done[true] + 60.0f, done[false]) << "paced at " << done[true] << " s, not at " << done[false] << " s";
    EXPECT_LT(oilOut[true] + 40.0f, oilOut[false]) << "the oil carried out for " << oilOut[true] << " s, not paced " << oilOut[false] << " s";
    EXPECT_GE(moneyAtFive[true], moneyAtFive[false] + 240u) << moneyAtFive[true] << " at 5 s, not paced " << moneyAtFive[false];
}

// Level 55's bakery makes the money at about a bread every twelve seconds, the mixer and the mill ahead of
// it, and the last minute's bread sells only if a customer pays for it before the silver time. Near that
// time the player orders no bread (nor dough, nor flour) that cannot be sold by then, and puts the dough and
// flour that no such order can take any more on the shelves: won within the silver time. Without the rule,
// the orders placed in the last minute still bake at the silver time, dough and flour wait unsold in the
// storehouse, and the level ends a bread short.
TEST(ScriptedPlayerMoney, NearTheSilverTimeTheMoneyChainOrdersOnlyWhatSellsInTime)
{
    RulesBackOn restore;
    std::map<bool, bool> won, unfinished, leftoversShelved;
    std::map<bool, uint32_t> money;
    for (const bool inTime : {true, false}) {
        SCOPED_TRACE(inTime ? "level 55" : "level 55, every order placed to the end");
        ScriptedPlayer::sSoldInTime = inTime;
        GameDriver game(MeasuredStage());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 55, {'h', 'n', 'b'}, makers));
        const EntityBuilding& bakery = *makers.at('h');
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        const float silver = SilverSeconds(task);
        auto* shop = PlayByClicks::Find<EntityShop>(*Level::GetSingletonPtr());
        ASSERT_NE(shop, nullptr);
        leftoversShelved[inTime] = false;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            const auto shelved = shop->GetCells().CountGoods();
            if (task.GetTime() > silver - 90.0f && (shelved.count('n') || shelved.count('b')))
                leftoversShelved[inTime] = true;
        });
        won[inTime] = player.PlayToGoals(silver);
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[inTime] = task.GetMoney();
        unfinished[inTime] = bakery.GetCount() > 0 || bakery.GetRunsLeft() != EntityBuilding::kNoOrder;
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("money", std::to_string(money[true]) + " in time, " + std::to_string(money[false]) + " to the end");
    EXPECT_TRUE(won[true]) << "money " << money[true];
    EXPECT_FALSE(won[false]) << "money " << money[false];
    EXPECT_GT(money[true], money[false]);
    EXPECT_TRUE(unfinished[false]) << "without the rule no bread was still baking at the silver time";
    EXPECT_TRUE(leftoversShelved[true]) << "no dough or flour went to the shelves in the last minute and a half";
    EXPECT_FALSE(leftoversShelved[false]);
}

// Level 20 asks for 12,000 and six fries from a purse of 1,000; its gardens stand at their second and third
// levels. A garden's next level only holds one order more in its queue, which the player fills again at
// every look, so on a level that asks for money none is bought: played to the silver time, the gardens
// keep their levels and more money is in hand than when they rise (500 a step).
// On level 45 the gardeners' own steps, which make them walk faster, are still bought.
TEST(ScriptedPlayerMoney, AGardenKeepsItsLevelWhileItsGardenerRises)
{
    RulesBackOn restore;
    // The rule as measured on the rules' play of level 20, before its schedule took the level over.
    ScriptedPlayer::sLevelSchedules = false;
    std::map<bool, uint32_t> money;
    std::map<bool, int32_t> gardenSteps;
    for (const bool stay : {true, false}) {
        SCOPED_TRACE(stay ? "level 20" : "level 20, gardens upgraded");
        ScriptedPlayer::sMoneyGardensStay = stay;
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 20));
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        auto levels = [] {
            int32_t sum = 0;
            for (const auto& [type, entity] : Level::GetSingletonPtr()->GetEntityManager()->GetEntities())
                if (auto* garden = dynamic_cast<EntityGarden*>(entity))
                    sum += garden->GetCurrentUpgrade();
            return sum;
        };
        const int32_t start = levels();
        ScriptedPlayer player(game);
        player.PlayToGoals(SilverSeconds(task));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[stay] = task.GetMoney();
        gardenSteps[stay] = levels() - start;
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("money", std::to_string(money[true]) + " gardens kept, " + std::to_string(money[false]) + " upgraded");
    EXPECT_EQ(gardenSteps[true], 0);
    EXPECT_GT(gardenSteps[false], 0);
    EXPECT_GT(money[true], money[false] + 1000u) << "kept: " << money[true] << ", upgraded: " << money[false];

    GameDriver game(PlayByClicks::Headless());
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 45));
    const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    bool gardenerRose = false;
    ScriptedPlayer player(game);
    player.OnEachTurn([&] {
        for (const auto& [type, entity] : Level::GetSingletonPtr()->GetEntityManager()->GetEntities())
            if (auto* garden = dynamic_cast<EntityGarden*>(entity); garden && garden->GetPers())
                gardenerRose = gardenerRose || garden->GetPers()->GetUpgradeLevel() > 0;
    });
    EXPECT_TRUE(player.PlayToGoals(SilverSeconds(task)));
    EXPECT_TRUE(gardenerRose);
    EXPECT_EQ(game.Quit(), 0);
}

// Level 20's plan leaves its packing house at its first level: its steps, 550 and 980, make more sacks an
// order than the six fries take and come when the purse pays them, late in the level, out of the money the
// fries' orders want. Played to the silver time with the plan, the packing house stands at its level, no
// fewer fries are sold and more money is in hand than with its steps bought.
TEST(ScriptedPlayerMoney, APlanLeavesAStepItsLevelDoesNotPayBack)
{
    RulesBackOn restore;
    // The rule as measured on the rules' play of level 20, before its schedule took the level over.
    ScriptedPlayer::sLevelSchedules = false;
    std::map<bool, uint32_t> money;
    std::map<bool, int32_t> sold;
    std::map<bool, uint16_t> steps;
    for (const bool plan : {true, false}) {
        SCOPED_TRACE(plan ? "level 20" : "level 20, no plan");
        ScriptedPlayer::sLevelPlans = plan;
        GameDriver game(PlayByClicks::Headless());
        EntityBuilding* packing = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartWithMaker(game, 20, 'e', packing));
        const int32_t goal = LevelPlanner::GoalLeft('k');
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        ScriptedPlayer player(game);
        player.PlayToGoals(SilverSeconds(task));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[plan] = task.GetMoney();
        sold[plan] = goal - LevelPlanner::GoalLeft('k');
        steps[plan] = packing->GetCurrentUpgrade();
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("money", std::to_string(money[true]) + " planned, " + std::to_string(money[false]) + " without");
    EXPECT_EQ(steps[true], 0);
    EXPECT_GT(steps[false], 0);
    EXPECT_GE(sold[true], sold[false]) << "planned: " << sold[true] << ", without: " << sold[false];
    EXPECT_GT(money[true], money[false] + 1000u) << "planned: " << money[true] << ", without: " << money[false];
}

// Level 21's schedule: the garden beside the storehouse and the well grows the potatoes and sunflowers the
// chain waits for and, in the first two minutes, sunflowers for the shelves, the only money that comes back
// within the minute while the first oils go to the fries; the press rises twice, then the ketchup house
// once. Played by it the goals close within the silver time, the first fries sell sooner and the press
// stands at its last level by five and a half minutes (by the rules, at seven and a half); played by the
// rules the level is still open at its silver time.
TEST(ScriptedPlayerChains, ALevelsScheduleWinsItWhereTheRulesDoNot)
{
    constexpr float kSaleMinutes = 120.0f;
    constexpr float kPressRisen = 330.0f;
    RulesBackOn restore;
    std::map<bool, bool> won;
    std::map<bool, float> firstFries;
    std::map<bool, int32_t> sunflowers;
    std::map<bool, uint16_t> pressLevel;
    for (const bool scheduled : {true, false}) {
        SCOPED_TRACE(scheduled ? "level 21, its schedule" : "level 21, the rules");
        ScriptedPlayer::sLevelSchedules = scheduled;
        GameDriver game(MeasuredStage());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 21, {'k', '_'}, makers));
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        auto* shop = PlayByClicks::Find<EntityShop>(*Level::GetSingletonPtr());
        ASSERT_NE(shop, nullptr);
        const int32_t fries = LevelPlanner::GoalLeft('k');
        firstFries[scheduled] = -1.0f;
        sunflowers[scheduled] = 0;
        int32_t shelved = 0;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            // Sunflower units put on the shelves in the first two minutes, each counted as it comes.
            int32_t now = 0;
            for (uint32_t n = 0; n < shop->GetCells().GetCount(); ++n)
                now += shop->GetCells().GetCell(n).code == Plant::kSunflower ? 1 : 0;
            if (task.GetTime() < kSaleMinutes)
                sunflowers[scheduled] += std::max(0, now - shelved);
            shelved = now;
            if (firstFries[scheduled] < 0.0f && LevelPlanner::GoalLeft('k') < fries)
                firstFries[scheduled] = task.GetTime();
            if (task.GetTime() < kPressRisen)
                pressLevel[scheduled] = makers.at('_')->GetCurrentUpgrade();
        });
        won[scheduled] = player.PlayToGoals(SilverSeconds(task)) && task.GetTime() <= SilverSeconds(task);
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        if (scheduled)
            RecordProperty("seconds", std::to_string(int(task.GetTime())));
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("first fries sold", std::to_string(int(firstFries[true])) + " s scheduled, " + std::to_string(int(firstFries[false])) + " s by the rules");
    EXPECT_TRUE(won[true]);
    EXPECT_FALSE(won[false]);
    EXPECT_GT(firstFries[true], 0.0f);
    EXPECT_LT(firstFries[true] + 15.0f, firstFries[false]) << firstFries[true] << " s scheduled, " << firstFries[false] << " s by the rules";
    EXPECT_GE(sunflowers[true], 3) << sunflowers[false] << " by the rules";
    EXPECT_GT(sunflowers[true], sunflowers[false]);
    EXPECT_EQ(pressLevel[true], 2);
    EXPECT_LT(pressLevel[false], 2);
}

// Level 20's fries house takes a potato sack and oil, made from the gardens' potatoes and sunflowers, into a
// storehouse of three places that the crops grown to sell fill as well. On a level that asks for money a full
// storehouse gives its goods to the shelves, where they sell at once; but the sack and the oil that the fries
// house's paid order waits for, sold so, leave that order waiting for a new pair. Kept, the fries come and
// sell: the order waits half as long, more fries are sold and more money is in hand at the silver time than
// with the pair shelved.
TEST(ScriptedPlayerMoney, AFullStorehouseKeepsTheInputsOfAGoalsWaitingOrder)
{
    RulesBackOn restore;
    // The rule as measured on the rules' play of level 20, before its schedule took the level over.
    ScriptedPlayer::sLevelSchedules = false;
    // Played as measured, with the packing house's steps, which level 20's plan leaves (with the plan
    // both sides sell five fries).
    ScriptedPlayer::sLevelPlans = false;
    std::map<bool, uint32_t> money;
    std::map<bool, int32_t> sold;
    std::map<bool, float> waiting;
    // Played as measured, with the feeders' queues free: held to one order, the sack and oil come too late
    // for the pair kept to matter.
    ScriptedPlayer::sFeederOneOrder = false;
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "level 20" : "level 20, inputs shelved");
        ScriptedPlayer::sMoneyKeepsGoalInputs = kept;
        GameDriver game(PlayByClicks::Headless());
        EntityBuilding* fries = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartWithMaker(game, 20, 'k', fries));
        const int32_t goal = LevelPlanner::GoalLeft('k');
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        ScriptedPlayer player(game);
        player.PlayToGoals(SilverSeconds(task));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[kept] = task.GetMoney();
        sold[kept] = goal - LevelPlanner::GoalLeft('k');
        waiting[kept] = player.GetStageTimes().at(fries->GetType()).waiting;
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("fries_sold", std::to_string(sold[true]) + " kept, " + std::to_string(sold[false]) + " shelved");
    EXPECT_LT(waiting[true] + 45.0f, waiting[false]) << "the order waited " << waiting[true] << " s against " << waiting[false] << " s";
    EXPECT_GT(sold[true], sold[false]) << "kept: " << sold[true] << ", shelved: " << sold[false];
    EXPECT_GT(money[true], money[false] + 500u) << "kept: " << money[true] << ", shelved: " << money[false];
}

// Level 20's storehouse has three places, and its gardens, between the packing house's and the press's
// crops, grow wheat for the shelves; the places are kept for the buildings' products, every bed's crop
// counted against them. Near the end the packing house's order waited for a potato that no garden was
// given, the storehouse empty and the gardens idle. Sown as soon as the storehouse stands empty, that crop
// brings the sack sooner: the packing house's orders wait less, and more money is in hand at the silver
// time than with the potato held back, not one fries fewer sold.
TEST(ScriptedPlayerMoney, AWaitingOrdersCropIsSownInAnEmptyStorehouse)
{
    RulesBackOn restore;
    // The rule as measured on the rules' play of level 20, before its schedule took the level over.
    ScriptedPlayer::sLevelSchedules = false;
    std::map<bool, uint32_t> money;
    std::map<bool, int32_t> sold;
    std::map<bool, float> closed;
    for (const bool sown : {true, false}) {
        SCOPED_TRACE(sown ? "level 20" : "level 20, the potato held back");
        ScriptedPlayer::sCropForWaitingOrder = sown;
        GameDriver game(PlayByClicks::Headless());
        EntityBuilding* packing = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartWithMaker(game, 20, 'e', packing));
        const int32_t goal = LevelPlanner::GoalLeft('k');
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        const float silver = SilverSeconds(task);
        ScriptedPlayer player(game);
        // Played on past the silver time, the level being won only later: the money and fries at the silver
        // time, and when the goals close.
        player.OnEachTurn([&] {
            if (task.GetTime() <= silver)
                money[sown] = task.GetMoney(), sold[sown] = goal - LevelPlanner::GoalLeft('k');
        });
        player.PlayToGoals(silver + 300.0f);
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        EXPECT_TRUE(task.IsAllDone());
        closed[sown] = task.GetTime();
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("money", std::to_string(money[true]) + " sown, " + std::to_string(money[false]) + " held back");
    EXPECT_GE(sold[true], sold[false]) << "sown: " << sold[true] << ", held back: " << sold[false];
    EXPECT_GT(money[true], money[false] + 300u) << "sown: " << money[true] << ", held back: " << money[false];
    EXPECT_LT(closed[true] + 10.0f, closed[false]) << "the goals closed at " << closed[true] << " s against " << closed[false] << " s";
}

// Level 20's crops pay its money, and its fries (six for the goal, 570 an order) are made from the packing
// house's sacks and the oil press's oil. Its purse of 1,000 went on the packing house's step at 10 s and on
// wheat grown to sell, and the fries house's first order waited for its price until the level was half
// over. The fries' order is kept back from the crops grown to sell and the feeders' orders while its inputs
// come, and the packing house's early step leaves it: the first fries order comes minutes sooner, more fries
// are sold and more money is in hand at the silver time than with either rule off.
TEST(ScriptedPlayerMoney, AGoalsChainEndIsPaidBeforeSaleCropsAndEarlySteps)
{
    RulesBackOn restore;
    // The rule as measured on the rules' play of level 20, before its schedule took the level over.
    ScriptedPlayer::sLevelSchedules = false;
    // Level 20's plan leaves the packing house's steps, which the early steps' rule measured here gives
    // way to: played without it.
    ScriptedPlayer::sLevelPlans = false;
    // Played as measured, the potato of a waiting order held back in an empty storehouse: sown, it moves
    // the late orders of all three plays, and the money with the step first came 45 above both rules'.
    ScriptedPlayer::sCropForWaitingOrder = false;
    enum Play { kBoth, kNoEndReserve, kNoStepsLeave };
    std::map<Play, uint32_t> money;
    std::map<Play, int32_t> sold;
    std::map<Play, float> firstFries, packingStep;
    for (const Play play : {kBoth, kNoEndReserve, kNoStepsLeave}) {
        SCOPED_TRACE(play == kBoth ? "level 20" : play == kNoEndReserve ? "level 20, no end reserve" : "level 20, steps beside the water");
        ScriptedPlayer::sEndBeforeSaleCrops = play != kNoEndReserve;
        ScriptedPlayer::sEarlyStepsLeaveEnds = play != kNoStepsLeave;
        GameDriver game(PlayByClicks::Headless());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 20, {'k', 'e'}, makers));
        const EntityBuilding& fries = *makers.at('k');
        const EntityBuilding& packing = *makers.at('e');
        const uint16_t stage = packing.GetCurrentUpgrade();
        const int32_t goal = LevelPlanner::GoalLeft('k');
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        firstFries[play] = packingStep[play] = -1.0f;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            if (firstFries[play] < 0.0f && (fries.GetCount() > 0 || fries.GetRunsLeft() != EntityBuilding::kNoOrder))
                firstFries[play] = task.GetTime();
            if (packingStep[play] < 0.0f && packing.GetCurrentUpgrade() > stage)
                packingStep[play] = task.GetTime();
        });
        player.PlayToGoals(SilverSeconds(task));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[play] = task.GetMoney();
        sold[play] = goal - LevelPlanner::GoalLeft('k');
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("first_fries", std::to_string(int(firstFries[kBoth])) + " s, " + std::to_string(int(firstFries[kNoEndReserve])) +
                                      " s without the reserve, " + std::to_string(int(firstFries[kNoStepsLeave])) + " s steps first");
    ASSERT_GE(firstFries[kBoth], 0.0f);
    EXPECT_LT(firstFries[kBoth] + 45.0f, firstFries[kNoEndReserve]) << "without the reserve at " << firstFries[kNoEndReserve] << " s";
    EXPECT_LT(firstFries[kBoth] + 15.0f, firstFries[kNoStepsLeave]) << "with the step first at " << firstFries[kNoStepsLeave] << " s";
    EXPECT_LT(packingStep[kNoStepsLeave], 30.0f);
    EXPECT_GT(packingStep[kBoth], firstFries[kBoth]);
    EXPECT_GT(sold[kBoth], std::max(sold[kNoEndReserve], sold[kNoStepsLeave]));
    EXPECT_GT(money[kBoth], money[kNoEndReserve] + 500u) << "with the reserve " << money[kBoth] << ", without " << money[kNoEndReserve];
    EXPECT_GT(money[kBoth], money[kNoStepsLeave]) << "steps leaving the fries " << money[kBoth] << ", first " << money[kNoStepsLeave];
}

// Level 21 makes oil, ketchup and fries through a storehouse of three places and two shelf places, from a
// purse of 1,000 that just pays one order at each of its four buildings. Crops queued at the gardens ahead
// of the orders fill the storehouse and go to the shelves, where customers buy them in place of goal
// goods; grown for the orders waiting, they leave the money and the places to the chains, and the level
// ends its silver time nearer its goals, with fewer customers sent home with a crop.
TEST(ScriptedPlayerCrops, OnASmallStorehouseAndPurseAreGrownForTheOrdersWaiting)
{
    RulesBackOn restore;
    // The rule as measured on the rules' play of level 21, before its schedule took the level over.
    ScriptedPlayer::sLevelSchedules = false;
    std::map<bool, int64_t> left;
    std::map<bool, int32_t> cropCustomers;
    for (const bool paced : {true, false}) {
        SCOPED_TRACE(paced ? "level 21" : "level 21, crops for every unit short");
        ScriptedPlayer::sCropsForOrders = paced;
        GameDriver game(MeasuredStage());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 21));
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        // Every customer let in with a crop in his dream: the same customers come again and again.
        std::map<const Pers*, bool> active;
        cropCustomers[paced] = 0;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            for (const auto& pers : field->GetPersManager()->GetCharacters())
                if (dynamic_cast<const PersRunBuyer*>(pers.get())) {
                    if (pers->IsActive() && !active[pers.get()] && Plant::IsCrop(uint8_t(pers->GetFrameIndexDream())))
                        ++cropCustomers[paced];
                    active[pers.get()] = pers->IsActive();
                }
        });
        player.PlayToGoals(SilverSeconds(task));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        left[paced] = 0;
        for (uint16_t k = 0; k < task.GetGoalCount(); ++k)
            left[paced] += task.GetGoal(k)->remaining;
        game.Screenshot(paced ? "level21_silver_crops_for_orders" : "level21_silver_crops_ahead");
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("units left", std::to_string(left[true]) + " paced, " + std::to_string(left[false]) + " ahead");
    EXPECT_LT(cropCustomers[true] + 5, cropCustomers[false]) << cropCustomers[true] << " paced, " << cropCustomers[false] << " ahead";
    EXPECT_LE(left[true], 2);
    EXPECT_GE(left[false], left[true] + 3);
}

// On level 21 every crop is grown for an order waiting, and a building's next step makes one run more from
// the same crop, fetch and storehouse place. Held back for the reserve of every order, the steps wait until
// the fries' sales have paid for a whole round besides; bought beside the water and the chain ends' orders,
// they come as the money does. Over eight fixed seeds the level ends its silver time nearer its goals.
TEST(ScriptedPlayerSteps, OnASmallStorehouseAndPurseAreBoughtEarly)
{
    RulesBackOn restore;
    // The rule as measured on the rules' play of level 21, before its schedule took the level over.
    ScriptedPlayer::sLevelSchedules = false;
    std::map<bool, int64_t> left;
    for (const bool early : {true, false}) {
        ScriptedPlayer::sSmallChainsStepsEarly = early;
        left[early] = 0;
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE((early ? "steps early, seed " : "steps beside the reserve, seed ") + std::to_string(seed));
            GameDriver::Options options = MeasuredStage();
            options.seed = seed;
            GameDriver game(options);
            ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 21));
            const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
            ScriptedPlayer player(game);
            player.PlayToGoals(SilverSeconds(task));
            EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
            for (uint16_t k = 0; k < task.GetGoalCount(); ++k)
                left[early] += task.GetGoal(k)->remaining;
            EXPECT_EQ(game.Quit(), 0);
        }
    }
    RecordProperty("units left", std::to_string(left[true]) + " early, " + std::to_string(left[false]) + " beside the reserve");
    EXPECT_LT(left[true] + 2, left[false]) << left[true] << " early, " << left[false] << " beside the reserve";
}

// Level 21's fries take a packed potato and a unit of oil, and a goal asks for eight units of oil sold
// besides. While the fairy's next order waits for the money of the goods on the shelves, the oil for it
// went to the shelves too, and her order, once paid, waited for the press's next unit. Kept for the order
// the sales will pay, over eight fixed seeds the fairy stands idle or waiting for less and the level ends
// its silver time nearer its goals.
TEST(ScriptedPlayerChains, AnEndsInputIsKeptForTheOrderTheSalesPay)
{
    RulesBackOn restore;
    // The rule as measured on the rules' play of level 21, before its schedule took the level over.
    ScriptedPlayer::sLevelSchedules = false;
    std::map<bool, int64_t> left;
    std::map<bool, float> fairyStill;
    for (const bool kept : {true, false}) {
        LevelPlanner::sKeptForSales = kept;
        left[kept] = 0;
        fairyStill[kept] = 0.0f;
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE((kept ? "oil kept, seed " : "oil shelved, seed ") + std::to_string(seed));
            GameDriver::Options options = MeasuredStage();
            options.seed = seed;
            GameDriver game(options);
            std::map<uint8_t, EntityBuilding*> makers;
            ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 21, {'k', '_'}, makers));
            ASSERT_EQ(GetBuildingInput(makers.at('k')->GetType(), 1), uint32_t('_'));
            const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
            ScriptedPlayer player(game);
            player.PlayToGoals(SilverSeconds(task));
            EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
            for (uint16_t k = 0; k < task.GetGoalCount(); ++k)
                left[kept] += task.GetGoal(k)->remaining;
            const ScriptedPlayer::StageTimes& fairy = player.GetStageTimes().at(makers.at('k')->GetType());
            fairyStill[kept] += fairy.idle + fairy.waiting;
            EXPECT_EQ(game.Quit(), 0);
        }
    }
    RecordProperty("units left", std::to_string(left[true]) + " kept, " + std::to_string(left[false]) + " shelved");
    RecordProperty("fairy still", std::to_string(int(fairyStill[true])) + " s kept, " + std::to_string(int(fairyStill[false])) + " s shelved");
    EXPECT_LT(fairyStill[true] + 60.0f, fairyStill[false]) << fairyStill[true] << " s kept, " << fairyStill[false] << " s shelved";
    EXPECT_LT(left[true], left[false]) << left[true] << " kept, " << left[false] << " shelved";
}

// Level 22 asks for six fries and five oil from 1,000 through a storehouse of three places. Its plan names
// the fries kitchen as the chain's end: fed as a careful player feeds it (its next order placed once its
// sack and oil are made or under way, the oil kept for it while the money pays its order, the press's step
// first and the kitchen's own next, crops grown as the orders take them), its six fries are sold and the
// goals close within the silver time, the kitchen's step bought minutes sooner. Played by the rules alone,
// fries are still missing at the silver time.
TEST(ScriptedPlayerChains, APlannedChainEndIsFedAsACarefulPlayerFeedsIt)
{
    RulesBackOn restore;
    std::map<bool, bool> won;
    std::map<bool, int32_t> friesLeft;
    std::map<bool, float> kitchenStep;
    for (const bool planned : {true, false}) {
        SCOPED_TRACE(planned ? "level 22" : "level 22, by the rules");
        ScriptedPlayer::sFedEnds = planned;
        GameDriver game(PlayByClicks::Headless());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 22, {'k', '_', 'e'}, makers));
        const EntityBuilding& kitchen = *makers.at('k');
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        kitchenStep[planned] = -1.0f;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            if (kitchenStep[planned] < 0.0f && kitchen.GetCurrentUpgrade() > 0)
                kitchenStep[planned] = task.GetTime();
        });
        won[planned] = player.PlayToGoals(SilverSeconds(task));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        friesLeft[planned] = LevelPlanner::GoalLeft('k');
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("kitchen step", std::to_string(int(kitchenStep[true])) + " s planned, " + std::to_string(int(kitchenStep[false])) + " s by the rules");
    EXPECT_TRUE(won[true]);
    EXPECT_FALSE(won[false]);
    EXPECT_GT(friesLeft[false], 0);
    EXPECT_GE(kitchenStep[true], 0.0f);
    EXPECT_TRUE(kitchenStep[false] < 0.0f || kitchenStep[true] + 60.0f < kitchenStep[false])
        << "the kitchen's step at " << kitchenStep[true] << " s planned, " << kitchenStep[false] << " s by the rules";
}

// Level 21's ketchup house took its last step, 670, while the fries' fairy made her second unit with no
// order waiting, and her third order waited for the money until half a minute after she was free. The
// step left beside that order, it is queued while she works, and at the test's seed the level ends its
// silver time one fries short instead of two.
TEST(ScriptedPlayerSteps, AnEarlyStepLeavesTheNextOrderOfARunningEnd)
{
    RulesBackOn restore;
    // The rule as measured on the rules' play of level 21, before its schedule took the level over.
    ScriptedPlayer::sLevelSchedules = false;
    std::map<bool, int64_t> left;
    std::map<bool, float> thirdOrder;
    for (const bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "level 21" : "level 21, steps beside a running end's next order");
        ScriptedPlayer::sStepsLeaveRunningEnds = leave;
        GameDriver game(MeasuredStage());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 21, {'k'}, makers));
        const EntityBuilding& fries = *makers.at('k');
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        int32_t orders = 0;
        uint8_t queued = 0;
        thirdOrder[leave] = -1.0f;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            if (fries.GetCount() > queued && ++orders == 3)
                thirdOrder[leave] = task.GetTime();
            queued = fries.GetCount();
        });
        player.PlayToGoals(SilverSeconds(task));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        left[leave] = 0;
        for (uint16_t k = 0; k < task.GetGoalCount(); ++k)
            left[leave] += task.GetGoal(k)->remaining;
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("third fries order", std::to_string(int(thirdOrder[true])) + " s, " + std::to_string(int(thirdOrder[false])) + " s without the rule");
    EXPECT_GE(thirdOrder[true], 0.0f);
    EXPECT_LT(thirdOrder[true] + 20.0f, thirdOrder[false]) << thirdOrder[true] << " s, without the rule " << thirdOrder[false] << " s";
    EXPECT_LT(left[true], left[false]) << left[true] << " units left, without the rule " << left[false];
}

// Level 42's mill grinds wheat from four gardens and its well waters them a unit a pail at first. Its two
// steps cost 200 and 500 beside wheat orders of 80: bought beside the water alone they come in the first
// minute, and every wheat order after grows three units for one order and one pail. Beside the reserve
// of every order (the dough's and fries' orders and two of each bought input) they came past four and a
// half minutes, and the level holds less money at its silver time.
TEST(ScriptedPlayerMoney, TheWellsLargerPailsComeFirstWhereBuildingsMakeTheMoney)
{
    RulesBackOn restore;
    // The money held at the silver time is compared: the late orders are given, else the level is won before it.
    ScriptedPlayer::sNoLateOrders = false;
    std::map<bool, uint32_t> money;
    std::map<bool, float> topPail;
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early ? "level 42" : "level 42, pails beside the reserve");
        ScriptedPlayer::sMoneyPailsEarly = early;
        GameDriver game(MeasuredStage());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 42));
        Level* field = Level::GetSingletonPtr();
        ASSERT_NE(field, nullptr);
        const auto* well = PlayByClicks::Find<EntityWaterWell>(*field);
        ASSERT_NE(well, nullptr);
        ASSERT_EQ(well->GetCurrentUpgrade(), 0);
        const uint16_t top = std::min(well->GetCostRecord().GetLevel(), well->GetCostRecord().GetMaxLevel());
        ASSERT_EQ(top, 2) << "the map shop opens both of the well's steps by level 42";
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        topPail[early] = -1.0f;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            if (topPail[early] < 0.0f && well->GetCurrentUpgrade() >= top)
                topPail[early] = task.GetTime();
        });
        EXPECT_FALSE(player.PlayToGoals(SilverSeconds(task)));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[early] = task.GetMoney();
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("money", std::to_string(money[true]) + " early, " + std::to_string(money[false]) + " late");
    EXPECT_GE(topPail[true], 0.0f);
    EXPECT_LT(topPail[true], 60.0f) << "the well's last step at " << topPail[true] << " s";
    EXPECT_TRUE(topPail[false] < 0.0f || topPail[false] > 240.0f) << "without the rule at " << topPail[false] << " s";
    EXPECT_GT(money[true], money[false] + 4000u) << "early: " << money[true] << ", late: " << money[false];
}

// Level 42's mixer takes the mill's flour and eggs bought in the storehouse window, its fairy both at once
// when an order starts; its queue holds three orders while the flour is on its way. An egg bought for each
// of them waited in the storehouse's six places beside the wheat, the flour and the fries' potatoes and
// oil, until it was full of inputs and everything went to the shelves: the mill's wheat, and eggs bought
// at 710 sold at 355. Bought for the next fetch alone, one egg at most waits there, and the level holds
// more money at its silver time.
TEST(ScriptedPlayerMoney, GoodsBoughtForTheChainsWaitOnlyForTheNextFetch)
{
    RulesBackOn restore;
    // The money held at the silver time is compared: the late orders are given, else the level is won before it.
    ScriptedPlayer::sNoLateOrders = false;
    std::map<bool, uint32_t> money;
    std::map<bool, int32_t> mostEggs;
    for (const bool next : {true, false}) {
        SCOPED_TRACE(next ? "level 42" : "level 42, eggs for every order queued");
        ScriptedPlayer::sNextFetchOnly = next;
        GameDriver game(MeasuredStage());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 42, {'n', 'b'}, makers));
        ASSERT_EQ(GetBuildingInput(makers.at('n')->GetType(), 1), uint32_t('q'));
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        mostEggs[next] = 0;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] { mostEggs[next] = std::max(mostEggs[next], LevelPlanner::Stored('q')); });
        EXPECT_FALSE(player.PlayToGoals(SilverSeconds(task)));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[next] = task.GetMoney();
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("money", std::to_string(money[true]) + " next fetch, " + std::to_string(money[false]) + " every order");
    EXPECT_LE(mostEggs[true], 1) << "eggs stored at once";
    EXPECT_GE(mostEggs[false], 3) << "eggs stored at once without the rule";
    EXPECT_GT(money[true], money[false] + 4000u) << "next fetch: " << money[true] << ", every order: " << money[false];
}

// Level 42's mill grinds for its mixer, whose order of 1,600 takes the flour and an egg bought at 710. The
// mill's orders cost 540, came first each turn and filled its queue of three from the first minute, and
// the money kept for the mixer's order short of money was its shortest order alone: the mixer waited
// beside stored flour for its first order until 163 s. With the mill's queue held to one order on that
// short purse and the mixer's whole order kept, the level holds more money at its silver time than with
// either rule alone.
TEST(ScriptedPlayerMoney, TheMoneyProductsWholeOrderIsKeptAndItsFeederHoldsOneOrder)
{
    RulesBackOn restore;
    // The money held at the silver time is compared: the late orders are given, else the level is won before it.
    ScriptedPlayer::sNoLateOrders = ScriptedPlayer::sSoldInTime = false;
    struct Play {
        bool whole, one;
        uint32_t money = 0;
        int32_t mostMillOrders = 0;
        float firstDough = -1.0f;
    };
    std::vector<Play> plays = {{true, true}, {false, true}, {true, false}};
    for (Play& play : plays) {
        SCOPED_TRACE(std::string("level 42") + (play.whole ? "" : ", the mixer's shortest order kept") +
                     (play.one ? "" : ", the mill's queue full"));
        ScriptedPlayer::sMoneyEndWhole = play.whole;
        ScriptedPlayer::sFeederOneOrder = play.one;
        GameDriver game(MeasuredStage());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 42, {'n', 'b'}, makers));
        const EntityBuilding& mill = *makers.at('b');
        const EntityBuilding& mixer = *makers.at('n');
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            play.mostMillOrders = std::max(play.mostMillOrders, int32_t(mill.GetCount()));
            if (play.firstDough < 0.0f && (mixer.GetCount() > 0 || mixer.GetRunsLeft() != EntityBuilding::kNoOrder))
                play.firstDough = task.GetTime();
        });
        EXPECT_FALSE(player.PlayToGoals(SilverSeconds(task)));
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        play.money = task.GetMoney();
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("money", std::to_string(plays[0].money) + " both, " + std::to_string(plays[1].money) + " shortest kept, " +
                                std::to_string(plays[2].money) + " mill's queue full");
    EXPECT_LE(plays[0].mostMillOrders, 1);
    EXPECT_GE(plays[2].mostMillOrders, 3) << "the mill's queue without the rule";
    EXPECT_GE(plays[0].firstDough, 0.0f);
    EXPECT_LT(plays[0].firstDough, 150.0f) << "the mixer's first order at " << plays[0].firstDough << " s";
    EXPECT_GT(plays[0].money, plays[1].money + 4000u) << "both: " << plays[0].money << ", shortest kept: " << plays[1].money;
    EXPECT_GT(plays[0].money, plays[2].money + 4000u) << "both: " << plays[0].money << ", mill's queue full: " << plays[2].money;
}

// Level 42 asks for 40,000 by its silver time of 450 s. An order given in its last 45 s sells after it: the
// fries' order and its potatoes and oil, 2,630, and the mill's 540 went out at 428 s, and the level held
// 36,222 at 450 s. Ordering nothing then, the goods already made sell, and the money is in before the
// silver time.
TEST(ScriptedPlayerMoney, NothingIsOrderedInTheLastSecondsBeforeTheSilverTime)
{
    RulesBackOn restore;
    std::map<bool, uint32_t> money;
    std::map<bool, bool> won;
    std::map<bool, int32_t> lateOrders;
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "level 42, orders to the end" : "level 42");
        ScriptedPlayer::sNoLateOrders = !late;
        GameDriver game(MeasuredStage());
        std::map<uint8_t, EntityBuilding*> makers;
        ASSERT_NO_FATAL_FAILURE(StartWithMakers(game, 42, {'n', 'b', 'k'}, makers));
        const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        const float silver = SilverSeconds(task);
        std::map<uint8_t, uint8_t> queued;
        lateOrders[late] = 0;
        ScriptedPlayer player(game);
        player.OnEachTurn([&] {
            for (const uint8_t product : {'n', 'b', 'k'}) {
                const uint8_t count = makers.at(product)->GetCount();
                if (count > queued[product] && silver - task.GetTime() < 45.0f)
                    ++lateOrders[late];
                queued[product] = count;
            }
        });
        won[late] = player.PlayToGoals(silver);
        EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
        money[late] = task.GetMoney();
        EXPECT_EQ(game.Quit(), 0);
    }
    RecordProperty("money", std::to_string(money[false]) + " won, " + std::to_string(money[true]) + " orders to the end");
    EXPECT_TRUE(won[false]) << "money " << money[false];
    EXPECT_EQ(lateOrders[false], 0) << "orders given in the last 45 s";
    EXPECT_FALSE(won[true]) << "won with orders to the end";
    EXPECT_GT(lateOrders[true], 0) << "no order in the last 45 s without the rule";
    EXPECT_LT(money[true], 40000u);
}

namespace {

// Level 20 by its schedule from the profile of a player who won the levels before it, at the per-level
// test's seed, played on to the goals (a minute past the silver time at most): the seconds they closed at
// (a billion when they did not), and the silver time.
struct Closing {
    float seconds = 1e9f;
    float silver = 0.0f;
};

Closing Level20ScheduleCloses()
{
    Closing closing;
    GameDriver game(PlayByClicks::Headless());
    StartAsWinnerBefore(game, 20);
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (::testing::Test::HasFatalFailure() || !task)
        return closing;
    closing.silver = SilverSeconds(*task);
    ScriptedPlayer player(game);
    if (player.PlayToGoals(closing.silver + 60.0f))
        closing.seconds = task->GetTime();
    EXPECT_FALSE(player.IsStalled()) << player.GetStallReport();
    EXPECT_EQ(game.Quit(), 0);
    return closing;
}

} // namespace

// A schedule names only what its level has: a garden at each garden's cell, a building making each
// product it orders, raises, shelves or keeps, and crops for the gardens that its buildings take. A level
// source redrawn under it would be played with orders given nowhere.
TEST(LevelSchedule, NamesOnlyItsLevelsGardensAndBuildings)
{
    EXPECT_FALSE(LevelSchedule::HasSchedule(19));
    for (const uint16_t level : {20, 21}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(LevelSchedule::HasSchedule(level));
        GameDriver game(PlayByClicks::Headless());
        ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, level));
        const std::vector<std::string> problems = LevelSchedule::CheckSchedule();
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ(game.Quit(), 0);
    }
}

// The feeders of level 20's fries run in pairs: a sack made ahead of its oil only holds one of the
// storehouse's three places, and the fries house's fairy, back with a fries, waits at the full door while
// the gardeners take each place freed. With the rule the schedule closes the goals within the silver time;
// without it, past it.
TEST(LevelSchedule, Level20sFeedersRunInPairs)
{
    RulesBackOn restore;
    const Closing paired = Level20ScheduleCloses();
    LevelSchedule::sPairedFeeders = false;
    const Closing unpaired = Level20ScheduleCloses();
    EXPECT_LE(paired.seconds, paired.silver);
    EXPECT_GT(unpaired.seconds, unpaired.silver);
}

// A level played by its schedule is still the scripted player's play: what it counts of each building's
// time covers every second of it, once, a stage each.
TEST(LevelSchedule, StageTimesAccountForEverySecond)
{
    GameDriver game(PlayByClicks::Headless());
    ASSERT_NO_FATAL_FAILURE(StartAsWinnerBefore(game, 20));
    const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    ScriptedPlayer player(game);
    EXPECT_FALSE(player.PlayToGoals(120.0f));
    const auto& times = player.GetStageTimes();
    EXPECT_EQ(times.size(), 3u) << player.DescribeStageTimes();
    for (const auto& [type, stages] : times) {
        EXPECT_NEAR(stages.Total(), task.GetTime(), 0.6f) << "object " << int(type) << "\n" << player.DescribeStageTimes();
        EXPECT_GT(stages.working, 0.0f) << "object " << int(type) << "\n" << player.DescribeStageTimes();
    }
    EXPECT_EQ(game.Quit(), 0);
}
