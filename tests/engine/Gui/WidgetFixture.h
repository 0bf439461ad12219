#pragma once
// Everything a slider, list or edit field meets in a frame, without a window: the GUI world and the drawing
// managers of GuiFixture (input fed through the platform's injection calls, the test font "test.fnt", the
// image "white.png") and a timer whose frames last as long as the test says.

#include <cstdint>
#include <memory>
#include <string>

#include "App/TimerManager.h"
#include "GuiFixture.h"
#include "Platform/Clock.h"

namespace WidgetFixture {

class Widgets {
public:
    Widgets()
    {
        Corvane::Platform::SetCounterSource([this] { return mNow; });
        mTimer = std::make_unique<Corvane::TimerManager>();
    }
    ~Widgets()
    {
        mWorld.reset(); // the widgets go before the textures they hold
        mTimer.reset();
        Corvane::Platform::SetCounterSource(nullptr);
    }

    // Builds the layout table into a registered container and places its elements.
    Corvane::GuiContainer* Build(const std::string& layout, const std::string& table = "Panel")
    {
        Corvane::GuiContainer* panel = GuiFixture::MakeContainer(World().gui, table, layout);
        World().gui.Update();
        return panel;
    }
    template <typename T>
    T* Get(Corvane::GuiContainer* panel, const char* name)
    {
        return dynamic_cast<T*>(panel->GetByName(name));
    }

    // One frame of the given length, the mouse at (x, y) with the left button held or not: the timer,
    // the input, the GUI's input pass and update pass, and the activation consumed.
    void Frame(float x, float y, bool held, float seconds = 0.016f)
    {
        Tick(seconds);
        World().Frame(x, y, held);
    }
    // A frame in which only keys and typed text change (the mouse stays away from everything).
    void KeyFrame(float seconds = 0.016f) { Frame(-100.0f, -100.0f, false, seconds); }
    void Press(int virtualKey, const char* typed = nullptr)
    {
        Corvane::Platform::InjectKey(virtualKey, true);
        if (typed)
            Corvane::Platform::InjectText(typed);
    }
    void Release(int virtualKey) { Corvane::Platform::InjectKey(virtualKey, false); }
    // A key pressed in one frame and released in the next.
    void Tap(int virtualKey, const char* typed = nullptr)
    {
        Press(virtualKey, typed);
        KeyFrame();
        Release(virtualKey);
        KeyFrame();
    }

    GuiFixture::World& World() { return *mWorld; }
    TestSupport::AssertRecorder& Asserts() { return mAsserts; }
    GuiFixture::Drawing& Drawing() { return mDrawing; }

private:
    void Tick(float seconds)
    {
        mNow += int64_t(double(seconds) * double(Corvane::Platform::PerformanceFrequency()));
        mTimer->Update();
    }

    int64_t mNow = 0;
    GuiFixture::Drawing mDrawing;
    std::unique_ptr<Corvane::TimerManager> mTimer;
    std::unique_ptr<GuiFixture::World> mWorld = std::make_unique<GuiFixture::World>();
    TestSupport::AssertRecorder mAsserts;
};

} // namespace WidgetFixture
