#pragma once
// Runs the real game headless inside the test's own process, for end-to-end tests. The game starts in a
// folder of its own that sees the shipped content (build/run's media and fsdata), with a per-user folder
// of its own, SDL's offscreen video (a display of the size the test chooses, full screen as on a first
// run) and the dummy sound driver. Time moves only when the test steps: every frame lasts exactly the
// frame time. Input goes in through the platform's input layer in game coordinates (1024 x 768), mapped
// through the letterbox to the window's pixels, so every click takes the path a real one takes.
//
//     GameDriver game;                        // or GameDriver game({1280, 720}) for side strips
//     ASSERT_TRUE(game.Start());
//     game.Click(512, 384);                   // skips the splash picture
//     ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
//     ASSERT_TRUE(game.ClickElement("MAINMENU_OPTIONS"));
//     EXPECT_TRUE(game.WaitForWindow(5));
//     game.Screenshot("options");             // build/screenshots/options.png
//     EXPECT_EQ(game.Quit(), 0);
//
// The game's objects stay reachable (App(), GetMain()); a fatal check is recorded, not asked
// (Asserts()). One driver runs at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "UnseenClicks.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class GuiElement;
}
class GameApplication;
class GameEntry;
class Main;

// Writes window pixels (0xAARRGGBB, rows from the top) as build/screenshots/<name>.png, opaque, replacing the
// file whole; returns the path. Tests that draw without the driver write their pictures with it too.
std::string WriteScreenshot(const std::string& name, const std::vector<uint32_t>& pixels, int width, int height);

// Where a GUI element takes the mouse, in game coordinates, whether or not its container is shown.
Corvane::Rect ElementAreaOf(const Corvane::GuiElement& element);

// A captured pixel's (0xAARRGGBB) red, green and blue, for the tests handed to CountPixels.
struct Rgb {
    int r, g, b;
};
inline Rgb Channels(uint32_t p)
{
    return Rgb{int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

class GameDriver {
public:
    enum Screen : int { kGame = 0, kMap = 1, kMainMenu = 2, kClips = 3 };
    static constexpr int kNoWindow = 16;
    static constexpr int kNameEntry = 9;

    struct Options {
        int width = 1024;  // the display's size in pixels: the window covers it
        int height = 768;
        float frameTime = 1.0f / 60.0f; // 0: the real clock, for benchmarks
        // The tutorial's tips, off unless a test asks for them (as after the options' box is cleared): a
        // first level's lessons would otherwise hold the game still until their notes are clicked away.
        bool tips = false;
        // What the game seeds its random source with in place of the calendar time: the same seed and the
        // same input replay a run.
        uint32_t seed = 20240607u;
        // One frame in this many is drawn (0: none, 1: every frame). The update runs on every step either
        // way; Capture and Screenshot draw the frame they ask for.
        int drawEvery = 1;
        // Frames follow each other at once unless paced to the display's refresh as the program paces them.
        bool paced = false;
        const char* videoDriver = "offscreen"; // "x11" for a benchmark under a virtual X server
        // A folder of level files (levNN.lev) played in place of the shipped ones of the same name (null:
        // the shipped levels only).
        const char* levelFolder = nullptr;
    };

    GameDriver();
    explicit GameDriver(const Options& options);
    // Ends a game still running and puts the folder, the clock and the display back.
    ~GameDriver();

    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Everything up to the first frame: false when the game did not start. After the game has ended it
    // starts it again in the same folders, as a second run of the program would.
    bool Start();
    // Start, click through the splash, wait for the main menu, and give the first player a name when the
    // game asks for one: the main menu with no window over it, the tips switched as the options ask.
    // False when any of it fails.
    bool StartToMainMenu(const std::string& playerName = "Tester");
    // Start, click through the splash and wait for the name window that a first start opens over the main
    // menu, until it stands still. False when any of it fails.
    bool StartToNameEntry();
    // StartToMainMenu as a player who has seen the first clip, then the main menu's play button: the level
    // map. False when any of it fails.
    bool StartToMap(const std::string& playerName = "Tester");
    // What a level start does with the briefing the level opens with: OK to it, as a player would, so that
    // the level runs; or leave it open, for tests of the briefing itself.
    enum class Briefing { kClose, kKeepOpen };
    // StartToMap, then the level map's button of the given level: that level in play.
    bool StartFirstLevel(uint16_t level = 1, Briefing briefing = Briefing::kClose);
    // From the level map: the level's button, yes to the start question, OK to a newcomer's introduction and
    // to the briefing; true once that level runs (or shows its briefing, when it is kept open).
    bool StartLevelFromMap(uint16_t level, Briefing briefing = Briefing::kClose);
    // Clicks until the splash has ended; false when it does not end.
    bool SkipSplash();
    // Runs frames; false as soon as the game has ended. After each frame the driver checks that nothing
    // takes clicks that the picture does not show (UnseenClicks.h): a breach fails the test, naming the element.
    bool Step(int frames = 1);
    bool StepFor(float seconds);
    // Steps until the condition holds (true) or the frames run out or the game ends (false).
    bool WaitUntil(const std::function<bool()>& condition, int maxFrames = 3000);
    bool WaitForScreen(int screen, int maxFrames = 3000);
    bool WaitForWindow(int window, int maxFrames = 600);
    // Answers the reward pop-ups shown now, one after the other, as a player would: each OK clicked once it
    // answers (not in its first seconds). The number answered; a pop-up that will not close ends it.
    int AnswerRewards();
    // Asks the window to close, as its close button would, and steps until the game ends: the exit code.
    int Quit();
    // The exit code of a game that has ended (steps no more); the application is gone afterwards.
    int Finish();
    bool IsRunning() const { return mRunning; }
    // The frames stepped since the last Start.
    uint64_t Frames() const { return mSteps; }

    // Input in game coordinates. A click is three frames: the pointer arrives, the button goes down, up.
    void MoveMouse(float x, float y);
    void Click(float x, float y);
    // A click aimed at something on the field, made only where that thing is what takes it: nothing when
    // the GUI is over the point (looked at without a frame), else the pointer is moved there and the click
    // made only when `wanted` holds for what takes a press there then. True when it clicked.
    bool ClickOnField(float x, float y, const std::function<bool(const ClickTaker&)>& wanted);
    // What takes a press at the pointer now (UnseenClicks.h).
    ClickTaker WhatTakesClick() const;
    // Asked before every click (Click, ClickOnField, ClickElement and the driver's own): false, and the
    // click is not made. Empty: every click is made. Gives back the guard it replaces, to be put back after
    // clicks of the test's own.
    std::function<bool()> GuardClicks(std::function<bool()> guard) { return std::exchange(mClickGuard, std::move(guard)); }
    // The last click made: where, on which screen and under which window, and what took it.
    std::string DescribeLastClick() const;
    void ClickMiddle(const Corvane::Rect& area);
    // The level's button on the map; clicked again when the window it opens has not shown within a second,
    // since a first click may go to the map's start hint. True once the window shows (waited for up to
    // lastWait frames after the second click).
    bool ClickLevel(uint16_t level, int window, int lastWait = 60);
    // Clicks the middle of a shown element once it stands still (a window slides in), waiting up to a second
    // for it to show and settle; false when none does.
    bool ClickElement(const std::string& name);
    // A key down for one frame, then up for one; the text is what it types.
    void PressKey(int virtualKey, const char* typed = nullptr);
    // Types the text into the field that takes keys, a key press a character (two frames each).
    void TypeText(const std::string& utf8);
    // Alt+Enter as the keyboard sends it (the switch between full screen and a window), two frames.
    void PressAltEnter();

    // Main's current screen, -1 until the start-up load has ended.
    int CurrentScreen() const;
    // The shown window's id, 16 when none.
    int CurrentWindow() const;
    // An element of a shown (enabled, visible) container of the GUI, or null.
    Corvane::GuiElement* FindElement(const std::string& name) const;
    // Where a shown element takes the mouse, in game coordinates; empty when there is none.
    Corvane::Rect ElementArea(const std::string& name) const;
    // Whether the sound of that name plays now.
    bool IsSoundPlaying(const std::string& name) const;

    // Runs after every frame is drawn, before it is shown, in the frame's own thread (empty: none); after
    // the update of a frame that is not drawn. It sees what the frame's update did before any time passes
    // (a short sound still playing, say).
    void OnEachFrame(std::function<void()> hook) { mFrameHook = std::move(hook); }
    // Runs one frame and keeps its picture (the window's pixels, 0xAARRGGBB, rows from the top).
    const std::vector<uint32_t>& Capture();
    // Of the last capture: a window pixel, or the pixel that shows a game point.
    uint32_t Pixel(int x, int y) const;
    uint32_t GamePixel(float x, float y) const;
    // How many window pixels of a game area of the last capture pass the test (given 0xAARRGGBB).
    int CountPixels(const Corvane::Rect& area, const std::function<bool(uint32_t)>& test) const;
    // How much of a picture of the shipped media (the part of w x h from (sx, sy) of the file under media/)
    // the last capture shows with the part's top-left corner at the game point: the share of the part's
    // solid pixels shown within a small tolerance (0 when the file cannot be read or has no solid pixel).
    // With `counts`, only the solid pixels it picks (given red, green, blue, alpha) are looked at: the
    // outline of a picture that is otherwise one fill, say.
    float PictureShown(const std::string& media, int sx, int sy, int w, int h, const Corvane::Vector2& at,
                       const std::function<bool(const uint8_t*)>& counts = {}) const;
    // Capture, then build/screenshots/<name>.png; returns the path ("" when nothing could be read).
    std::string Screenshot(const std::string& name);
    // What the window shows now, as the frames so far left it (no frame is drawn: a frame left out leaves the
    // picture of the last one that was drawn), read as Capture reads it.
    const std::vector<uint32_t>& Shown();

    // The display changes size, as when the desktop's mode changes, and the window with it (in either mode,
    // as on the driver's display): no larger than the display the game started on.
    void ChangeDisplay(int width, int height);

    // Where a game point shows in the window.
    Corvane::Vector2 ToWindow(float x, float y) const;
    int Width() const { return mOptions.width; }
    int Height() const { return mOptions.height; }

    GameApplication* App() const;
    Main* GetMain() const;
    // The game's working folder and its per-user folder (XDG_DATA_HOME).
    const std::string& WorkFolder() const { return mWorkFolder; }
    const std::string& DataHome() const { return mDataHome; }
    const TestSupport::AssertRecorder& Asserts() const { return mAsserts; }

private:
    class DrivenGame;
    void AfterDrawing();
    void ReadWindow();
    void CheckClicksAreSeen();
    // The button down and up at the pointer, which stands at the point; what takes it is recorded.
    void PressAtPointer(float x, float y, const ClickTaker& taker);

    Options mOptions;
    std::unique_ptr<GameEntry> mEntry;
    DrivenGame* mApp = nullptr; // owned by the entry
    bool mRunning = false;
    bool mFinished = false;
    int mExitCode = -1;
    std::string mHome;       // the folder the test ran in
    std::string mWorkFolder;
    std::string mDataHome;
    std::string mOldDataHome;
    bool mHadDataHome = false;
    std::function<void()> mFrameHook;
    bool mCaptureNext = false;
    uint64_t mSteps = 0;
    std::vector<uint32_t> mPixels;
    int mPixelsWidth = 0;
    int mPixelsHeight = 0;
    TestSupport::AssertRecorder mAsserts;
    std::set<std::string> mUnseenReported; // each breach fails the test once
    Corvane::Vector2 mPointer;
    std::function<bool()> mClickGuard;
    std::string mLastClick;
};
