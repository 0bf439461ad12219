#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Platform/Clock.h"
#include "Platform/Events.h"
#include "Platform/Input.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {
struct FakeClock {
    int64_t now = 1000;
    FakeClock() { Platform::SetCounterSource([this] { return now; }); }
    ~FakeClock() { Platform::SetCounterSource(nullptr); }
};
} // namespace

TEST(TimerManager, FrameTimeIsTheCounterDifferenceAndNeverNegative)
{
    FakeClock clock;
    TimerManager timer;
    const int64_t second = Platform::PerformanceFrequency();
    clock.now += second / 4;
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetFrameTime(), 0.25f);
    EXPECT_FLOAT_EQ(timer.GetTotalTime(), 0.25f);

    clock.now -= second / 10; // a counter that went back
    timer.Update();
    EXPECT_EQ(timer.GetFrameTime(), 0.0f);

    timer.Reset();
    EXPECT_EQ(timer.GetFrameTime(), 0.0f);
    EXPECT_EQ(timer.GetTotalTime(), 0.0f);
}

class InputFromEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Platform::InitEvents());
        Platform::DiscardWindowMessages();
        Platform::ResetInput();
        mInput = std::make_unique<InputManager>(nullptr);
    }
    void TearDown() override { mInput.reset(); }

    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void Key(SDL_Scancode code, bool down, Uint16 mod = 0)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        Push(e);
    }
    static void Button(bool down, int x, int y)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Pumps like the main loop does between frames, then runs the input step of one frame.
    std::vector<Platform::WindowMessage> Frame()
    {
        std::vector<Platform::WindowMessage> messages;
        Platform::WindowMessage m;
        while (Platform::PeekWindowMessage(m))
            messages.push_back(m);
        mInput->Update();
        return messages;
    }

    std::unique_ptr<InputManager> mInput;
};

TEST_F(InputFromEvents, HeldKeyIsPressedInTheFirstFrameOnly)
{
    Key(SDL_SCANCODE_A, true);
    Frame();
    EXPECT_TRUE(mInput->IsKeyPressed('A'));
    EXPECT_TRUE(mInput->IsKeyDown('A'));
    Frame();
    EXPECT_FALSE(mInput->IsKeyPressed('A'));
    EXPECT_TRUE(mInput->IsKeyDown('A'));
    Key(SDL_SCANCODE_A, false);
    Frame();
    EXPECT_FALSE(mInput->IsKeyDown('A'));
}

TEST_F(InputFromEvents, KeysArriveAsWindowsVirtualKeyCodes)
{
    Key(SDL_SCANCODE_BACKSPACE, true);
    Key(SDL_SCANCODE_LSHIFT, true);
    Key(SDL_SCANCODE_DELETE, true);
    Frame();
    EXPECT_TRUE(mInput->IsKeyPressed(0x08));
    EXPECT_TRUE(mInput->IsKeyPressed(0x10));
    EXPECT_TRUE(mInput->IsKeyPressed(0xA0));
    EXPECT_TRUE(mInput->IsKeyPressed(0x2E));
}

TEST_F(InputFromEvents, ClickAndReleaseShowInOneFrameEachAndNeverTogether)
{
    Button(true, 100, 50);
    Frame();
    EXPECT_TRUE(mInput->IsMouseClicked());
    EXPECT_FALSE(mInput->IsMouseReleased());
    EXPECT_TRUE(mInput->GetKeyState()[1] & 0x80); // the left button mirrored at key code 1
    EXPECT_EQ(mInput->GetClientMousePos(), Vector2(100, 50));
    Frame();
    EXPECT_TRUE(mInput->IsMouseDown());
    EXPECT_FALSE(mInput->IsMouseClicked());
    Button(false, 100, 50);
    Frame();
    EXPECT_TRUE(mInput->IsMouseReleased());
    EXPECT_FALSE(mInput->IsMouseClicked());
}

TEST_F(InputFromEvents, AClickBetweenTwoFramesIsNotLost)
{
    Button(true, 10, 10);
    Button(false, 10, 10);
    Frame();
    EXPECT_TRUE(mInput->IsMouseClicked());
    Frame();
    EXPECT_TRUE(mInput->IsMouseReleased());
}

TEST_F(InputFromEvents, WheelGives120PerNotchForOneFrame)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    Push(e);
    Frame();
    EXPECT_EQ(mInput->GetMouseWheel(), 120.0f);
    Frame();
    EXPECT_EQ(mInput->GetMouseWheel(), 0.0f);
    e.wheel.y = -1;
    Push(e);
    Frame();
    EXPECT_EQ(mInput->GetMouseWheel(), -120.0f);
}

TEST_F(InputFromEvents, TypedTextBecomesUtf16ForOneFrame)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "A\xD0\x96\xF0\x9F\x8D\x8E"); // A, Cyrillic Zhe, a character beyond the basic plane
    Push(e);
    Frame();
    EXPECT_EQ(mInput->GetTypedText(), (std::vector<uint16_t>{0x41, 0x416, 0xD83C, 0xDF4E}));
    Frame();
    EXPECT_TRUE(mInput->GetTypedText().empty());
}

TEST_F(InputFromEvents, ClearedInputReadsAsNothing)
{
    Key(SDL_SCANCODE_A, true);
    Button(true, 30, 40);
    Frame();
    mInput->Clear();
    EXPECT_FALSE(mInput->IsKeyDown('A'));
    EXPECT_FALSE(mInput->IsMouseDown());
    EXPECT_EQ(mInput->GetClientMousePos(), Vector2(0, 0));
    EXPECT_EQ(mInput->GetMouseWheel(), 0.0f);
}

TEST_F(InputFromEvents, AltEnterArrivesAsTheFullScreenSystemCommand)
{
    Key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    auto messages = Frame();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, Platform::MessageType::SysCommand);
    EXPECT_EQ(messages[0].lParam, 13);
    EXPECT_FALSE(mInput->IsKeyDown(0x0D));
}
