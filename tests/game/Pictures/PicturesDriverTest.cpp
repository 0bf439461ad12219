// The game's pictures photographed as a player meets them (under build/screenshots/): the level map, whose
// path crosses the water on bridges, and a far player's map with the mills' sails and the wheel turning; the results of a level won fast with two achievements,
// with the farm cursor over the window's dark cover; the level loading screen's last frame; each clip at its
// end, the opening clip's last line on black too; a first-level customer who wants two; and level 5's rope,
// which ends above the floor.

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "Game/GameInfo.h"
#include "Game/Level.h"
#include "Game/LevelStatisticsWindow.h"
#include "GameApplication.h"
#include "Platform/GLGraphicsDevice.h"
#include "Render/RenderSystem.h"
#include "GameDriver.h"
#include "GameGlobals.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/ClipScene.h"
#include "GUI/ScriptMoview.h"
#include "Main.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "Map.h"
#include "Profile.h"
#include "PlayByClicks.h"
#include "ScriptedPlayer.h"
#include "WindowManager.h"

namespace {

constexpr int kStatisticsWindow = 2;
constexpr int kRewardWindow = 7;
constexpr int kOpenEveryLevelKey = 0x74; // the developers' F5 on the map
constexpr int kMeetTheGoalsKey = '9';    // the developers' key in a level
constexpr uint32_t kTenSales = 4;      // the tenth sale
constexpr uint32_t kFiveBestTimes = 9; // the fifth new best time

bool Cream(uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) > 220 && ((pixel >> 8) & 0xFF) > 190;
}

// Steps the clip in play until its clock reaches the time, then photographs it.
bool PhotographClipAt(GameDriver& game, float clock, const std::string& name)
{
    ScriptMoview* player = ScriptMoview::GetSingletonPtr();
    return player && game.WaitUntil([&] { return player->GetScene() && player->GetScene()->GetClock() >= clock; }, 2000) &&
           !game.Screenshot(name).empty();
}

// A player's progress as of having won the levels before the reached one with gold, saved; the game is left.
bool SaveFarPlayer(GameDriver& game, const char* name, uint16_t reached)
{
    if (!game.StartToMainMenu(name))
        return false;
    GameInfo& info = *GameInfo::GetSingletonPtr();
    for (uint16_t won = 0; won + 1 < reached; ++won)
        info.SetLevelResult(won, LEVEL_PASS_GOLD);
    info.SetReachedLevel(reached);
    return ProfileManager::GetSingletonPtr()->SaveProgress() && game.Quit() == 0;
}

// The planks of a bridge, and the water the map scrolls under its landscape.
bool Wood(uint32_t pixel)
{
    const Rgb c = Channels(pixel);
    return c.r > c.g + 25 && c.g > c.b + 15 && c.r < 200;
}

bool Water(uint32_t pixel)
{
    const Rgb c = Channels(pixel);
    return c.b > c.r + 40 && c.b > c.g;
}

bool Gold(uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 140 && (pixel & 0xFF) < 90;
}

} // namespace

TEST(PicturesPlayed, TheMapsPathCrossesItsWaterOnWood)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMap());
    ASSERT_FALSE(game.Screenshot("pictures_map").empty());

    // The stream from the wheel's race passes under the path to level 26 on planks, and runs on below it.
    EXPECT_GT(game.CountPixels(Corvane::Rect(108, 357, 130, 380), Wood), 60) << "no bridge where the path crosses the stream";
    EXPECT_GT(game.CountPixels(Corvane::Rect(112, 386, 126, 400), Water), 60) << "no water below the bridge";
    // Beside it the buttons stand on the grass: no water around level 26's button.
    EXPECT_EQ(game.CountPixels(Corvane::Rect(140, 344, 176, 388), Water), 0);
}

TEST(PicturesPlayed, AFarPlayersMapShowsItsSceneryTheMillsSailsAndTheWheelTurning)
{
    GameDriver game;
    // A player who has won all but the last level: every piece of scenery the levels bring is out.
    ASSERT_TRUE(SaveFarPlayer(game, "Hazel", 66));
    ASSERT_TRUE(game.StartToMap("Hazel"));
    game.Step(2);
    game.AnswerRewards();
    game.StepFor(2.0f);
    ASSERT_FALSE(game.Screenshot("pictures_map_far").empty());

    // The middle mill's sails and the wheel turn: their squares change from one moment to the next.
    const Corvane::Rect sails(540, 353, 568, 381), wheel(121, 294, 177, 350);
    auto picture = [&](const Corvane::Rect& area) {
        std::vector<uint32_t> pixels;
        for (float y = area.top; y < area.bottom; ++y)
            for (float x = area.left; x < area.right; ++x)
                pixels.push_back(game.GamePixel(x, y));
        return pixels;
    };
    game.Capture();
    const std::vector<uint32_t> sails0 = picture(sails), wheel0 = picture(wheel);
    game.StepFor(0.5f);
    game.Capture();
    auto changed = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += a[i] != b[i] ? 1 : 0;
        return n;
    };
    EXPECT_GT(changed(sails0, picture(sails)), 40) << "the mill's sails stand still";
    EXPECT_GT(changed(wheel0, picture(wheel)), 80) << "the wheel stands still";
    ASSERT_FALSE(game.Screenshot("pictures_map_far_later").empty());
}

TEST(PicturesPlayed, TheResultsShowTheCupUnderThePlaqueTheAchievementsLineAndTheCursorOverTheCover)
{
    GameDriver::Options options;
    options.frameTime = 0.05f;
    GameDriver game(options);

    // The player's profile as a first run leaves it: one sale short of ten and one best time short of
    // five, and the farm cursor chosen in the options.
    ASSERT_TRUE(game.StartToMainMenu());
    for (uint32_t id : {kTenSales, kFiveBestTimes}) {
        AchievementRecord* record = game.GetMain()->GetAchievementSystem()->GetAchievement(id);
        ASSERT_NE(record, nullptr);
        record->SetProgress(record->GetMaxProgress() - 1);
    }
    gSoftwareCursor = 1;
    ASSERT_TRUE(ProfileManager::GetSingletonPtr()->SaveAchievements());
    ASSERT_TRUE(ProfileManager::GetSingletonPtr()->SaveSettings());
    ASSERT_EQ(game.Quit(), 0);

    // Level 1 played to its goals in its gold time: both achievements fall in it.
    ASSERT_TRUE(game.StartFirstLevel(1));
    ASSERT_NE(gSoftwareCursor, 0);
    ScriptedPlayer player(game);
    ASSERT_TRUE(player.PlayToGoals(600.0f));
    auto* results = dynamic_cast<LevelStatisticsWindow*>(game.GetMain()->GetWindowManager()->GetWindow(kStatisticsWindow));
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(game.WaitUntil([&] { return results->IsCountingDone(); }, 400));
    game.StepFor(2.0f);
    EXPECT_EQ(results->GetMedal(), LevelStatisticsWindow::kGold);
    EXPECT_EQ(game.GetMain()->GetAchievementSystem()->GetWonCounter(), 2u);

    // The pointer rests on the dark cover beside the window.
    game.MoveMouse(800.0f, 560.0f);
    game.Step(2);
    ASSERT_FALSE(game.Screenshot("pictures_statistics").empty());

    // The cup stands below the title's plaque: the plaque's wood, not gold, over the cup's column (the
    // plaque's brass stud stands just right of it).
    EXPECT_EQ(game.CountPixels(Corvane::Rect(440, 60, 528, 112), Gold), 0) << "gold over the plaque";
    EXPECT_GT(game.CountPixels(Corvane::Rect(440, 130, 568, 280), Gold), 1000) << "no gold cup below the plaque";

    // The arrow keeps its cream over the cover: the game draws it after the whole frame, darkening and
    // all, while the field beside it is darkened (its sky, light green without the cover, reads dark).
    EXPECT_TRUE(Cream(game.GamePixel(805.0f, 582.0f))) << std::hex << game.GamePixel(805.0f, 582.0f);
    const uint32_t hill = game.GamePixel(900.0f, 250.0f);
    EXPECT_LT((hill >> 8) & 0xFF, 150u) << std::hex << hill;
}

TEST(PicturesPlayed, TheLevelsLoadingScreenEndsWithItsFenceAndGroundAcrossTheWholeWidth)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMap());
    // The loading screen's last frame, read where it is drawn, once the load has reached its end.
    std::mutex mutex;
    std::vector<uint32_t> last;
    int width = 0, height = 0;
    Level::SetProgressObserver([&](float p) {
        std::lock_guard<std::mutex> lock(mutex);
        if (p < 1.0f || !last.empty())
            return;
        auto* device = dynamic_cast<Corvane::Platform::GLGraphicsDevice*>(game.App()->GetRenderSystem()->GetDevice());
        if (!device)
            return;
        device->GetClientSize(width, height);
        last.resize(size_t(width) * size_t(height));
        if (!device->ReadPixels(0, 0, width, height, last.data()))
            last.clear();
    });
    const bool started = game.StartLevelFromMap(1);
    Level::SetProgressObserver(nullptr);
    ASSERT_TRUE(started);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(last.size(), size_t(1024 * 768));
    ASSERT_FALSE(WriteScreenshot("pictures_loading", last, width, height).empty());
    auto at = [&](int x, int y) { return last[size_t(y) * 1024u + size_t(x)]; };
    // The ground's dark earth and the fence's wood reach the right edge: no column of the hills' green. The
    // middle is left out: one of the farm folk, drawn by chance, stands there in front of the fence.
    for (int x : {0, 1010, 1023}) {
        const uint32_t earth = at(x, 760);
        EXPECT_GT((earth >> 16) & 0xFF, (earth >> 8) & 0xFF) << "x " << x << std::hex << " " << earth;
        const uint32_t rail = at(x, 590);
        EXPECT_GT((rail >> 16) & 0xFF, (rail >> 8) & 0xFF) << "x " << x << std::hex << " " << rail;
    }
}

TEST(PicturesPlayed, EachClipEndsOnItsLastPictureWithTheSunAboveTheHillsAndWrennaWithBothArms)
{
    GameDriver game(PlayByClicks::Headless(0.05f));

    // A new player's first play: the opening clip, whose sun rises behind the hills at dawn.
    ASSERT_TRUE(game.StartToMainMenu("Hazel"));
    ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips, 5));
    ASSERT_TRUE(PhotographClipAt(game, 32.5f, "pictures_clip1_sunrise"));
    // Between the hills' tops and the land's upper edge the dawn sky shows, not a cut through the sun.
    const uint32_t sky = game.GamePixel(770.0f, 360.0f);
    EXPECT_GT((sky >> 16) & 0xFF, 200u) << std::hex << sky;
    // Wrenna's two arms: the hand on the hoe at her right, the other arm down her left side.
    auto skin = [](uint32_t p) { return (p >> 16 & 0xFF) > 230 && (p >> 8 & 0xFF) > 185 && (p >> 8 & 0xFF) < 225 && (p & 0xFF) < 200; };
    EXPECT_GT(game.CountPixels(Corvane::Rect(228.0f, 535.0f, 252.0f, 560.0f), skin), 60) << "no hand on the hoe";
    EXPECT_GT(game.CountPixels(Corvane::Rect(443.0f, 505.0f, 468.0f, 560.0f), skin), 60) << "no arm at her left";
    ASSERT_TRUE(PhotographClipAt(game, 36.5f, "pictures_clip1_end"));
    // Faded to black, its last line alone until the last picture has played.
    ASSERT_TRUE(PhotographClipAt(game, 40.5f, "pictures_clip1_last_line"));
    EXPECT_LT(game.GamePixel(100.0f, 100.0f) & 0xFFFFFF, 0x101010u) << std::hex << game.GamePixel(100.0f, 100.0f);
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kGame, 400));
    ASSERT_EQ(game.Quit(), 0);

    // A player far along the map, who has seen only that clip: each level that opens with a clip plays it.
    ASSERT_TRUE(SaveFarPlayer(game, "Hazel", 60));
    const struct {
        uint16_t level;
        uint32_t clip;
        float end;
    } clips[] = {{3, 2, 26.0f}, {10, 3, 26.0f}, {22, 4, 35.0f}, {48, 5, 29.0f}};
    for (const auto& [level, clip, end] : clips) {
        SCOPED_TRACE("clip " + std::to_string(clip));
        ASSERT_TRUE(game.StartToMap("Hazel"));
        game.Step(2);
        game.AnswerRewards();
        const Corvane::Rect button = Map::GetLevelPlate(level);
        for (int i = 0; i < 2 && game.CurrentWindow() != 12; ++i) {
            game.Click((button.left + button.right) / 2.0f, (button.top + button.bottom) / 2.0f);
            game.WaitForWindow(12, 60);
        }
        ASSERT_TRUE(game.ClickElement("STARTNEW_OK")) << "window " << game.CurrentWindow();
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips, 100));
        EXPECT_EQ(ScriptMoview::GetSingletonPtr()->GetClipNumber(), clip);
        ASSERT_TRUE(PhotographClipAt(game, end - 1.5f, "pictures_clip" + std::to_string(clip) + "_end"));
        EXPECT_EQ(game.Quit(), 0);
    }
}

TEST(PicturesPlayed, TheClosingClipEndsOnItsLastPicture)
{
    GameDriver game(PlayByClicks::Headless(0.05f));
    // Every level opened on the map and the last one won at once, by the developers' keys; the results'
    // OK (the first may only show the count whole) plays the closing clip.
    ASSERT_TRUE(game.StartToMap());
    game.Step(2);
    game.AnswerRewards();
    game.PressKey(kOpenEveryLevelKey);
    ASSERT_TRUE(game.WaitForWindow(kRewardWindow, 60));
    game.AnswerRewards();
    ASSERT_TRUE(game.StartLevelFromMap(67));
    game.PressKey(kMeetTheGoalsKey);
    for (int presses = 0; presses < 50 && game.CurrentWindow() != kStatisticsWindow; ++presses)
        game.PressKey('M');
    ASSERT_TRUE(game.WaitForWindow(kStatisticsWindow, 200));
    for (int tries = 0; tries < 3 && game.CurrentWindow() == kStatisticsWindow; ++tries) {
        ASSERT_TRUE(game.ClickElement("LEV_STAT_OK_BUTTON"));
        game.Step(3);
    }
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips, 100));
    EXPECT_EQ(ScriptMoview::GetSingletonPtr()->GetClipNumber(), 6u);
    ASSERT_TRUE(PhotographClipAt(game, 40.5f, "pictures_clip6_end"));
    EXPECT_EQ(game.Quit(), 0);
}

TEST(PicturesPlayed, TheFirstLevelsCustomerWhoWantsTwoShowsHisCountOnATagBesideHisBubble)
{
    GameDriver::Options options;
    options.drawEvery = 0;
    GameDriver game(options);
    ASSERT_TRUE(game.StartFirstLevel(1));
    PersManager& manager = *Level::GetSingletonPtr()->GetPersManager();
    // Customers come while the shop has goods: the level played as a player plays it, until the first
    // customer who wants two stands in the queue with his bubble up, photographed then.
    std::string photograph;
    ScriptedPlayer player(game);
    player.OnEachTurn([&] {
        if (!photograph.empty())
            return;
        for (const auto& [key, pers] : manager.GetBuyers())
            if (auto* customer = dynamic_cast<PersRunBuyer*>(pers); customer && customer->IsActive() &&
                customer->GetWantedTotal() == 2 && customer->GetPath().empty()) {
                photograph = game.Screenshot("pictures_customer_two");
                // The tag at the bubble's right edge: white, with the dark figures on it.
                const Corvane::Vector2 tag = customer->GetBubblePosition() + Corvane::Vector2(84.0f, 20.0f);
                const Corvane::Rect area(tag.x, tag.y + 2.0f, tag.x + 24.0f, tag.y + 22.0f);
                EXPECT_GT(game.CountPixels(area, [](uint32_t p) { return (p & 0xFF) > 235 && ((p >> 8) & 0xFF) > 235; }), 150);
                EXPECT_GT(game.CountPixels(area, [](uint32_t p) { return ((p >> 16) & 0xFF) < 90 && (p & 0xFF) > 60; }), 15)
                    << "no dark figures on the tag";
                return;
            }
    });
    player.PlayToGoals(600.0f);
    EXPECT_FALSE(photograph.empty());
}

TEST(PicturesPlayed, TheRopeOfLevel5EndsAboveTheFloorBehindTheShelfBoxNotInTheSoil)
{
    GameDriver game;
    ASSERT_TRUE(game.StartFirstLevel(5));
    game.StepFor(1.0f);
    ASSERT_FALSE(game.Screenshot("pictures_level5_rope").empty());
    // The rope hangs down column 7 to its knot over the ground floor's opening; below the floor's edge
    // there is only earth and stones.
    const auto rope = [](uint32_t p) {
        const Rgb c = Channels(p);
        return c.r > 180 && c.r < 225 && c.g > 140 && c.g < 180 && c.b > 80 && c.b < 125;
    };
    EXPECT_GT(game.CountPixels(Corvane::Rect(470.0f, 300.0f, 490.0f, 370.0f), rope), 100) << "no rope down the column";
    EXPECT_EQ(game.CountPixels(Corvane::Rect(460.0f, 518.0f, 500.0f, 560.0f), rope), 0) << "the rope hangs into the soil";
    // Behind the shop's shelf box it passes out of sight: the box's base hides its lower end and knot.
    EXPECT_EQ(game.CountPixels(Corvane::Rect(460.0f, 482.0f, 500.0f, 504.0f), rope), 0) << "the rope shows through the shelf box's base";
}
