#include <gtest/gtest.h>

#include <cstdint>

#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "GUI/ClipScene.h"
#include "GUI/ScriptMoview.h"
#include "Main.h"
#include "Profile.h"

namespace {

int Red(uint32_t p)
{
    return int(p >> 16 & 0xFF);
}
int Green(uint32_t p)
{
    return int(p >> 8 & 0xFF);
}
int Blue(uint32_t p)
{
    return int(p & 0xFF);
}

} // namespace

TEST(ClipPlayed, ANewPlayersFirstPlayShowsTheFirstClipWhoseSkipButtonStartsLevelOne)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu("Hazel"));
    ASSERT_EQ(ProfileManager::GetSingletonPtr()->GetClipRecord(), -1);
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips, 5));
    EXPECT_EQ(ProfileManager::GetSingletonPtr()->GetClipRecord(), 0);
    ScriptMoview* player = ScriptMoview::GetSingletonPtr();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetClipNumber(), 1u);

    // Five seconds in, the truck stands in the lane under the sky, the farm's sign beside it, the skip
    // button in the corner.
    ASSERT_TRUE(game.WaitUntil([&] { return player->GetScene() && player->GetScene()->GetClock() >= 5.0f; }, 400));
    ASSERT_FALSE(game.Screenshot("clip1").empty());
    const uint32_t sky = game.GamePixel(560, 230);
    EXPECT_TRUE(Blue(sky) > 200 && Red(sky) < 200) << std::hex << sky;
    const uint32_t cab = game.GamePixel(215, 540);
    EXPECT_TRUE(Red(cab) > 170 && Green(cab) < 110 && Blue(cab) < 90) << std::hex << cab;
    const uint32_t sign = game.GamePixel(800, 495);
    EXPECT_TRUE(Red(sign) > 150 && Green(sign) > 100 && Blue(sign) < 120) << std::hex << sign;
    const Corvane::Rect skip = game.ElementArea("CLIP_SKIP_BUTTON");
    EXPECT_GT(skip.left, 700.0f);
    EXPECT_LT(skip.bottom, 100.0f);

    ASSERT_TRUE(game.ClickElement("CLIP_SKIP_BUTTON"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kGame, 600));
    EXPECT_EQ(game.CurrentWindow(), 1);
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_NE(Level::GetSingletonPtr(), nullptr);
    EXPECT_EQ(Level::GetSingletonPtr()->GetTaskInfo()->GetLevelNumber(), 1);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
