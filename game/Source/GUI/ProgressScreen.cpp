/*
 * Animates a loading screen's progress on the calling thread. SetProgress records the new target,
 * resets the timer, then draws and presents frames in a loop, each at the fraction Shown gives
 * between the previous and new values. Subclasses decide what a frame looks like through
 * DrawFrame, OnRestart and AfterPresent.
 */
#include "GUI/ProgressScreen.h"

#include <algorithm>
#include <cmath>

#include "App/TimerManager.h"
#include "GameApplication.h"
#include "GameGlobals.h"
#include "Render/RenderSystem.h"

using namespace Corvane;

// Example: with previous 0.2, current 0.6 and s 0.1, the result is 0.2 + 0.4 × 0.1 / 0.2 = 0.4. An
// s of 0.3 is clamped and gives 0.6.
float ProgressScreen::Shown(float previous, float current, float s)
{
    s = std::clamp(s, 0.0f, kStepSeconds);
    return previous + (current - previous) * s / kStepSeconds;
}

void ProgressScreen::SetProgress(float p)
{
    // NaN counts as nothing loaded.
    p = p > 0.0f ? std::min(p, 1.0f) : 0.0f;
    mFramesDrawn = 0;
    TimerManager* timer = TimerManager::GetSingletonPtr();
    // Resetting the timer makes GetTotalTime count from this call, which the loop's end test
    // relies on.
    if (timer)
        timer->Reset();
    if (p == 0.0f) {
        mPrevious = mCurrent = 0.0f;
        OnRestart();
        return;
    }
    mPrevious = mCurrent;
    mCurrent = p;
    RenderSystem* render = RenderSystem::GetSingletonPtr();
    if (!timer || !render)
        return;
    for (;;) {
        timer->Update();
        const float total = timer->GetTotalTime();
        const float s = std::min(total, kStepSeconds);
        // The frame holds the device from BeginFrame to Present, so that the main thread's texture work
        // waits for it rather than the other way round.
        render->BeginFrame();
        if (gApplication)
            gApplication->BeginRender();
        else
            render->SetRenderTarget(nullptr, true);
        const bool moving = DrawFrame(Shown(mPrevious, mCurrent, s), timer->GetFrameTime());
        if (gApplication)
            gApplication->EndRender(false);
        else
            render->RestoreRenderTarget();
        render->Present();
        ++mFramesDrawn;
        AfterPresent();
        // At least one frame is always drawn. The loop stops once 0.2 s have passed and DrawFrame
        // reports nothing moving, and at the latest once 5.2 s have passed even if something still
        // moves.
        if (s >= kStepSeconds && (!moving || total >= kStepSeconds + kLongestStep))
            break;
    }
}
