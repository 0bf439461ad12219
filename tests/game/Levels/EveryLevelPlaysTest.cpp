// End to end on the shipped content: every level of the game starts in the running game from its file, with
// no fatal check, and its first frames show the level (sky, ground, objects) rather than an empty screen.
// Levels 1, 5, 30 and 67 (one of each backdrop) are kept as build/screenshots/level_NN.png.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Game/Game.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Main.h"

TEST(EveryLevel, StartsInTheGameAndDrawsItsField)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu());

    const std::set<int> kept = {1, 5, 30, 67};
    for (int number = 1; number <= 67; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        Game* screen = Game::GetSingletonPtr();
        ASSERT_NE(screen, nullptr);
        screen->StartLevel(uint16_t(number));
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kGame));
        Level* level = Level::GetSingletonPtr();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->GetTaskInfo()->GetLevelNumber(), number);
        ASSERT_TRUE(game.Step(3));

        if (kept.count(number)) {
            char name[16];
            std::snprintf(name, sizeof name, "level_%02d", number);
            ASSERT_FALSE(game.Screenshot(name).empty());
        } else {
            game.Capture();
        }
        // A drawn level has many colours over the whole frame; an empty or garbled one has a handful.
        std::set<uint32_t> colours;
        for (int y = 0; y < 768; y += 8)
            for (int x = 0; x < 1024; x += 8)
                colours.insert(game.GamePixel(float(x), float(y)) & 0xF0F0F0u);
        EXPECT_GT(colours.size(), 40u);
        ASSERT_EQ(game.Asserts().Count(), 0u) << game.Asserts().Reports()[0];
    }
    EXPECT_EQ(game.Quit(), 0);
}
