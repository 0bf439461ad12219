#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "GameDriver.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/MainMenu.h"
#include "GUI/MapButton.h"
#include "GUI/ProgressBoardList.h"
#include "GUI/WrennaProgressGui.h"
#include "Game/EducationManager.h"
#include "Game/GameInfo.h"
#include "Game/Level.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/LevelTaskInfo.h"
#include "WindowManager.h"
#include "Gui/GuiText.h"
#include "Main.h"
#include "Map.h"

// The whole game as a new player meets it, from an empty per-user folder: the splash and the start-up
// loading, the first-run name and the greeting, the opening clip skipped into level 1, the level won with
// the goals key, its results, the level map with the first cup, a reward announced and, back in the main
// menu, put on the shelf. Each stage is a picture under build/screenshots/ ("walk_*").

namespace {

constexpr int kStatisticsWindow = 2;
constexpr int kRewardWindow = 7;
constexpr int kKeyGoals = '9';
constexpr int kKeyF5 = 0x74;

} // namespace

TEST(WholeGame, ANewPlayerGoesFromTheSplashThroughTheFirstLevelAndTheMapToARewardOnTheShelf)
{
    GameDriver game;
    std::set<int> screens;
    game.OnEachFrame([&] { screens.insert(game.CurrentScreen()); });
    ASSERT_TRUE(game.Start());
    std::vector<float> loading;
    game.GetMain()->SetProgressObserver([&loading](float p) { loading.push_back(p); });
    ASSERT_FALSE(game.Screenshot("walk_splash").empty());
    ASSERT_TRUE(game.SkipSplash());

    // The first run asks for a name before anything can be played, then greets her.
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    // The loading screen showed the load from nothing to the whole.
    ASSERT_GE(loading.size(), 2u);
    EXPECT_EQ(loading.front(), 0.0f);
    EXPECT_EQ(loading.back(), 1.0f);
    game.GetMain()->SetProgressObserver(nullptr);
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNameEntry));
    game.StepFor(0.5f);
    game.TypeText("Maple");
    ASSERT_TRUE(game.ClickElement("TYPENAME_OK_FIRST"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.StepFor(0.5f);
    auto* hello = dynamic_cast<Corvane::GuiText*>(game.FindElement("MAINMENU_HELLO_USER_TEXT"));
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->GetText(), u"Hello, Maple");
    // She plays without the tutorial's tips (as after clearing the options' box): their notes would hold the
    // first level until each is clicked away.
    game.GetMain()->GetEducationManager()->SetEnabled(0);
    ASSERT_FALSE(game.Screenshot("walk_menu").empty());

    // Play: the opening clip, whose skip button starts level 1 with its briefing.
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips, 5));
    game.StepFor(3.0f);
    ASSERT_FALSE(game.Screenshot("walk_clip").empty());
    ASSERT_TRUE(game.ClickElement("CLIP_SKIP_BUTTON"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kGame, 600));
    ASSERT_TRUE(game.WaitForWindow(1));
    ASSERT_NE(Level::GetSingletonPtr(), nullptr);
    EXPECT_EQ(Level::GetSingletonPtr()->GetTaskInfo()->GetLevelNumber(), 1);
    ASSERT_TRUE(game.ClickElement("TASKLEVEL_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.StepFor(2.0f);
    ASSERT_FALSE(game.Screenshot("walk_level1").empty());

    // The goals key meets every goal: a second later the results, and their OK leads to the map.
    // An achievement the level wins on the way is announced over it first, the clock standing meanwhile.
    game.PressKey(kKeyGoals);
    ASSERT_TRUE(LevelTaskInfo::GetSingletonPtr()->IsAllDone());
    int announced = 0;
    ASSERT_TRUE(game.WaitUntil(
        [&] {
            announced += game.AnswerRewards();
            return game.CurrentWindow() == kStatisticsWindow;
        },
        600))
        << "window " << game.CurrentWindow() << ", " << announced << " rewards answered";
    auto* results = dynamic_cast<LevelStatisticsWindow*>(game.GetMain()->GetWindowManager()->GetWindow(kStatisticsWindow));
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(game.WaitUntil([&] { return results->IsCountingDone(); }, 600));
    game.StepFor(1.0f);
    ASSERT_FALSE(game.Screenshot("walk_results").empty());
    ASSERT_TRUE(game.ClickElement("LEV_STAT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
    game.StepFor(1.0f);

    // The map: a cup on the first button, the second open, the heroine's bar at a level's worth.
    Map* map = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->GetButtonCount(), 2u);
    const uint32_t first = map->GetButton(0).GetState();
    EXPECT_TRUE(first == MapButton::Gold || first == MapButton::Silver) << first << ": won within the medal times, a cup";
    EXPECT_EQ(map->GetButton(1).GetState(), uint32_t(MapButton::Open));
    EXPECT_EQ(map->GetMarkedButton(), 1u) << "the next level's marker";
    EXPECT_EQ(map->GetProgressBoards().GetWrennaBoard().GetMoney(), 148u);
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetFirstFieldU16(), 1); // the next level to play, counted from 0
    ASSERT_FALSE(game.Screenshot("walk_map").empty());

    // A reward: one the level won, or else the developer's F5 on the map wins one.
    AchievementSystem* achievements = AchievementSystem::GetSingletonPtr();
    ASSERT_NE(achievements, nullptr);
    if (!game.WaitForWindow(kRewardWindow, 120) && announced == 0) {
        game.PressKey(kKeyF5);
        ASSERT_TRUE(game.WaitForWindow(kRewardWindow, 120));
    }
    if (game.CurrentWindow() == kRewardWindow) {
        game.StepFor(3.0f);
        ASSERT_FALSE(game.Screenshot("walk_reward").empty());
        // Every reward won so far is announced, one after the other.
        announced += game.AnswerRewards();
    }
    ASSERT_GT(announced, 0);
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    size_t won = 0;
    for (const auto& [id, record] : achievements->GetAchievementsData())
        won += record->IsWon() ? 1 : 0;
    ASSERT_GT(won, 0u);

    // The map's menu button: the main menu puts what was won on its shelf, one reward after the other.
    game.StepFor(0.5f);
    ASSERT_TRUE(game.ClickElement("MAP_MENU"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    auto* menu = dynamic_cast<MainMenu*>(game.GetMain()->GetByName("MainMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetWonItems().size(), won);
    ASSERT_TRUE(game.WaitUntil(
        [&] {
            for (const auto& [id, record] : achievements->GetAchievementsData())
                if (record->IsWon() && !record->IsShelved())
                    return false;
            return true;
        },
        int(won) * 120 + 120));
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("walk_shelf").empty());

    // Every screen was seen on the way, and nothing reported a broken rule.
    game.OnEachFrame(nullptr);
    for (int screen : {int(GameDriver::kMainMenu), int(GameDriver::kClips), int(GameDriver::kGame), int(GameDriver::kMap)})
        EXPECT_TRUE(screens.count(screen)) << screen;
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
