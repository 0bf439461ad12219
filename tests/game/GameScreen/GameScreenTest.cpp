// The game screen without a window system: what winning a level records (medal, reached level, the map's
// progress, the sales tally, the achievements), the level's time under windows, the tunes, and key M.

#include <gtest/gtest.h>

#include <memory>

#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameGlobals.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Main.h"
#include "Map.h"
#include "Particle/ParticleManager.h"
#include "Platform/Input.h"
#include "Platform/NullAudioDevice.h"
#include "Profile.h"
#include "RecordingScene.h"
#include "Render/SpriteManager.h"
#include "ScreenServices.h"
#include "Sound/SoundManager.h"
#include "TestSupport.h"
#include "WindowManager.h"

namespace {

const std::string kMedia = std::string(CORVANE_RUN_DIR) + "/media";
constexpr int kKeyM = 'M';

// A window that only stands there.
class StillWindow : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(float) override { return true; }
    void Draw() override {}
};

// Each test gets a fresh Main holding a Game and a Map, with the map's parts, the achievement data
// and the game loaded. Its level builder adds nothing, so StartLevel yields an empty level of the
// given number.
class GameScreenTest : public ::testing::Test, protected TestSupport::ScreenServices {
protected:
    GameScreenTest()
    {
        files.AddPath(kMedia);
        Corvane::Platform::ResetInput();
        // These globals outlive a fixture, so they are cleared here and again in the destructor to
        // keep one test's window state out of the next.
        gModalWindow = gClickBlockGame = gClickBlockWindow = 0;
        game = new Game();
        map = new Map();
        main.Add("Game", game, true);
        main.Add("Map", map, true);
        map->LoadParts();
        main.GetAchievementSystem()->LoadData();
        game->Load();
        // The shipped achievements, which a won level counts towards.
        main.GetAchievementSystem()->LoadData();
        // The level's objects are of no interest here: an empty level of the number asked for.
        game->SetLevelBuilder([](uint16_t) {});
    }
    ~GameScreenTest() override
    {
        main.ShowWindow(WindowManager::kNoWindow);
        gModalWindow = gClickBlockGame = gClickBlockWindow = 0;
        Corvane::Platform::ResetInput();
    }

    // Level n won after `seconds`, with gold at 2:00 and silver at 3:00.
    void Win(uint16_t level, float seconds, uint32_t money = 0)
    {
        game->StartLevel(level);
        // Time and money are set after StartLevel, and LevelComplete then judges them.
        LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
        task.SetGoldTime(2, 0);
        task.SetSilverTime(3, 0);
        task.SetTime(seconds);
        task.SetMoney(money);
        game->LevelComplete();
    }
    GameInfo& Info() { return *GameInfo::GetSingletonPtr(); }
    // A missing record reads as zero progress.
    uint32_t Progress(uint32_t achievement)
    {
        const AchievementRecord* record = main.GetAchievementSystem()->GetAchievement(achievement);
        return record ? record->GetProgress() : 0;
    }
    void Key(int key, bool down)
    {
        // input.Update takes in the injected key so the next game Update sees it.
        Corvane::Platform::InjectKey(key, down);
        input.Update();
    }

    ProfileManager profiles{"profiles"};
    Main main;
    Game* game = nullptr; // main's
    Map* map = nullptr;   // main's
};

TEST_F(GameScreenTest, TheMedalGoesByTheWholeSecondsPlayed)
{
    // Only whole seconds count: 120.9 s is still 2:00 and gold, 121.0 is silver, 180.5 is silver
    // and 181 gets nothing. Level n's result sits at index n - 1.
    Win(5, 120.9f);
    EXPECT_EQ(Info().GetLevelResult(4), LEVEL_PASS_GOLD);
    Win(6, 121.0f);
    EXPECT_EQ(Info().GetLevelResult(5), LEVEL_PASS_SILVER);
    Win(7, 180.5f);
    EXPECT_EQ(Info().GetLevelResult(6), LEVEL_PASS_SILVER);
    Win(8, 181.0f);
    EXPECT_EQ(Info().GetLevelResult(7), LEVEL_PASS_NONE);
    // A worse time later keeps the better medal.
    Win(5, 500.0f);
    EXPECT_EQ(Info().GetLevelResult(4), LEVEL_PASS_GOLD);
    // After an hour the whole time counts: no medal.
    Win(9, 3600.0f + 60.0f);
    EXPECT_EQ(Info().GetLevelResult(8), LEVEL_PASS_NONE);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(GameScreenTest, OnlyANewLevelMovesTheReachedLevelAndTheMap)
{
    Info().SetReachedLevel(4);
    const uint32_t levels = Progress(6);
    Win(5, 60.0f);
    // Reached level 4 becomes 5, and achievement 6's progress goes up by one.
    EXPECT_EQ(Info().GetFirstFieldU16(), 5);
    EXPECT_EQ(Progress(6), levels + 1);
    // Level 5's scenery item comes in.
    const uint32_t scenery = uint32_t(map->GetMapSettings().GetLevel(4).sceneryItem);
    ASSERT_NE(map->GetItem(scenery), nullptr);
    EXPECT_TRUE(map->GetItem(scenery)->IsShown());

    // An old level won again changes neither.
    Win(3, 60.0f);
    Win(5, 60.0f);
    EXPECT_EQ(Info().GetFirstFieldU16(), 5);
    EXPECT_EQ(Progress(6), levels + 1);
    EXPECT_TRUE(map->GetItem(scenery)->IsShown());
}

TEST_F(GameScreenTest, TheCompetitorsBoardFollowsTheReachedLevel)
{
    const MapSettings& settings = map->GetMapSettings();
    const int32_t swap = settings.GetProgressSwapLevel();
    ASSERT_GT(swap, 1);
    Info().SetReachedLevel(0);
    Win(uint16_t(swap - 1), 60.0f);
    // Whether board 1 shows before the swap level depends on the map settings' start level, so
    // both outcomes are accepted.
    if (settings.GetProgressStartLevel() <= swap - 1)
        EXPECT_EQ(map->GetProgressBoards().GetCurrent(), 1);
    else
        EXPECT_EQ(map->GetProgressBoards().GetCurrent(), ProgressBoardList::kNone);
    Win(uint16_t(swap), 60.0f);
    EXPECT_EQ(map->GetProgressBoards().GetCurrent(), 0);
}

TEST_F(GameScreenTest, TheSalesTallyStartsAgainOnlyBelowAHundred)
{
    // 99 is below a hundred, so winning resets the tally to 0; at 100 it is kept.
    profiles.SetSalesCounter(99);
    Win(2, 60.0f);
    EXPECT_EQ(profiles.GetSalesCounter(), 0u);
    profiles.SetSalesCounter(100);
    Win(2, 60.0f);
    EXPECT_EQ(profiles.GetSalesCounter(), 100u);
}

TEST_F(GameScreenTest, TheMoneyCountsAndTheLevelsWonAchievementsStartAgain)
{
    main.GetAchievementSystem()->SetWonCounter(3);
    const uint32_t money = Progress(5);
    Win(2, 60.0f, 1500);
    // The level's 1500 money is added to achievement 5's progress, and the won counter set to 3
    // goes back to 0.
    EXPECT_EQ(Progress(5), money + 1500);
    EXPECT_EQ(main.GetAchievementSystem()->GetWonCounter(), 0u);
}

TEST_F(GameScreenTest, EveryLevelHasItsTuneInTurn)
{
    // Tunes follow the level number modulo 3: remainder 1 plays Track2, 2 plays Track3, 0 plays
    // Track1. So 4 and 67 (3 × 22 + 1) both play Track2.
    EXPECT_EQ(Game::TrackOf(1), "Track2");
    EXPECT_EQ(Game::TrackOf(2), "Track3");
    EXPECT_EQ(Game::TrackOf(3), "Track1");
    EXPECT_EQ(Game::TrackOf(4), "Track2");
    EXPECT_EQ(Game::TrackOf(67), "Track2");
}

TEST_F(GameScreenTest, TheLevelsTimeStandsStillUnderAWindowAndStopsUnderTheStorehouse)
{
    main.GetWindowManager()->SetWindow(3, new StillWindow());
    main.GetWindowManager()->SetWindow(Game::kStorehouseWindow, new StillWindow());
    game->StartLevel(2);
    LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    game->Update(0.5f);
    // Half a second counts with no window. Under window 3 and under the storehouse window the time
    // stays at 0.5, and only after kNoWindow does it reach 1.0.
    EXPECT_FLOAT_EQ(task.GetTime(), 0.5f);
    main.ShowWindow(3);
    game->Update(0.5f);
    EXPECT_FLOAT_EQ(task.GetTime(), 0.5f);
    main.ShowWindow(Game::kStorehouseWindow);
    game->Update(0.5f);
    EXPECT_FLOAT_EQ(task.GetTime(), 0.5f);
    main.ShowWindow(WindowManager::kNoWindow);
    game->Update(0.5f);
    EXPECT_FLOAT_EQ(task.GetTime(), 1.0f);
}

TEST_F(GameScreenTest, KeyMAddsMoneyOncePerPressEvenUnderAWindow)
{
    ASSERT_TRUE(gCheatSwitch);
    game->StartLevel(2);
    LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    task.SetMoney(100);
    Key(kKeyM, true);
    game->Update(0.0f);
    // Each press adds 10000: 100 becomes 10100.
    EXPECT_EQ(task.GetMoney(), 10100u);
    // Updating input with no new event keeps M held, which must not pay again.
    input.Update(); // the next frame, the key still held
    game->Update(0.0f);
    EXPECT_EQ(task.GetMoney(), 10100u);
    Key(kKeyM, false);
    game->Update(0.0f);
    main.GetWindowManager()->SetWindow(3, new StillWindow());
    main.ShowWindow(3);
    Key(kKeyM, true);
    game->Update(0.0f);
    // A new press after the release pays again even under window 3: 10100 becomes 20100.
    EXPECT_EQ(task.GetMoney(), 20100u);
    EXPECT_TRUE(gCheatSwitch);
}

} // namespace
