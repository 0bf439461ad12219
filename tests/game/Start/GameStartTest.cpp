#include <gtest/gtest.h>

#include "GameDriver.h"

TEST(GameStart, Smoke)
{
    GameDriver game;
    ASSERT_TRUE(game.Start());
    game.Click(512, 384);
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    game.StepFor(1.0f);
    game.Screenshot("smoke");
    for (auto& r : game.Asserts().Reports()) printf("%s\n", r.c_str());
    EXPECT_EQ(game.Quit(), 0);
}
