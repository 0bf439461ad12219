// The whole game played as one, headless, from an empty data folder with the default settings (tutorial
// tips on): the opening clip and every later clip skipped with "Skip", the start questions, briefings,
// statistics windows and reward pop-ups answered, the map shop used with the player's own money when the
// map asks for upgrades, and every level played by the scripted player with clicks alone. Prints one row a
// level (goals, time taken, gold and silver times, medal, money left, upgrades bought, thieves caught,
// wall time) and writes the table to build/campaign.txt. Exits 1 when a level is not won.
//
//     bench_Campaign [last level, 67 by default] [--seed N] [--pace SECONDS]
//
// The seed is what the game's random source starts from (PLAYER_SEED, else the driver's own); the pace is
// how often the player looks at a level, in game seconds (PLAYER_PACE, else half a second).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/GameInfo.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/LevelTables.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "GUI/MapButton.h"
#include "GUI/MapShopGui.h"
#include "GUI/ScriptMoview.h"
#include "GameDriver.h"
#include "Platform/CrashReport.h"
#include "Game/EducationManager.h"
#include "Util/HintManager.h"
#include "Main.h"
#include "Map.h"
#include "ScriptedPlayer.h"
#include "Util/HintItem.h"
#include "WindowManager.h"

namespace {

constexpr int kResultsWindow = 2;
constexpr uint16_t kLevels = 67;
// Won levels played again for the money the map shop asks before a level, at most.
constexpr int kReplaysALevel = 4;
// A level past its silver time is still played on to its goals, as a player would, for this many silver
// times at most; one that stops moving ends sooner, at the stall check.
constexpr float kSilverTimesPlayed = 5.0f;

std::string Clock(float seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", int(seconds) / 60, int(seconds) % 60);
    return text;
}

Map* TheMap(GameDriver& game)
{
    return dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
}

// A tutorial note that takes a click is clicked away where it shows, as a player reads and clicks it; the
// notes that wait for an action see the player's own.
void AnswerTips(GameDriver& game)
{
    Main* main = game.GetMain();
    HintManager* hints = main ? main->GetHintManager() : nullptr;
    EducationManager* tutorial = main ? main->GetEducationManager() : nullptr;
    if (!hints || !tutorial || !tutorial->IsEventPending())
        return;
    const std::string name = hints->GetCurrentName();
    HintItem* hint = name.empty() ? nullptr : hints->GetByName(name);
    if (!hint || !hint->GetClickable() || hints->GetCurrentAlpha() < 0.9f)
        return;
    const Corvane::Rect r = hint->GetClickRect();
    game.Click((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
}

// A tip that holds the screen still (the map shop's dims its buttons) is waited for and clicked away;
// false when it is still up after a while.
bool WaitOutTips(GameDriver& game)
{
    Main* main = game.GetMain();
    EducationManager* tutorial = main ? main->GetEducationManager() : nullptr;
    for (int tries = 0; tutorial && tutorial->IsEventPending(); ++tries) {
        if (tries == 60)
            return false;
        AnswerTips(game);
        game.StepFor(0.2f);
    }
    return true;
}

constexpr int kBriefing = 1;
constexpr int kNewcomer = 14;

// Between screens: clips skipped, reward pop-ups and tips answered, until the map shows or a level opens
// by itself with its briefing (a new player's first).
bool BackToMap(GameDriver& game)
{
    for (int tries = 0; tries < 200; ++tries) {
        if (game.CurrentScreen() == GameDriver::kMap && game.CurrentWindow() == GameDriver::kNoWindow)
            return true;
        if (game.CurrentScreen() == GameDriver::kGame &&
            (game.CurrentWindow() == kBriefing || game.CurrentWindow() == kNewcomer))
            return true;
        if (game.CurrentScreen() == GameDriver::kClips && game.FindElement("CLIP_SKIP_BUTTON"))
            game.ClickElement("CLIP_SKIP_BUTTON");
        game.AnswerRewards();
        AnswerTips(game);
        if (!game.StepFor(0.5f))
            return false;
    }
    return false;
}

// The map asks for upgrades before the level: the shop opened from the map's menu, each requirement's
// slot clicked until its level is bought, with the player's own money. The upgrades bought.
int BuyWhatTheMapAsks(GameDriver& game, uint16_t level, std::string& problem)
{
    Map* map = TheMap(game);
    TableCost* costs = TableCost::GetSingletonPtr();
    if (!map || !costs || map->GetButton(level - 1u).GetState() != MapButton::NeedsUpgrades)
        return 0;
    if (!game.ClickElement("MAP_SHOP") || !game.WaitUntil([&] { return map->GetShop()->IsEnabled(); }, 120)) {
        problem = "the map shop did not open";
        return 0;
    }
    game.StepFor(1.0f);
    int bought = 0;
    for (const auto& [id, step] : map->GetMapSettings().GetLevel(level - 1u).shopItems) {
        const CostRecord* record = costs->LogItem(uint8_t(id));
        const std::string button = "button" + std::to_string(MapShopGui::GetSlotOfObject(uint8_t(id)));
        for (int tries = 0; record && (record->GetFlag() == 0 || record->GetLevel() < step) && tries < 8; ++tries) {
            if (!WaitOutTips(game) || !game.ClickElement(button))
                break;
            game.StepFor(0.5f);
            game.AnswerRewards();
            ++bought;
        }
        if (record && (record->GetFlag() == 0 || record->GetLevel() < step))
            problem = "the map shop did not sell object " + std::to_string(id) + " up to " + std::to_string(step) +
                      " (money " + std::to_string(GameInfo::GetSingletonPtr()->GetMoney()) + ")";
    }
    game.ClickElement("MAP_SHOP_OK");
    game.StepFor(0.5f);
    return bought;
}

struct Row {
    uint16_t level = 0;
    bool replay = false;
    std::string goals;
    float time = 0.0f;
    float gold = 0.0f;
    float silver = 0.0f;
    int medal = -1; // the statistics window's, -1 while not shown
    uint32_t money = 0;
    int32_t purse = 0;
    int upgrades = 0;
    uint32_t thieves = 0;
    double wall = 0.0;
};

std::string Goals(const LevelTaskInfo& task)
{
    std::string goals;
    for (uint16_t k = 0; k < task.GetGoalCount(); ++k) {
        const LevelTaskInfo::Obj* goal = task.GetGoal(k);
        if (!goals.empty())
            goals += ' ';
        goals += goal->type == LevelTaskInfo::kMoneyGoal ? std::string("$") : std::string(1, char(goal->type));
        goals += std::to_string(goal->remaining);
    }
    return goals;
}

const char* MedalName(int medal)
{
    switch (medal) {
    case LevelStatisticsWindow::kGold: return "gold";
    case LevelStatisticsWindow::kSilver: return "silver";
    case LevelStatisticsWindow::kNoMedal: return "none";
    default: return "-";
    }
}

std::string Line(const Row& row)
{
    char text[256];
    std::snprintf(text, sizeof text, "%4u%c  %-28s %6s %6s %6s  %-6s %8u %8d %8d %7u %8.1f", unsigned(row.level),
                  row.replay ? 'r' : ' ', row.goals.c_str(), Clock(row.time).c_str(), Clock(row.gold).c_str(),
                  Clock(row.silver).c_str(), MedalName(row.medal), row.money, row.purse, row.upgrades, row.thieves,
                  row.wall);
    return text;
}

// The level in play, its briefing answered, played to its goals by the scripted player and left through
// its statistics window back to the map. Past its silver time a level still counts as won, without a
// medal. False with the reason when it is not won or the map does not come back.
bool PlayToTheMap(GameDriver& game, float pace, Row& row, std::string& failure)
{
    const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    row.goals = Goals(task);
    row.gold = 60.0f * task.GetGoldMinutes() + task.GetGoldSeconds();
    row.silver = 60.0f * task.GetSilverMinutes() + task.GetSilverSeconds();
    ScriptedPlayer player(game);
    player.SetPace(pace);
    int turn = 0;
    player.OnEachTurn([&] {
        if (std::getenv("CAMPAIGN_SHOTS") && turn < 40)
            game.Screenshot("campaign_turn_" + std::to_string(turn++));
        AnswerTips(game);
    });
    if (!player.PlayToGoals(row.silver * kSilverTimesPlayed)) {
        failure = "level " + std::to_string(row.level) + " was not won by " + Clock(task.GetTime()) + "\n" +
                  player.WhyNotWon();
        return false;
    }
    row.time = task.GetTime();
    row.money = task.GetMoney();
    row.upgrades += int(player.GetPurchases());
    row.thieves = player.GetThievesCaught();
    auto* results = dynamic_cast<LevelStatisticsWindow*>(game.GetMain()->GetWindowManager()->GetWindow(kResultsWindow));
    if (results && game.WaitUntil([&] { return results->IsCountingDone(); }, 300))
        row.medal = results->GetMedal();
    if (!game.ClickElement("LEV_STAT_OK_BUTTON") || (row.level < kLevels && !BackToMap(game))) {
        failure = "the map did not come back after level " + std::to_string(row.level);
        return false;
    }
    // The last level ends with the finale, the closing clip in place of the map; its Skip leads to the
    // main menu.
    if (row.level == kLevels && !row.replay) {
        const ScriptMoview* clips = nullptr;
        if (!game.WaitForScreen(GameDriver::kClips) || !(clips = ScriptMoview::GetSingletonPtr()) ||
            clips->GetClipNumber() != LevelStatisticsWindow::kFinaleClip) {
            failure = "the finale did not follow level " + std::to_string(row.level);
            return false;
        }
        game.StepFor(2.0f);
        game.Screenshot("campaign_finale");
        if (!game.ClickElement("CLIP_SKIP_BUTTON") || !game.WaitForScreen(GameDriver::kMainMenu)) {
            failure = "the finale's Skip did not lead to the main menu";
            return false;
        }
    }
    row.purse = GameInfo::GetSingletonPtr()->GetMoney();
    return true;
}

// The purse the map shop's requirements for the level still ask, beyond the player's money: each one's
// missing steps at their shop prices.
int64_t Shortfall(GameDriver& game, uint16_t level)
{
    Map* map = TheMap(game);
    TableCost* costs = TableCost::GetSingletonPtr();
    if (!map || !costs)
        return 0;
    int64_t price = 0;
    for (const auto& [id, step] : map->GetMapSettings().GetLevel(level - 1u).shopItems)
        if (const CostRecord* record = costs->LogItem(uint8_t(id)))
            for (int32_t k = record->GetFlag() == 0 ? 0 : record->GetLevel() + 1; k <= step; ++k)
                if (const auto* cost = record->GetStep(uint16_t(k)))
                    price += cost->shopPrice;
    return price - GameInfo::GetSingletonPtr()->GetMoney();
}

// A player short of money for the shop plays a level she has won again: its bonuses are paid again. The
// best paid of those she won with a medal, or else the last one won.
uint16_t LevelToReplay(const std::vector<Row>& rows)
{
    uint16_t best = 0;
    uint64_t pay = 0;
    for (const Row& row : rows) {
        const LevelStar* star = GetLevelStar(row.level);
        const bool medal = row.medal == LevelStatisticsWindow::kGold || row.medal == LevelStatisticsWindow::kSilver;
        if (star && medal && uint64_t(star->a) + star->b >= pay) {
            best = row.level;
            pay = uint64_t(star->a) + star->b;
        }
    }
    return best != 0 ? best : (rows.empty() ? 0 : rows.back().level);
}

} // namespace

int main(int argc, char** argv)
{
    using WallClock = std::chrono::steady_clock;
    GameDriver::Options options;
    options.frameTime = 0.1f;
    options.tips = true;
    options.drawEvery = 0;
    uint16_t last = kLevels;
    const char* seed = std::getenv("PLAYER_SEED");
    const char* pace = std::getenv("PLAYER_PACE");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--seed" || arg == "--pace") && i + 1 < argc)
            (arg == "--seed" ? seed : pace) = argv[++i];
        else if (arg[0] != '-')
            last = uint16_t(std::clamp(std::atoi(arg.c_str()), 1, int(kLevels)));
        else {
            std::fprintf(stderr, "usage: %s [last level] [--seed N] [--pace SECONDS]\n", argv[0]);
            return 2;
        }
    }
    if (seed)
        options.seed = uint32_t(std::strtoul(seed, nullptr, 10));
    const float lookEvery = pace ? std::max(0.1f, float(std::atof(pace))) : ScriptedPlayer::kDefaultPace;
    // The player clicks a thing on the field only where it takes the click itself: the campaign is played on
    // past a silver time, so it bears the other timings this brings.
    PlayerClicks::sTargetTakesTheClick = true;
    // A campaign that dies of a fault leaves its call stack beside its table: a crash met after half an hour
    // of play may not come again in the next run.
    const std::string crashReport = std::string(CORVANE_BINARY_DIR) + "/campaign_crash.txt";
    std::remove(crashReport.c_str());
    Corvane::Platform::InstallCrashReport(crashReport);
    GameDriver game(options);
    const WallClock::time_point begin = WallClock::now();
    if (!game.StartToMainMenu() || !game.ClickElement("MAINMENU_PLAY") || !BackToMap(game)) {
        std::fprintf(stderr, "The game did not reach the level map: screen %d, window %d, screenshot %s\n",
                     game.CurrentScreen(), game.CurrentWindow(), game.Screenshot("campaign_stuck").c_str());
        return 1;
    }

    std::ostringstream table;
    table << "level  goals                          time   gold silver  medal     money    purse upgrades thieves     wall\n";
    std::fputs(table.str().c_str(), stdout);
    auto print = [&](const Row& row) {
        const std::string line = Line(row);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        table << line << '\n';
    };
    std::vector<Row> rows;
    int golds = 0, silvers = 0, replays = 0;
    std::string failure;
    for (uint16_t level = 1; level <= last && failure.empty(); ++level) {
        const WallClock::time_point start = WallClock::now();
        Row row;
        row.level = level;
        Map* map = TheMap(game);
        // Short of money for what the map asks: won levels played again, a few at most a level.
        for (int again = 0; game.CurrentScreen() == GameDriver::kMap && again < kReplaysALevel && failure.empty() && map &&
                            map->GetButton(level - 1u).GetState() == MapButton::NeedsUpgrades && Shortfall(game, level) > 0;
             ++again) {
            const WallClock::time_point replayStart = WallClock::now();
            Row replay;
            replay.level = LevelToReplay(rows);
            replay.replay = true;
            if (replay.level == 0 || !game.StartLevelFromMap(replay.level)) {
                failure = "level " + std::to_string(replay.level) + " did not start again from the map";
                break;
            }
            if (PlayToTheMap(game, lookEvery, replay, failure)) {
                replay.wall = std::chrono::duration<double>(WallClock::now() - replayStart).count();
                print(replay);
                ++replays;
            }
        }
        if (!failure.empty())
            break;
        if (game.CurrentScreen() == GameDriver::kMap)
            row.upgrades = BuyWhatTheMapAsks(game, level, failure);
        if (!failure.empty())
            break;
        if (game.CurrentScreen() == GameDriver::kMap && (!map || map->GetButton(level - 1u).GetState() == MapButton::Locked ||
            map->GetButton(level - 1u).GetState() == MapButton::NeedsUpgrades)) {
            failure = "the map does not open level " + std::to_string(level);
            break;
        }
        const bool opened = game.CurrentScreen() == GameDriver::kGame;
        if (opened && game.CurrentWindow() == kNewcomer && !game.ClickElement("NC_OK_BUTTON"))
            failure = "the newcomer's introduction did not close";
        if (opened && (!game.WaitForWindow(kBriefing) || !game.ClickElement("TASKLEVEL_OK_BUTTON") ||
                       !game.WaitForWindow(GameDriver::kNoWindow)))
            failure = "level " + std::to_string(level) + "'s briefing did not close";
        if (!failure.empty())
            break;
        if (!opened && !game.StartLevelFromMap(level)) {
            failure = "level " + std::to_string(level) + " did not start from the map";
            break;
        }
        if (!PlayToTheMap(game, lookEvery, row, failure))
            break;
        golds += row.medal == LevelStatisticsWindow::kGold;
        silvers += row.medal == LevelStatisticsWindow::kSilver;
        row.wall = std::chrono::duration<double>(WallClock::now() - start).count();
        rows.push_back(row);
        print(row);
    }
    const double wall = std::chrono::duration<double>(WallClock::now() - begin).count();
    std::ostringstream summary;
    summary << "seed " << options.seed << ", the player looking every " << lookEvery << " s: ";
    summary << rows.size() << " of " << last << " levels won, " << golds << " at gold, " << silvers << " at silver; "
            << replays << " won levels played again for money; " << int(wall) << " s of wall time\n";
    if (failure.empty() && rows.size() == kLevels)
        summary << "the finale followed level " << kLevels << " and its Skip led to the main menu\n";
    if (!failure.empty())
        summary << "stopped: " << failure << " (screenshot " << game.Screenshot("campaign_stopped") << ")\n";
    // What the driver checks on every frame (an element taking clicks unseen) and the game's own asserts
    // fail the campaign too, though every level is won.
    const bool checksFailed = ::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
    if (checksFailed)
        summary << "the driver's checks failed (see above)\n";
    if (game.Asserts().Count() != 0)
        summary << game.Asserts().Count() << " asserts, the first: " << game.Asserts().Reports()[0] << "\n";
    std::fputs(summary.str().c_str(), stdout);
    table << summary.str();
    std::ofstream(std::string(CORVANE_BINARY_DIR) + "/campaign.txt") << table.str();
    return failure.empty() && rows.size() == last && !checksFailed && game.Asserts().Count() == 0 ? 0 : 1;
}
