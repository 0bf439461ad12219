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

// The closing clip as a player reaches it: every level opened with the developers' key on the map, the last
// one won with the level's key, its results' OK. In the prize scene the judge holds out her rosette whole:
// on the row through its yellow middle, its blue reaches as far right as left (it was once cut short on the
// right by the edge of her picture). Picture: build/screenshots/closing_clip_prize.png.
TEST(ClipPlayed, TheClosingClipsPrizeShowsTheJudgesRosetteWhole)
{
    GameDriver game({.frameTime = 0.05f});
    ASSERT_TRUE(game.StartToMap());
    game.PressKey(0x74); // F5
    game.StepFor(1.0f);
    game.AnswerRewards();
    ASSERT_TRUE(game.StartLevelFromMap(67));
    game.PressKey('9');
    const LevelTaskInfo& task = *LevelTaskInfo::GetSingletonPtr();
    for (int presses = 0; presses < 50 && !task.IsAllDone(); ++presses)
        game.PressKey('M');
    ASSERT_TRUE(task.IsAllDone());
    ASSERT_TRUE(game.WaitForWindow(2, 200)); // the results
    for (int tries = 0; tries < 3 && game.CurrentScreen() == GameDriver::kGame; ++tries) {
        game.ClickElement("LEV_STAT_OK_BUTTON");
        game.StepFor(0.5f);
    }
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips, 100));
    ScriptMoview* player = ScriptMoview::GetSingletonPtr();
    ASSERT_EQ(player->GetClipNumber(), 6u);
    ASSERT_TRUE(game.WaitUntil([&] { return player->GetScene() && player->GetScene()->GetClock() >= 25.0f; }, 1000));
    ASSERT_FALSE(game.Screenshot("closing_clip_prize").empty());

    constexpr float kRow = 418.0f; // the rosette's middle row, the judge standing at (290, 300)
    const auto yellow = [](uint32_t p) { return Red(p) > 220 && Green(p) > 180 && Blue(p) < 130; };
    const auto blue = [](uint32_t p) { return Blue(p) > 150 && Red(p) < 100; };
    int first = -1, last = -1;
    for (int x = 380; x < 480; ++x)
        if (yellow(game.GamePixel(float(x), kRow)))
            first = first < 0 ? x : first, last = x;
    ASSERT_GE(first, 0) << "no rosette on the row";
    const int middle = (first + last) / 2;
    int left = middle, right = middle;
    while (left > middle - 40 && (yellow(game.GamePixel(float(left - 1), kRow)) || blue(game.GamePixel(float(left - 1), kRow))))
        --left;
    while (right < middle + 40 && (yellow(game.GamePixel(float(right + 1), kRow)) || blue(game.GamePixel(float(right + 1), kRow))))
        ++right;
    EXPECT_GT(right - middle, 12) << "the rosette's right part is missing";
    EXPECT_NEAR(right - middle, middle - left, 3) << "from " << left << " to " << right << " about " << middle;
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
