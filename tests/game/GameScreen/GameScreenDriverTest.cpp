// End to end on the shipped content: a level started from the map runs with its start money and its clock,
// a customer's portrait shows that customer's hint, the panel's menu button opens the game menu and stops
// the clock, key M pays, and each level plays its own tune.

#include <gtest/gtest.h>

#include <string>

#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Game/GamePanelPers.h"
#include "Game/Level.h"
#include "Game/LevelFile.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Gui/GuiText.h"
#include "Main.h"
#include "Map.h"
#include "Profile.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"

namespace {

int Channel(uint32_t pixel, int shift)
{
    return int(pixel >> shift & 0xFF);
}

std::string TopText(const char* name)
{
    auto* text = dynamic_cast<Corvane::GuiText*>(GamePanel::GetSingletonPtr()->GetTopInfo()->GetByName(name));
    const std::u16string shown = text ? text->GetText() : u"?";
    return std::string(shown.begin(), shown.end());
}

} // namespace

TEST(GameScreenPlayed, ALevelRunsWithItsPanelHintsMenuAndTune)
{
    GameDriver game;
    ASSERT_TRUE(game.StartFirstLevel());

    // The start money of the level's file, and a clock that runs.
    LevelFile file;
    ASSERT_TRUE(file.Load(1));
    LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    EXPECT_EQ(task.GetMoney(), file.GetContents().money);
    game.StepFor(1.1f);
    EXPECT_GT(task.GetTime(), 1.0f);
    EXPECT_EQ(TopText("Money_Text"), std::to_string(file.GetContents().money));
    EXPECT_EQ(TopText("Time_Text"), "00:01");
    EXPECT_TRUE(game.IsSoundPlaying(Game::TrackOf(1)));

    // Resting on the front portrait for two seconds shows that customer's hint.
    GamePanelPers& portraits = *GamePanel::GetSingletonPtr()->GetPanelPers();
    HintManager& hints = *game.GetMain()->GetHintManager();
    const std::string hint = hints.GetIndexList()[portraits.GetPortrait(0).kind];
    game.MoveMouse(86, 52);
    game.StepFor(2.3f);
    ASSERT_EQ(hints.GetCurrentName(), hint);
    game.StepFor(0.2f);
    EXPECT_GE(hints.GetCurrentAlpha(), 1.0f);
    HintItem& item = *hints.GetByName(hint);
    const Corvane::Vector2 window = item.GetWindowPos();
    const Corvane::Vector2 size = item.GetWindowSize();
    ASSERT_FALSE(game.Screenshot("portrait_hint").empty());
    // The hint's parchment fills its window, and the portrait sits on its left.
    const Corvane::Rect inside(window.x + 60, window.y + 20, window.x + size.x - 20, window.y + size.y - 10);
    EXPECT_GT(game.CountPixels(inside, [](uint32_t p) {
                  return Channel(p, 16) > 235 && Channel(p, 8) > 225 && Channel(p, 0) > 190 && Channel(p, 0) < 235;
              }), int(inside.Width() * inside.Height() / 3));
    const Corvane::Rect portrait(window.x + 10, window.y + 19, window.x + 50, window.y + 59);
    EXPECT_GT(game.CountPixels(portrait, [](uint32_t p) { return Channel(p, 16) < 200 || Channel(p, 0) < 150; }), 200);
    // Away from the portraits it goes at once.
    game.MoveMouse(500, 300);
    game.Step(2);
    EXPECT_EQ(hints.GetCurrentName(), "");

    // A click on the storehouse shows its page, with the object's icon and its upgrade dots.
    Level& level = *Level::GetSingletonPtr();
    Entity* storehouse = level.GetEntityManager()->GetByType(10);
    ASSERT_NE(storehouse, nullptr);
    const Corvane::Rect house = storehouse->GetHitRect();
    game.Click((house.left + house.right) / 2, (house.top + house.bottom) / 2);
    game.Step(2);
    EXPECT_EQ(GamePanel::GetSingletonPtr()->GetCurrent(), GamePanel::kPageStorehouse);
    EXPECT_NE(game.FindElement("STOREHOUSE_SHOP"), nullptr);
    ASSERT_FALSE(game.Screenshot("panel_storehouse").empty());
    game.MoveMouse(500, 300);

    // The menu button opens the game menu, and the level's clock stands still under it.
    ASSERT_TRUE(game.ClickElement(GamePanel::kMenuButton));
    ASSERT_TRUE(game.WaitForWindow(GamePanel::kGameMenuWindow));
    const float stopped = task.GetTime();
    game.StepFor(0.5f);
    EXPECT_EQ(task.GetTime(), stopped);
    ASSERT_FALSE(game.Screenshot("game_menu").empty());

    // Key M pays once per press, under the window too.
    const uint32_t money = task.GetMoney();
    game.PressKey('M');
    game.Step(3);
    EXPECT_EQ(task.GetMoney(), money + uint32_t(Game::kCheatMoney));
    game.GetMain()->ShowWindow(16);
    game.Step(2);
    EXPECT_GT(task.GetTime(), stopped);

    // Every level its tune: level 3 the first, level 4 the second, for a player who has won the first four
    // and seen the third level's clip.
    for (uint16_t level : {3, 4}) {
        Game::GetSingletonPtr()->LeaveLevel(Game::kScreenMap);
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
        GameInfo& info = *GameInfo::GetSingletonPtr();
        info.SetReachedLevel(4);
        for (uint32_t won = 0; won < 4; ++won)
            info.SetLevelResult(won, LEVEL_PASS_NONE);
        ProfileManager::GetSingletonPtr()->SelectProfile(1);
        dynamic_cast<Map&>(*game.GetMain()->GetByName("Map")).Init();
        game.StepFor(0.2f);
        ASSERT_TRUE(game.StartLevelFromMap(level));
        game.Step(5);
        EXPECT_TRUE(game.IsSoundPlaying(Game::TrackOf(level))) << level;
        EXPECT_EQ(game.GetMain()->GetCurrentMusic() != nullptr, true);
    }
    EXPECT_TRUE(game.IsSoundPlaying("Track2"));
    EXPECT_FALSE(game.IsSoundPlaying("Track1"));
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
