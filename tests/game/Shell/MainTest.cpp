#include <gtest/gtest.h>

#include "App/TimerManager.h"
#include "GameGlobals.h"
#include "Main.h"
#include "Platform/Clock.h"
#include "ShellProbe.h"
#include "TestSupport.h"
#include "WindowManager.h"

namespace {

// The screen list with four recording screens, a clock the test moves, and the game's own windows.
class MainTest : public ::testing::Test {
protected:
    MainTest()
    {
        Corvane::Platform::SetCounterSource([this] { return now; });
        for (const char* name : {"Game", "Map", "MainMenu", "ScriptMoview"})
            main.Add(name, new ShellProbe(name, journal), true);
    }
    ~MainTest() override { Corvane::Platform::SetCounterSource(nullptr); }

    // The clock moves on; the timer takes a frame of that length.
    void Frame(float seconds)
    {
        now += int64_t(double(seconds) * double(Corvane::Platform::PerformanceFrequency()));
        timer.Update();
    }

    int64_t now = 0;
    TestSupport::AssertRecorder asserts;
    Corvane::TimerManager timer;
    Journal journal;
    Main main;
};

} // namespace

TEST_F(MainTest, SwitchingScreensInitialisesTheNewOneAndSwitchingToTheCurrentOneInitialisesItAgain)
{
    main.SetCurrent(2);
    EXPECT_EQ(journal, (Journal{"off Game", "init MainMenu", "on MainMenu"}));
    journal.clear();
    Frame(0.5f);
    main.SetCurrent(2);
    EXPECT_EQ(journal, (Journal{"off MainMenu", "init MainMenu", "on MainMenu"}));
    EXPECT_EQ(main.GetCurrent(), 2);
    // The timer starts afresh, so that the new screen's first frame has no large step.
    EXPECT_EQ(timer.GetFrameTime(), 0.0f);
    EXPECT_EQ(timer.GetTotalTime(), 0.0f);
}

TEST_F(MainTest, OnlyTheCurrentScreenAndTheShownWindowAreUpdatedAndDrawn)
{
    main.SetCurrent(1);
    auto* window = new ShellProbe("window", journal);
    main.GetWindowManager()->SetWindow(11, window);
    main.ShowWindow(11);
    EXPECT_EQ(main.GetCurrentWindow(), 11);
    journal.clear();
    Frame(0.25f);
    EXPECT_TRUE(main.UpdateList(0.1f));
    main.DrawList();
    EXPECT_EQ(journal, (Journal{"update Map", "update window", "draw Map", "draw window"}));
    // The window steps with the timer's frame time, not with what the screen was given.
    EXPECT_FLOAT_EQ(window->lastTime, 0.25f);
}

TEST_F(MainTest, AWindowThatAsksForAnotherRoundMakesTheWholeUpdateAskForIt)
{
    main.SetCurrent(2);
    auto* window = new ShellProbe("window", journal, false);
    main.GetWindowManager()->SetWindow(11, window);
    main.ShowWindow(11);
    EXPECT_FALSE(main.UpdateList(0.1f));
    window->SetResult(true);
    EXPECT_TRUE(main.UpdateList(0.1f));
    // And the screen's own answer counts when no window objects.
    auto* screen = dynamic_cast<ShellProbe*>(main.GetByName("MainMenu"));
    screen->SetResult(false);
    EXPECT_FALSE(main.UpdateList(0.1f));
}

TEST_F(MainTest, AnIndexOutOfRangeIsAFatalCheckAfterWhichNothingIsTouched)
{
    main.SetCurrent(1);
    journal.clear();
    main.SetCurrent(4);
    EXPECT_TRUE(asserts.Saw("Main::SetCurrent"));
    EXPECT_EQ(main.GetCurrent(), 1);
    EXPECT_TRUE(journal.empty());

    for (const char* name : {"ScriptMoview", "MainMenu", "Map"})
        main.Remove(name);
    asserts.Clear();
    journal.clear();
    EXPECT_TRUE(main.UpdateList(0.1f));
    main.DrawList();
    EXPECT_TRUE(asserts.Saw("Main::UpdateList"));
    EXPECT_TRUE(asserts.Saw(" Main::DrawList"));
    EXPECT_TRUE(journal.empty());
}

TEST_F(MainTest, InitialisingInitsTheWindowsSwitchedOffThenEveryScreen)
{
    auto* window = new ShellProbe("window", journal);
    main.GetWindowManager()->SetWindow(4, window);
    main.InitList();
    EXPECT_EQ(journal, (Journal{"init window", "off window", "init Game", "init Map", "init MainMenu",
                                "init ScriptMoview"}));
}
