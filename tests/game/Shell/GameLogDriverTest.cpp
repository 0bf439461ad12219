// The game's log as its reader meets it: by default the start-up, the screens, the windows, the levels
// loaded, won and freed, the saves, and what went wrong; the characters' running commentary only with
// tracing switched on as a player switches it, by the environment variable.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GUI/MainMenu.h"
#include "GUI/NoticeGui.h"
#include "Game/GameInfo.h"
#include "Game/LevelTaskInfo.h"
#include "GameApplication.h"
#include "GameDriver.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "PlayByClicks.h"
#include "ScriptedPlayer.h"

namespace {

// The lines of the log file without their time stamps.
std::vector<std::string> LogLines(const std::string& path)
{
    std::vector<std::string> lines;
    const std::string text = TestSupport::ReadFile(path);
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        lines.push_back(line.size() >= 10 && line[8] == ':' ? line.substr(10) : line);
        at = end + 1;
    }
    return lines;
}

size_t LinesWith(const std::vector<std::string>& lines, const std::string& part)
{
    size_t count = 0;
    for (const std::string& line : lines)
        count += line.find(part) != std::string::npos;
    return count;
}

// The lines with their digits masked: two runs tell the memory free apart.
std::string Masked(std::string line)
{
    for (char& c : line)
        if (std::isdigit(static_cast<unsigned char>(c)))
            c = '#';
    return line;
}

// Every line of part stands in whole, in the same order, with other lines between them.
bool Interleaves(const std::vector<std::string>& part, const std::vector<std::string>& whole, std::string& missing)
{
    size_t at = 0;
    for (const std::string& line : part) {
        while (at < whole.size() && Masked(whole[at]) != Masked(line))
            ++at;
        if (at == whole.size()) {
            missing = line;
            return false;
        }
        ++at;
    }
    return true;
}

std::string LogPath(const GameDriver& game) { return game.DataHome() + "/brambleton/brambleton.log"; }

// A new player's run of level 20 as one who won the ones before, played to its goals by the scripted
// player and back to the map, the game then ended: the run's log, and the lines written a minute of the
// level's clock while it ran.
struct LevelRun {
    std::vector<std::string> log;
    double linesAMinute = 0.0;
};

void PlayLevel20(GameDriver& game, LevelRun& run)
{
    ASSERT_TRUE(PlayByClicks::StartAsWinnerBefore(game, 20));
    const size_t before = LogLines(LogPath(game)).size();
    ScriptedPlayer player(game);
    ASSERT_TRUE(player.PlayToGoals(600.0f)) << ScriptedPlayer::DescribeLevel();
    const double minutes = LevelTaskInfo::GetSingletonPtr()->GetTime() / 60.0;
    const size_t during = LogLines(LogPath(game)).size() - before;
    ASSERT_TRUE(PlayByClicks::WinToMap(game));
    EXPECT_EQ(game.Quit(), 0);
    run.log = LogLines(LogPath(game));
    run.linesAMinute = double(during) / minutes;
    std::printf("level 20: %zu lines in %.2f minutes of play, %.1f a minute\n", during, minutes, run.linesAMinute);
}

const char* const kTraceLines[] = {"PersRunGardener::EndAnimation !mUseEndAnimation", "Wrenna стоит ",
                                   "value added to queue", "EntityGarden::UpdateTask ", "SetMessages ", "loa anim "};

} // namespace

TEST(GameLog, ALevelInPlayWritesFewLinesAMinuteAndTracingAddsItsCommentaryToEveryLineOfIt)
{
    GameDriver quietGame(PlayByClicks::Headless()), tracedGame(PlayByClicks::Headless());
    LevelRun quiet, traced;
    {
        TestSupport::ScopedVariable off(GameApplication::kTraceVariable, nullptr);
        ASSERT_NO_FATAL_FAILURE(PlayLevel20(quietGame, quiet));
    }
    {
        TestSupport::ScopedVariable on(GameApplication::kTraceVariable, "1");
        ASSERT_NO_FATAL_FAILURE(PlayLevel20(tracedGame, traced));
    }
    EXPECT_LT(quiet.linesAMinute, 20.0);
    for (const char* line : kTraceLines) {
        EXPECT_EQ(LinesWith(quiet.log, line), 0u) << line;
        EXPECT_GT(LinesWith(traced.log, line), 0u) << line;
    }
    // What a reader needs stays: the start-up report, the screens, the windows, the level started, loaded,
    // won and freed, and the saves.
    for (const char* line : {"Engine Version 0.1", "Creating Direct3D", "Adapter...", "SetCurrent 0", "ShowWindow 0",
                             "StartNewLevelGui::Update 20", "Load level lev20.lev", "Level 20 won in ",
                             "Saved ", "Level::~Level()"})
        EXPECT_GT(LinesWith(quiet.log, line), 0u) << line;
    // Traced, the same play writes every line of the quiet one, and its commentary between them.
    EXPECT_GT(traced.linesAMinute, 200.0);
    EXPECT_GT(LinesWith(traced.log, kTraceLines[0]), 500u);
    std::string missing;
    EXPECT_TRUE(Interleaves(quiet.log, traced.log, missing)) << "not in the traced log: " << missing;

    // The quiet run's next start keeps its log beside the new one, which stays as quiet through a restart
    // of the level from the game menu.
    TestSupport::ScopedVariable off(GameApplication::kTraceVariable, nullptr);
    ASSERT_TRUE(quietGame.StartToMap());
    ASSERT_TRUE(quietGame.StartLevelFromMap(20));
    quietGame.StepFor(20.0f);
    ASSERT_TRUE(PlayByClicks::RestartLevel(quietGame));
    const size_t before = LogLines(LogPath(quietGame)).size();
    quietGame.StepFor(60.0f);
    EXPECT_LT(LogLines(LogPath(quietGame)).size() - before, 20u);
    EXPECT_EQ(quietGame.Quit(), 0);
    EXPECT_EQ(LogLines(LogPath(quietGame) + ".1"), quiet.log);
    const std::vector<std::string> second = LogLines(LogPath(quietGame));
    EXPECT_EQ(LinesWith(second, "Engine Version 0.1"), 1u);
    EXPECT_EQ(LinesWith(second, "Load level lev20.lev"), 2u);
    for (const char* line : kTraceLines)
        EXPECT_EQ(LinesWith(second, line), 0u) << line;
}

TEST(GameLog, ATracedLogStaysWithinItsBoundThroughLongPlayAndTheNextStartKeepsBothItsParts)
{
    namespace fs = std::filesystem;
    // A tenth of the game's own bound, met in a tenth of the play (the sanitized build plays slowly).
    constexpr size_t kBound = Corvane::LogManager::kRotateBytes / 10;
    TestSupport::ScopedVariable on(GameApplication::kTraceVariable, "1");
    GameDriver game(PlayByClicks::Headless());
    ASSERT_TRUE(PlayByClicks::StartAsWinnerBefore(game, 20));
    Corvane::_GetLogManager()->SetRotateBytes(kBound);
    const std::string log = LogPath(game);
    // Until the log was moved aside twice, the level begun afresh before its time runs out.
    for (int minute = 1, movedAside = 0; movedAside < 2; ++minute) {
        const size_t before = fs::file_size(log);
        ASSERT_TRUE(game.StepFor(60.0f));
        ASSERT_LE(fs::file_size(log), kBound);
        movedAside += fs::file_size(log) < before;
        if (minute % 25 == 0) {
            ASSERT_TRUE(PlayByClicks::RestartLevel(game));
        }
    }
    EXPECT_LE(fs::file_size(log + ".0"), kBound);
    EXPECT_EQ(game.Quit(), 0);
    ASSERT_TRUE(game.StartToMainMenu());
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_FALSE(fs::exists(log + ".0"));
    EXPECT_GT(fs::file_size(log + ".1.0"), kBound - 1000);
}

TEST(GameLog, OnANearlyFullDiskATracedLevelLeftForTheMapIsSavedAndSoIsEverySaveAfterIt)
{
    namespace fs = std::filesystem;
    TestSupport::ScopedVariable on(GameApplication::kTraceVariable, "1");
    GameDriver game(PlayByClicks::Headless());
    TestSupport::SmallDisk disk(game.DataHome());
    if (!disk.Mounted())
        GTEST_SKIP() << "only root can mount the small disk this test plays on";
    const std::string folder = game.DataHome() + "/brambleton/";
    // A save that fails is told to the player in a notice, once a run.
    const auto noticed = [&game] { return !game.StepFor(1.0f) || game.CurrentWindow() == NoticeGui::kWindow; };
    ASSERT_TRUE(PlayByClicks::StartAsWinnerBefore(game, 20));
    // Another program leaves 48 KB free, which the traced level would fill in two and a half minutes.
    disk.LeaveFree(48 << 10);
    ASSERT_TRUE(game.StepFor(150.0f));
    ASSERT_TRUE(PlayByClicks::LeaveToMap(game));
    EXPECT_FALSE(noticed());
    EXPECT_TRUE(fs::exists(folder + "Save0_4.dat"));

    // After a restart the level goes on where it was left; left again, its save is replaced; then it is won.
    EXPECT_EQ(game.Quit(), 0);
    ASSERT_TRUE(game.StartToMap());
    ASSERT_TRUE(PlayByClicks::ContinueFromMap(game, 20));
    ASSERT_TRUE(game.StepFor(60.0f));
    ASSERT_TRUE(PlayByClicks::LeaveToMap(game));
    ASSERT_TRUE(PlayByClicks::ContinueFromMap(game, 20));
    ASSERT_TRUE(PlayByClicks::WinToMap(game));
    EXPECT_FALSE(fs::exists(folder + "Save0_4.dat"));
    // The settings and the player list, saved from the main menu.
    ASSERT_TRUE(game.ClickElement("MAP_MENU") && game.WaitForScreen(GameDriver::kMainMenu));
    ASSERT_TRUE(game.ClickElement("MAINMENU_OPTIONS") && game.WaitForWindow(5) && game.ClickElement("OPT_OK_BUTTON") &&
                game.WaitForWindow(GameDriver::kNoWindow));
    const Corvane::Rect link = dynamic_cast<MainMenu*>(game.GetMain()->GetByName("MainMenu"))->GetUserLinkArea();
    game.ClickMiddle(link);
    ASSERT_TRUE(game.WaitForWindow(8) && game.ClickElement("Profiles_OK") && game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_FALSE(noticed());
    EXPECT_EQ(game.Quit(), 0);

    // The next start knows the level won.
    ASSERT_TRUE(game.StartToMap());
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetFirstFieldU16(), 20);
    EXPECT_EQ(game.Quit(), 0);
}
