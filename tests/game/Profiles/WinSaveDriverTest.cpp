// End to end on the shipped content: a level continued from its saved game and won by a scripted player,
// with the disk photographed before each change the results' OK makes. Every photograph, given to a new run
// of the game, shows either the level still in progress or the level won with its money: a crash at any
// instant of the save loses neither. A level left half played through the game menu keeps its saved game
// however many other levels are won meanwhile (picture continue_after_other_win), and so does a level opened
// ahead by F5 that becomes the player's next level, whose tutorial would otherwise start on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/GameInfo.h"
#include "Game/LevelTaskInfo.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/ProfileFiles.h"
#include "DiskInstants.h"
#include "GameDriver.h"
#include "Main.h"
#include "Map.h"
#include "PlayByClicks.h"
#include "Profile.h"
#include "ScriptedPlayer.h"
#include "Util/SaveReader.h"
#include "WindowManager.h"

namespace {

constexpr int kContinueQuestion = 13;
constexpr int kF5 = 0x74;
constexpr int kStatisticsWindow = 2;

using DiskInstants::Folder;
using DiskInstants::Photograph;

// The level index of the saved level a folder holds, -1 when none reads.
int32_t SavedLevel(const Folder& files)
{
    auto found = files.find("Save0_4.dat");
    if (found == files.end())
        return -1;
    SaveReader reader(std::vector<uint8_t>(found->second.begin(), found->second.end()));
    ProfileFiles::LevelHeader header;
    return ProfileFiles::ReadLevelHeader(reader, header) == ProfileFiles::Verdict::Good ? header.levelIndex : -1;
}

} // namespace

TEST(WinSave, EveryInstantOfTheSaveAfterAWinLeavesTheLevelInProgressOrTheLevelWonWithItsMoney)
{
    GameDriver::Options options;
    options.frameTime = 0.1f;
    GameDriver game(options);
    const std::string folder = game.DataHome() + "/brambleton";

    // A level played a little and left by closing the game keeps its saved game.
    ASSERT_TRUE(game.StartFirstLevel(1));
    game.StepFor(2.0f);
    ASSERT_EQ(game.Quit(), 0);
    ASSERT_EQ(SavedLevel(Photograph(folder)), 0);

    // The next run continues it from the map and plays it to its goals.
    ASSERT_TRUE(game.StartToMap());
    ASSERT_TRUE(PlayByClicks::ContinueFromMap(game, 1));
    ScriptedPlayer player(game);
    ASSERT_TRUE(player.PlayToGoals(600.0f));
    auto* results = dynamic_cast<LevelStatisticsWindow*>(game.GetMain()->GetWindowManager()->GetWindow(kStatisticsWindow));
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(game.WaitUntil([&] { return results->IsCountingDone(); }, 200));
    const Folder before = Photograph(folder);
    const int32_t moneyWon = GameInfo::GetSingletonPtr()->GetMoney() + int32_t(results->GetScore());

    // The disk as it stands before each change, and once the map shows.
    std::vector<std::string> changed;
    const std::vector<Folder> instants = DiskInstants::During(folder, [&] {
        ASSERT_TRUE(game.ClickElement("LEV_STAT_OK_BUTTON"));
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    }, &changed);
    ASSERT_EQ(game.Quit(), 0);

    // The progress goes first and the saved level last.
    ASSERT_GE(changed.size(), 2u);
    EXPECT_EQ(changed.front(), "Save0_5.dat");
    EXPECT_EQ(changed.back(), "Save0_4.dat");
    EXPECT_EQ(instants.front(), before);

    for (size_t k = 0; k < instants.size(); ++k) {
        SCOPED_TRACE("crash before change " + std::to_string(k) + " of " + std::to_string(changed.size()));
        DiskInstants::PutBack(folder, instants[k]);
        ASSERT_TRUE(game.StartToMainMenu());
        GameInfo& info = *GameInfo::GetSingletonPtr();
        const bool won = info.GetLevelResult(0) != LEVEL_PASS_NO_RESULT && info.GetMoney() == moneyWon;
        const bool inProgress = SavedLevel(instants[k]) == 0 && info.GetLevelResult(0) == LEVEL_PASS_NO_RESULT;
        EXPECT_TRUE(won || inProgress) << "money " << info.GetMoney() << ", result " << info.GetLevelResult(0);
        // Once the win is on disk, so is its money; the level's saved game goes only after it.
        EXPECT_EQ(k >= 1, won);
        EXPECT_EQ(k + 1 < instants.size(), SavedLevel(instants[k]) == 0);
        EXPECT_EQ(game.Quit(), 0);
    }
}

TEST(WinSave, ALevelLeftHalfPlayedIsOfferedAgainAfterOtherLevelsAreWon)
{
    GameDriver game(PlayByClicks::Headless());
    ASSERT_TRUE(PlayByClicks::WinUpTo(game, 3));
    game.StepFor(30.0f);
    const float played = LevelTaskInfo::GetSingletonPtr()->GetTime();

    // Left through the game menu: "It is saved, and you can go on with it later."
    ASSERT_TRUE(PlayByClicks::LeaveToMap(game));
    for (uint16_t other : {1, 2}) {
        ASSERT_TRUE(game.StartLevelFromMap(other));
        ASSERT_TRUE(PlayByClicks::WinToMap(game)) << "level " << other << " again";
    }

    // Level 3 offers its saved game, and goes on from where it was left.
    ASSERT_TRUE(game.ClickLevel(3, kContinueQuestion)) << "level 3 starts afresh";
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("continue_after_other_win").empty());
    ASSERT_TRUE(game.ClickElement("CONTINUE_OK"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kGame));
    game.Step(5);
    EXPECT_GE(LevelTaskInfo::GetSingletonPtr()->GetTime(), played);

    // Level 4 opened ahead by F5 and left half played, then level 3 won: level 4 is now the next one, which
    // starts its tutorial, and its saved game, made without one, goes on all the same.
    ASSERT_TRUE(PlayByClicks::AnswerOpeningWindows(game));
    ASSERT_TRUE(PlayByClicks::LeaveToMap(game));
    Map& map = *dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
    game.PressKey(kF5);
    game.AnswerRewards();
    ASSERT_TRUE(game.StartLevelFromMap(4));
    game.StepFor(20.0f);
    const float ahead = LevelTaskInfo::GetSingletonPtr()->GetTime();
    ASSERT_TRUE(PlayByClicks::LeaveToMap(game));
    game.PressKey(kF5);
    game.AnswerRewards();
    ASSERT_TRUE(game.StartLevelFromMap(3));
    ASSERT_TRUE(PlayByClicks::WinToMap(game));
    ASSERT_TRUE(PlayByClicks::BuyWhatTheLevelNeeds(game, map, 4));
    ASSERT_TRUE(PlayByClicks::ContinueFromMap(game, 4));
    EXPECT_GE(LevelTaskInfo::GetSingletonPtr()->GetTime(), ahead);
    EXPECT_EQ(game.Quit(), 0);
}
