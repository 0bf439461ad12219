#include <gtest/gtest.h>

#include <SDL.h>
#include <chrono>
#include <cmath>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "GameApplication.h"
#include "GameDriver.h"
#include "GameGlobals.h"
#include "Main.h"
#include "ProgramProcess.h"
#include "Render/CursorManager.h"
#include "ScreenChecks.h"
#include "SplashScreen.h"

// The game started headless through the driver: the splash, the threaded load, the letterboxed frame, a
// second start, and quitting while the load runs.

namespace {

using namespace ScreenChecks;

// Two pixels of one picture drawn twice (mirrored copies of a strip): equal up to filtering.
bool Alike(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > 12)
            return false;
    return true;
}

void PushClose()
{
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
}

const std::vector<float> kProgressSteps{0.0f, 0.05f, 0.2f, 0.3f, 0.5f, 0.7f, 1.0f};

} // namespace

TEST(GameStart, TheSplashShowsAClickSkipsEachPictureAndTheLoadShowsItsStepsInOrder)
{
    GameDriver game;
    ASSERT_TRUE(game.Start());
    std::vector<float> progress;
    game.GetMain()->SetProgressObserver([&progress](float p) { progress.push_back(p); });
    SplashScreen* splash = game.App()->GetSplash();
    ASSERT_GE(splash->GetImageCount(), 2u) << "the content's splash pictures";

    // Two and a half seconds in, the first picture is fully shown over the whole screen.
    game.StepFor(2.5f);
    ASSERT_FALSE(game.Screenshot("splash").empty());
    EXPECT_EQ(splash->GetIndex(), 0);
    EXPECT_EQ(splash->GetAlpha(), 1.0f);
    EXPECT_LT(game.CountPixels(Corvane::Rect(0, 0, 1024, 768), IsBlack), 1024 * 768 / 10);
    EXPECT_EQ(game.CurrentScreen(), -1);

    // A click moves to the next picture, unseen at first; the last click ends the splash and the load runs.
    game.Click(512, 384);
    EXPECT_EQ(splash->GetIndex(), 1);
    EXPECT_EQ(splash->GetAlpha(), 0.0f);
    ASSERT_TRUE(game.SkipSplash());
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    EXPECT_EQ(progress, kProgressSteps);
    EXPECT_TRUE(game.IsSoundPlaying("MainMenu"));
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
    EXPECT_EQ(game.Quit(), 0);
}

TEST(GameStart, ClosingTheWindowDuringTheLoadStopsItBetweenStepsAndTheGameEndsCleanly)
{
    GameDriver game;
    ASSERT_TRUE(game.Start());
    std::vector<float> progress;
    // The close arrives while the loading thread works; the main thread hears it while it waits.
    game.GetMain()->SetProgressObserver([&progress](float p) {
        progress.push_back(p);
        if (p == 0.3f)
            PushClose();
    });
    bool menuShown = false;
    game.OnEachFrame([&] { menuShown = menuShown || game.CurrentScreen() == GameDriver::kMainMenu; });
    ASSERT_TRUE(game.SkipSplash());
    for (int i = 0; i < 100 && game.Step(); ++i) {
    }
    EXPECT_FALSE(game.IsRunning());
    EXPECT_FALSE(menuShown);
    // The screens went with the game's shutdown.
    EXPECT_EQ(game.GetMain(), nullptr);
    EXPECT_EQ(game.Finish(), 0);
    // Stopped between steps: never to the end, and not before the close was asked for.
    ASSERT_GE(progress.size(), 4u);
    EXPECT_EQ(std::vector<float>(progress.begin(), progress.begin() + 4),
              std::vector<float>(kProgressSteps.begin(), kProgressSteps.begin() + 4));
    EXPECT_LT(progress.size(), kProgressSteps.size());
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
}

TEST(GameStart, ASecondStartAsksTheRunningGameToComeForwardAndEndsWithZero)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu());
    // The program itself, from the game's folder with the same per-user folder.
    TestSupport::Program second(CORVANE_RUN_DIR "/brambleton", game.WorkFolder(), game.DataHome());
    const TestSupport::Ended ended = second.Wait(std::chrono::seconds(30));
    ASSERT_EQ(ended.exitCode, 0) << "the second start did not end with zero (signal " << ended.signal << "): "
                                 << ended.errors;
    // The first goes on, and heard the request.
    EXPECT_TRUE(game.Step(2));
    EXPECT_EQ(game.App()->GetRaiseCount(), 1u);
    EXPECT_EQ(game.CurrentScreen(), GameDriver::kMainMenu);
    EXPECT_EQ(game.Quit(), 0);
}

TEST(GameStart, OnAWideDisplayTheFrameIsPillarboxedBetweenMirroredSideStripsOnceTheGameHasStarted)
{
    GameDriver game({1280, 720});
    ASSERT_TRUE(game.Start());
    // The splash shows plain black margins: the strips belong to the started game.
    game.StepFor(2.5f);
    game.Capture();
    EXPECT_TRUE(IsBlack(game.Pixel(80, 360)));
    EXPECT_TRUE(IsBlack(game.Pixel(1200, 360)));
    EXPECT_FALSE(IsBlack(game.Pixel(640, 360)));

    ASSERT_TRUE(game.StartToMainMenu());
    ASSERT_TRUE(game.ClickElement("MAINMENU_OPTIONS"));
    ShowAndShoot(game, 5, "letterbox_1280x720");
    // 4:3 in 16:9: the picture is 960 pixels wide from x = 160; a game point lands where the mapping says.
    EXPECT_EQ(game.ToWindow(0, 0).x, 160.0f);
    EXPECT_EQ(game.ToWindow(1024, 768).x, 1120.0f);
    EXPECT_EQ(game.ToWindow(0, 768).y, 720.0f);
    // The strips fill both margins, each the other's mirror image.
    int filled = 0;
    for (int y = 40; y < 720; y += 80) {
        for (int k = 0; k < 160; k += 23) {
            filled += IsBlack(game.Pixel(159 - k, y)) ? 0 : 1;
            EXPECT_TRUE(Alike(game.Pixel(159 - k, y), game.Pixel(1120 + k, y))) << k << "," << y;
        }
    }
    EXPECT_EQ(filled, 9 * 7);
    // The options window sits in the middle of the picture, where its OK button shows its caption.
    const Corvane::Rect ok = game.ElementArea("OPT_OK_BUTTON");
    EXPECT_GT(game.CountPixels(ok, IsInkWhite), 40);

    // The game's own cursor, when chosen, is drawn with its tip where the pointer is; the window system's
    // pointer is hidden then.
    game.MoveMouse(300, 620);
    const Corvane::Vector2 tip = game.ToWindow(300, 620);
    const auto cream = [](uint32_t p) { return Channel(p, 16) > 230 && Channel(p, 8) > 215 && Channel(p, 0) > 180; };
    game.Capture();
    EXPECT_FALSE(cream(game.Pixel(int(tip.x) + 8, int(tip.y) + 20)));
    gSoftwareCursor = 1;
    game.Step();
    game.Capture();
    gSoftwareCursor = 0;
    EXPECT_TRUE(game.App()->GetCursorManager()->IsDrawnByGame());
    EXPECT_TRUE(cream(game.Pixel(int(tip.x) + 8, int(tip.y) + 20)));
    EXPECT_FALSE(cream(game.Pixel(int(tip.x) - 4, int(tip.y) - 4)));
    EXPECT_EQ(game.Quit(), 0);
}

TEST(GameStart, OnATallDisplayTheFrameIsLetterboxedBetweenMirroredTopAndBottomStrips)
{
    GameDriver game({1024, 1024});
    ASSERT_TRUE(game.StartToMainMenu());
    ASSERT_TRUE(game.ClickElement("MAINMENU_EXIT"));
    ShowAndShoot(game, 15, "letterbox_1024x1024");
    EXPECT_EQ(game.ToWindow(0, 0).y, 128.0f);
    EXPECT_EQ(game.ToWindow(0, 768).y, 896.0f);
    // The 60-pixel strips meet the picture; beyond them the margins stay black.
    for (int x = 20; x < 1024; x += 100) {
        for (int k = 0; k < 60; k += 11) {
            EXPECT_FALSE(IsBlack(game.Pixel(x, 127 - k))) << x << "," << k;
            EXPECT_TRUE(Alike(game.Pixel(x, 127 - k), game.Pixel(x, 896 + k))) << x << "," << k;
        }
        EXPECT_TRUE(IsBlack(game.Pixel(x, 30)));
        EXPECT_TRUE(IsBlack(game.Pixel(x, 1000)));
    }
    EXPECT_FALSE(IsBlack(game.GamePixel(512, 700)));
    EXPECT_EQ(game.Quit(), 0);
}

TEST(GameStart, AScreenThatAsksForRoundAfterRoundGetsABoundedNumberOfThemInAFrame)
{
    // Stands in for the main menu for one frame, always asking for another round.
    class Greedy : public Blank {
    public:
        void Load() override {}
        void Init() override {}
        bool Update(float) override { return ++rounds, false; }
        void Draw() override {}
        int rounds = 0;
    };
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu());
    Main* main = game.GetMain();
    Blank* menu = main->GetByName("MainMenu");
    Greedy greedy;
    main->Replace("MainMenu", &greedy);
    EXPECT_TRUE(game.Step());
    main->Replace("MainMenu", menu);
    EXPECT_EQ(greedy.rounds, GameApplication::kMaxUpdateRounds);
    EXPECT_EQ(game.Quit(), 0);
}

TEST(GameStart, LosingTheFocusPausesALevelBehindTheGameMenuButNotTheMenusNorAnOpenWindow)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu());
    game.App()->SetActive(false);
    game.Step(2);
    EXPECT_EQ(game.CurrentWindow(), GameDriver::kNoWindow);
    // In a level with a window open, that window stays the only one.
    game.GetMain()->SetCurrent(GameDriver::kGame);
    game.GetMain()->ShowWindow(11);
    game.Step(2);
    EXPECT_EQ(game.CurrentWindow(), 11);
    // In a level with none, the game menu comes up.
    game.GetMain()->ShowWindow(GameDriver::kNoWindow);
    game.Step();
    EXPECT_EQ(game.CurrentWindow(), 3);
    game.App()->SetActive(true);
    EXPECT_EQ(game.Quit(), 0);
}
