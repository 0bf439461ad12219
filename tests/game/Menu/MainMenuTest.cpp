#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Game/GameInfo.h"
#include "GUI/AchievementSystem.h"
#include "GUI/MainMenu.h"
#include "GUI/MenuLogo.h"
#include "GUI/RewardShelfEntry.h"
#include "RenderTestSupport.h"

// The main menu's own arithmetic and its shelf's previews, without the game around them.

TEST(MainMenuMotion, TheEyesBlinkThreeTenthsEveryFourSecondsAndAHalf)
{
    // The tenth of the clock, modulo 43: 40, 41, 42 are half shut, shut, half shut.
    EXPECT_EQ(MainMenu::EyeFrameAt(3.95f), 0);
    EXPECT_EQ(MainMenu::EyeFrameAt(4.05f), 1);
    EXPECT_EQ(MainMenu::EyeFrameAt(4.15f), 2);
    EXPECT_EQ(MainMenu::EyeFrameAt(4.25f), 1);
    EXPECT_EQ(MainMenu::EyeFrameAt(4.35f), 0);
    EXPECT_EQ(MainMenu::EyeFrameAt(8.35f), 1); // 83 is 40 again
    // Only the low eight bits of the tenths count: at 25.6 s the count starts again from 0.
    EXPECT_EQ(MainMenu::EyeFrameAt(25.65f), 0);
}

TEST(MainMenuMotion, TheGirlSwaysByTheTablesAtTheClock)
{
    const Vector2 rest(100.0f, 200.0f);
    // At T = 1: the skirt's point (1, 2) moves 1.4 sin 3 sideways, the apron's (3, 3) 1.2 sin 4.4, the
    // body's (2, 1) 0.9 sin 1.5 down; the waist row stays.
    Vector2 p = MainMenu::Sway(MainMenu::kSkirt, 1, 2, rest, 1.0f);
    EXPECT_FLOAT_EQ(p.x, 100.0f + 1.4f * std::sin(3.0f));
    EXPECT_FLOAT_EQ(p.y, 200.0f);
    p = MainMenu::Sway(MainMenu::kApron, 3, 3, rest, 1.0f);
    EXPECT_FLOAT_EQ(p.x, 100.0f + 1.2f * std::sin(4.4f));
    p = MainMenu::Sway(MainMenu::kBody, 2, 1, rest, 1.0f);
    EXPECT_FLOAT_EQ(p.x, 100.0f);
    EXPECT_FLOAT_EQ(p.y, 200.0f + 0.9f * std::sin(1.5f));
    for (uint16_t j = 0; j < 4; ++j)
        EXPECT_FLOAT_EQ(MainMenu::Sway(MainMenu::kSkirt, j, 0, rest, 1.0f).x, 100.0f);
}

TEST(MainMenuMotion, TheMillRelaxesToItsIdleSpeedWithoutOvershootOrOverflow)
{
    // After a fast drag (10 rad/s) the wheel slows without passing 0.4 or going wild.
    float speed = 10.0f;
    float previous = speed;
    for (int i = 0; i < 600; ++i) {
        speed = MainMenu::RelaxMill(speed, 1.0f / 60.0f);
        ASSERT_TRUE(std::isfinite(speed));
        ASSERT_LE(speed, previous);
        ASSERT_GE(speed, MainMenu::kMillIdleSpeed);
        previous = speed;
    }
    EXPECT_FLOAT_EQ(speed, MainMenu::kMillIdleSpeed);
    // Backwards it comes up to the idle speed the same way; no speed passes the cap.
    EXPECT_GT(MainMenu::RelaxMill(-3.0f, 0.01f), -3.0f);
    EXPECT_FLOAT_EQ(MainMenu::RelaxMill(1e30f, 0.0f), MainMenu::kMillMaxSpeed);
    EXPECT_FLOAT_EQ(MainMenu::RelaxMill(-1e30f, 0.0f), -MainMenu::kMillMaxSpeed);
    EXPECT_TRUE(std::isfinite(MainMenu::RelaxMill(1e30f, 1.0f)));
    EXPECT_FLOAT_EQ(MainMenu::RelaxMill(0.4f, 1.0f), 0.4f);
}

TEST(MainMenuMotion, AnEmptyListOfResultsCountsAsAllGold)
{
    GameInfo info;
    info.GetLevelResults().clear();
    EXPECT_TRUE(MainMenu::AllGold());
    info.GetLevelResults().push_back(LEVEL_PASS_GOLD);
    EXPECT_TRUE(MainMenu::AllGold());
    info.GetLevelResults().push_back(LEVEL_PASS_SILVER);
    EXPECT_FALSE(MainMenu::AllGold());
}

namespace {

const char* const kAchievements = R"(
AchievementsData = { { Id = 0, MaxProgress = 1 }, { Id = 1, MaxProgress = 1 }, { Id = 2, MaxProgress = 1 } }
)";

// Two places that overlap in x from 40 to 60.
std::map<uint32_t, RewardShelfEntry> TwoPlaces()
{
    std::map<uint32_t, RewardShelfEntry> shelf;
    shelf[0].hitRect = Rect(0.0f, 0.0f, 60.0f, 40.0f);
    shelf[1].hitRect = Rect(40.0f, 0.0f, 100.0f, 40.0f);
    return shelf;
}

} // namespace

TEST(MainMenuShelf, ThePreviewGlowsUpPulsesAndStaysOnThePlaceTheMouseCameFrom)
{
    TestSupport::AssertRecorder asserts;
    LogCapture log;
    TestFiles files;
    files.Put("AchievementGui.lua", kAchievements);
    AchievementSystem achievements;
    achievements.LoadData();

    // From the first place on into the overlap: only the first glows.
    auto shelf = TwoPlaces();
    MainMenu::UpdatePreviews(shelf, Vector2(20.0f, 20.0f), 0.5f);
    EXPECT_FLOAT_EQ(shelf[0].glow, RewardShelfEntry::kMaxGlow * 0.25f);
    MainMenu::UpdatePreviews(shelf, Vector2(50.0f, 20.0f), 0.5f);
    EXPECT_EQ(shelf[0].hovered, 1);
    EXPECT_EQ(shelf[1].hovered, 0);
    EXPECT_FLOAT_EQ(shelf[1].glow, 0.0f);
    // Full after two seconds, then it pulses between three quarters and all of 0.4.
    MainMenu::UpdatePreviews(shelf, Vector2(50.0f, 20.0f), 1.0f);
    EXPECT_FLOAT_EQ(shelf[0].glow, RewardShelfEntry::kMaxGlow);
    MainMenu::UpdatePreviews(shelf, Vector2(50.0f, 20.0f), 0.2f);
    EXPECT_NEAR(shelf[0].glow, 0.4f * (0.75f + 0.25f * std::cos(1.0f)), 1e-5f);
    // Leaving fades from the glow reached: 0.4 x 0.885 of 0.4 is 1.77 s of glow, less this frame.
    const float reached = shelf[0].glow;
    MainMenu::UpdatePreviews(shelf, Vector2(500.0f, 20.0f), 0.25f);
    EXPECT_EQ(shelf[0].hovered, 0);
    EXPECT_NEAR(shelf[0].hoverTime, reached * 2.0f / 0.4f - 0.25f, 1e-5f);

    // Into the overlap from outside: both light up.
    auto fresh = TwoPlaces();
    MainMenu::UpdatePreviews(fresh, Vector2(50.0f, 20.0f), 0.5f);
    EXPECT_EQ(fresh[0].hovered, 1);
    EXPECT_EQ(fresh[1].hovered, 1);

    // A shelved reward shows no preview; a place whose achievement is gone is logged and skipped.
    achievements.GetAchievement(1)->SetShelved(true);
    auto shelved = TwoPlaces();
    shelved[7].hitRect = Rect(0.0f, 0.0f, 100.0f, 40.0f);
    MainMenu::UpdatePreviews(shelved, Vector2(80.0f, 20.0f), 0.5f);
    EXPECT_EQ(shelved[1].hovered, 0);
    EXPECT_EQ(shelved[7].hovered, 0);
    EXPECT_TRUE(log.Has("Награда удалена из меню ! GetItemById == 0"));
}

TEST(MainMenuLogo, ShowsOnlyWithBothPicturesAndOpensOnlyAWebAddress)
{
    TestSupport::AssertRecorder asserts;
    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
    namespace fs = std::filesystem;

    MenuLogo missing;
    missing.Load();
    EXPECT_FALSE(missing.IsAvailable());

    fs::create_directories("fsdata");
    files.Put("logo_na.png", FlatPng(40, 20, 0xFF0000FFu));
    files.Put("logo_a.png", FlatPng(40, 20, 0xFF00FF00u));
    files.Put("fsdata/logo_na.png", FlatPng(40, 20, 0xFF0000FFu));
    files.Put("fsdata/logo_a.png", FlatPng(40, 20, 0xFF00FF00u));
    MenuLogo logo;
    logo.Load();
    ASSERT_TRUE(logo.IsAvailable());
    EXPECT_EQ(Edges(logo.GetHitRect()), (E{0, 0, 40, 20}));
    logo.Update(Vector2(40.0f, 20.0f), false); // the edges count
    EXPECT_TRUE(logo.IsHovered());
    EXPECT_EQ(scene.Capture([&] { logo.Draw(); }).size(), 4u);
    logo.Update(Vector2(41.0f, 20.0f), false);
    EXPECT_FALSE(logo.IsHovered());

    // A fake xdg-open first on the path writes down what it was given.
    fs::create_directories("fakebin");
    const std::string out = fs::absolute("opened.txt").string();
    std::remove(out.c_str());
    TestSupport::WriteFile("fakebin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + out + ".part'\nmv '" + out +
                                                   ".part' '" + out + "'\n");
    fs::permissions("fakebin/xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (fs::absolute("fakebin").string() + ":" + oldPath).c_str(), 1);

    TestSupport::WriteFile("website.url", "[InternetShortcut]\nURL=file:///etc/passwd\n");
    logo.Update(Vector2(10.0f, 10.0f), true);
    EXPECT_TRUE(log.Has("website.url holds no single web address: the logo opens nothing"));
    TestSupport::WriteFile("website.url", "[InternetShortcut]\nURL=https://example.org/farm\n");
    logo.Update(Vector2(10.0f, 10.0f), true);
    for (int i = 0; i < 200 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(TestSupport::ReadFile(out), "https://example.org/farm");
    std::remove("website.url");
    EXPECT_FALSE(MenuLogo::OpenLink("website.url"));
    EXPECT_EQ(asserts.Count(), 0u);
}
