/*
 * Tests the timer's frame time, using a counter source the test controls, and InputManager's
 * frame-by-frame reading of SDL events. InputFromEvents pushes key, button, wheel and text events.
 * Its Frame step drains the window messages as the main loop does, then runs one input update. The
 * tests check state one frame at a time: a press shows only in its first frame, a held key stays
 * down, and a click or release made between two frames is not lost.
 */
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Platform/Clock.h"
#include "Platform/Events.h"
#include "Platform/Input.h"

using namespace Corvane;

TEST(TimerManager, FrameTimeIsTheCounterDifferenceAndNeverNegative)
{
    int64_t now = 1000;
    // The timer reads this lambda, so the test sets the counter exactly; it is unset at the end.
    Platform::SetCounterSource([&now] { return now; });
    TimerManager timer;
    // A quarter of the counter frequency: 0.25 s for both the frame and the total.
    now += Platform::PerformanceFrequency() / 4;
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetFrameTime(), 0.25f);
    EXPECT_FLOAT_EQ(timer.GetTotalTime(), 0.25f);
    // The counter goes back by a tenth of a second; the frame time reads 0 rather than -0.1.
    now -= Platform::PerformanceFrequency() / 10; // a counter that went back
    timer.Update();
    EXPECT_EQ(timer.GetFrameTime(), 0.0f);
    Platform::SetCounterSource(nullptr);
}

class InputFromEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Platform::InitEvents());
        Platform::DiscardWindowMessages();
        Platform::ResetInput();
    }
    static void Key(SDL_Scancode code, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
    static void Button(bool down, int x, int y)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Pumps like the main loop does between frames, then runs the input step of one frame.
    void Frame()
    {
        // The body is empty: each peek takes one message, and draining the queue is what moves the
        // pushed SDL events into the input state.
        for (Platform::WindowMessage m; Platform::PeekWindowMessage(m);) {
        }
        mInput.Update();
    }

    InputManager mInput{nullptr};
};

TEST_F(InputFromEvents, KeysArriveAsWindowsCodesPressedInTheirFirstFrameOnly)
{
    for (auto code : {SDL_SCANCODE_A, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_DELETE})
        Key(code, true);
    Frame();
    // Four keys give five codes: A 0x41, Backspace 0x08, Delete 0x2E, and left Shift as both the
    // generic 0x10 and the left-hand 0xA0.
    for (int vk : {0x41, 0x08, 0x10, 0xA0, 0x2E})
        EXPECT_TRUE(mInput.IsKeyPressed(vk)) << vk;
    Frame();
    EXPECT_FALSE(mInput.IsKeyPressed('A'));
    EXPECT_TRUE(mInput.IsKeyDown('A'));
    Key(SDL_SCANCODE_A, false);
    Frame();
    EXPECT_FALSE(mInput.IsKeyDown('A'));
}

TEST_F(InputFromEvents, AKeyPressedAndReleasedBetweenTwoFramesIsPressedOnceThenUp)
{
    Key(SDL_SCANCODE_B, true);
    Key(SDL_SCANCODE_B, false);
    Frame();
    EXPECT_TRUE(mInput.IsKeyPressed('B'));
    Frame();
    EXPECT_FALSE(mInput.IsKeyPressed('B'));
    EXPECT_FALSE(mInput.IsKeyDown('B'));
    // Two taps between the same two frames count once; a key held through them is pressed only once too.
    for (int tap = 0; tap < 2; ++tap) {
        Key(SDL_SCANCODE_B, true);
        Key(SDL_SCANCODE_B, false);
    }
    Key(SDL_SCANCODE_C, true);
    Frame();
    EXPECT_TRUE(mInput.IsKeyPressed('B'));
    EXPECT_TRUE(mInput.IsKeyPressed('C'));
    Frame();
    EXPECT_FALSE(mInput.IsKeyPressed('B'));
    EXPECT_FALSE(mInput.IsKeyPressed('C'));
    EXPECT_TRUE(mInput.IsKeyDown('C'));
    Key(SDL_SCANCODE_C, false);
    Frame();
    EXPECT_FALSE(mInput.IsKeyDown('C'));
}

TEST_F(InputFromEvents, ClickAndReleaseShowInOneFrameEachAndNeverTogether)
{
    Button(true, 100, 50);
    Frame();
    EXPECT_TRUE(mInput.IsMouseClicked());
    EXPECT_FALSE(mInput.IsMouseReleased());
    EXPECT_TRUE(mInput.GetKeyState()[1] & 0x80); // the left button mirrored at key code 1
    EXPECT_EQ(mInput.GetClientMousePos(), Vector2(100, 50));
    Frame();
    EXPECT_TRUE(mInput.IsMouseDown());
    EXPECT_FALSE(mInput.IsMouseClicked());
    Button(false, 100, 50);
    Frame();
    EXPECT_TRUE(mInput.IsMouseReleased());
    EXPECT_FALSE(mInput.IsMouseClicked());
    // A click and release between two frames is not lost.
    Button(true, 10, 10);
    Button(false, 10, 10);
    Frame();
    EXPECT_TRUE(mInput.IsMouseClicked());
    Frame();
    EXPECT_TRUE(mInput.IsMouseReleased());
}

TEST_F(InputFromEvents, WheelAndTypedTextLastOneFrame)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    for (int notch : {1, -1}) {
        e.wheel.y = notch;
        SDL_PushEvent(&e);
        Frame();
        // One wheel notch reads as 120 units, carrying its sign.
        EXPECT_EQ(mInput.GetMouseWheel(), 120.0f * notch);
    }
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "A\xD0\x96\xF0\x9F\x8D\x8E"); // A, Cyrillic Zhe, a character beyond the basic plane
    SDL_PushEvent(&e);
    Frame();
    // The character beyond the basic plane arrives as two UTF-16 units, a surrogate pair.
    EXPECT_EQ(mInput.GetTypedText(), (std::vector<uint16_t>{0x41, 0x416, 0xD83C, 0xDF4E}));
    Frame();
    EXPECT_TRUE(mInput.GetTypedText().empty());
    // Typed text and wheel motion are both gone one frame later.
    EXPECT_EQ(mInput.GetMouseWheel(), 0.0f);
}

TEST_F(InputFromEvents, ClearedInputReadsAsNothing)
{
    Key(SDL_SCANCODE_A, true);
    Button(true, 30, 40);
    Frame();
    // Clear drops held keys, the held button and the pointer position, which reads as (0, 0).
    mInput.Clear();
    EXPECT_FALSE(mInput.IsKeyDown('A'));
    EXPECT_FALSE(mInput.IsMouseDown());
    EXPECT_EQ(mInput.GetClientMousePos(), Vector2(0, 0));
}
