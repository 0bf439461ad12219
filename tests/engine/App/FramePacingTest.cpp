#include <gtest/gtest.h>

#include "App/Application.h"
#include "App/FramePacer.h"
#include "Platform/Clock.h"
#include "Platform/Events.h"
#include "Platform/GLGraphicsDevice.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Platform/SwapWaitProbe.h"
#include "Platform/Window.h"
#include "Render/RenderSystem.h"

// Frames paced to the display: whether presents wait is asked and then watched, and when they do not wait
// the frame step waits out the rest of the refresh period; unpaced, frames follow each other at once.

using namespace Corvane;
using Platform::SwapWaitProbe;

namespace {

constexpr double kPeriod = 1.0 / 60.0;

// Presents at the given spacing from the given time on.
void Present(SwapWaitProbe& probe, int count, double spacing, double& now)
{
    for (int i = 0; i < count; ++i) {
        probe.OnPresent(now);
        now += spacing;
    }
}

} // namespace

TEST(SwapWaitProbe, AnIntervalNotAcceptedNeverWaitsAndAnAcceptedOneWaitsUntilPresentsReturnEarly)
{
    SwapWaitProbe probe;
    probe.Start(false, 75.0);
    EXPECT_FALSE(probe.Waits());
    EXPECT_DOUBLE_EQ(probe.RefreshPeriod(), 1.0 / 75.0);

    probe.Start(true, 0.0);
    EXPECT_TRUE(probe.Waits()) << "taken at its word at first";
    EXPECT_DOUBLE_EQ(probe.RefreshPeriod(), kPeriod) << "60 Hz when the display gives no rate";
    double now = 1.0;
    // Presents a period apart, or later (slow frames), are what waiting looks like.
    Present(probe, 3 * SwapWaitProbe::kWindow, kPeriod, now);
    Present(probe, SwapWaitProbe::kWindow, 3.0 * kPeriod, now);
    EXPECT_TRUE(probe.Waits());
    // A queue catching up after a slow frame returns a few presents early: not enough to disprove it.
    for (int i = 0; i < 4 * SwapWaitProbe::kWindow; ++i) {
        probe.OnPresent(now);
        now += i % 5 == 0 ? 0.002 : kPeriod;
    }
    EXPECT_TRUE(probe.Waits());
    // Presents that keep returning at once did not wait, and it stays so.
    Present(probe, SwapWaitProbe::kWindow + 1, 0.003, now);
    EXPECT_FALSE(probe.Waits());
    Present(probe, 3 * SwapWaitProbe::kWindow, kPeriod, now);
    EXPECT_FALSE(probe.Waits());
    // A new start (a mode switch) asks again.
    probe.Start(true, 60.0);
    EXPECT_TRUE(probe.Waits());
}

TEST(FramePacer, FramesKeepToAGridOfPeriodsAndALateOneStartsItAgain)
{
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(10.0, 0.02), 0.0) << "the first frame sets the grid";
    EXPECT_NEAR(pacer.WaitAfterFrame(10.005, 0.02), 0.015, 1e-9) << "the rest of the period";
    EXPECT_NEAR(pacer.WaitAfterFrame(10.045, 0.02), 0.0, 1e-9) << "5 ms late: no wait";
    EXPECT_NEAR(pacer.WaitAfterFrame(10.050, 0.02), 0.010, 1e-9) << "and made up by the next";
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(10.2, 0.02), 0.0) << "more than a period late";
    EXPECT_NEAR(pacer.WaitAfterFrame(10.21, 0.02), 0.010, 1e-9) << "a new grid from the late frame";
    pacer.Reset();
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(10.215, 0.02), 0.0);
}

namespace {

// A display refreshing every 40 ms that ignores the swap interval, or (as the recording device does not
// wait) one whose presents would wait if there were any.
class UnpacedDisplay : public Platform::RecordingGraphicsDevice {
public:
    explicit UnpacedDisplay(bool waits) : mWaits(waits) {}
    bool PresentWaitsForRefresh() const override { return mWaits; }
    double RefreshPeriod() const override { return 0.04; }

private:
    bool mWaits;
};

// Its frames draw nothing, so all but the first are left out.
class FramesApp : public Application {
public:
    int frames = 0;
    int lastFrame = 11;
    bool presentsWait = false;
    RenderSystem* CreateRenderSystem(Platform::Window*, uint32_t w, uint32_t h, bool windowed) override
    {
        return new RenderSystem(std::make_unique<UnpacedDisplay>(presentsWait), w, h, windowed);
    }
    bool Update() override { return ++frames < lastFrame; }
};

double SecondsToRun(bool paced, bool presentsWait = false)
{
    Platform::InitEvents();
    Platform::DiscardWindowMessages();
    FramesApp app;
    app.presentsWait = presentsWait;
    app.SetFramePacing(paced);
    const double start = Platform::RealSeconds();
    EXPECT_EQ(app.Run("Pacing", 1024, 768, true), 0);
    EXPECT_EQ(app.frames, app.lastFrame);
    Platform::DiscardWindowMessages();
    return Platform::RealSeconds() - start;
}

} // namespace

TEST(FramePacing, WhenPresentsDoNotWaitEachFrameStepWaitsOutTheRefreshPeriodUnlessUnpaced)
{
    EXPECT_TRUE(Application().IsFramePaced()) << "the program paces by default";
    // Ten presented frames: ten periods paced (the first sets the grid, the last frame presents nothing).
    EXPECT_GE(SecondsToRun(true), 9 * 0.04);
    EXPECT_LT(SecondsToRun(false), 9 * 0.04);
    // Presents that wait pace the frames they show; the frames left out wait out their periods here.
    EXPECT_GE(SecondsToRun(true, true), 8 * 0.04);
}

TEST(FramePacing, TheOffscreenDisplaysPresentsAreSeenNotToWait)
{
    auto window = Platform::Window::Create("Pacing", 320, 240);
    ASSERT_NE(window, nullptr) << "no offscreen window";
    auto device = Platform::GLGraphicsDevice::Create(*window);
    ASSERT_NE(device, nullptr) << "no OpenGL 3.3 core context";
    for (int i = 0; i < 4 * SwapWaitProbe::kWindow && device->PresentWaitsForRefresh(); ++i)
        device->Present();
    EXPECT_FALSE(device->PresentWaitsForRefresh());
    EXPECT_GT(device->RefreshPeriod(), 0.0);
}
