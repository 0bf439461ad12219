/*
 * Draws a loading screen from three tinted sprites: a full-screen backdrop, a panel and a bar
 * whose width follows the progress. SetProgress clamps the new value, restarts the shared timer,
 * then draws whole frames on the calling thread until kStepSeconds have passed, easing the bar
 * from the previous value to the new one. Each frame goes through the game application's render
 * hooks when one exists, otherwise straight to the default render target. The sprites belong to
 * the sprite manager and go back through Release, which the destructor also calls.
 */
#include "GUI/MainLoadingScreen.h"

#include <algorithm>

#include "App/TimerManager.h"
#include "GameApplication.h"
#include "GameGlobals.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

using namespace Corvane;

namespace {

// The bar's place on the 1024 x 768 screen, inside its panel.
constexpr int kBarX = 212, kBarY = 600, kBarWidth = 600, kBarHeight = 24, kPanelMargin = 6;

Sprite* Plain(SpriteManager* sprites, float r, float g, float b)
{
    Sprite* sprite = sprites->CreateSprite("empty");
    sprite->SetColour(r, g, b, 1.0f);
    return sprite;
}

} // namespace

MainLoadingScreen::MainLoadingScreen()
{
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr()) {
        mBackground = Plain(sprites, 0.16f, 0.27f, 0.12f);
        mPanel = Plain(sprites, 0.40f, 0.27f, 0.13f);
        mBar = Plain(sprites, 0.93f, 0.78f, 0.25f);
    }
}

MainLoadingScreen::~MainLoadingScreen()
{
    Release();
}

void MainLoadingScreen::Release()
{
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        for (Sprite** sprite : {&mBackground, &mPanel, &mBar})
            sprites->DeleteSprite(*sprite);
    // Nulling the pointers means a second Release, such as the destructor's after an explicit
    // call, passes only nulls, and DrawFrame then skips drawing.
    mBackground = mPanel = mBar = nullptr;
}

void MainLoadingScreen::SetProgress(float p)
{
    // Negative values and NaN become 0, because the comparison is false for NaN; values above 1
    // become 1.
    p = p > 0.0f ? std::min(p, 1.0f) : 0.0f;
    TimerManager* timer = TimerManager::GetSingletonPtr();
    if (timer)
        timer->Reset();
    if (p == 0.0f) {
        mPrevious = mCurrent = 0.0f;
        return;
    }
    mPrevious = mCurrent;
    mCurrent = p;
    RenderSystem* render = RenderSystem::GetSingletonPtr();
    if (!timer || !render)
        return;
    for (;;) {
        timer->Update();
        const float s = std::min(timer->GetTotalTime(), kStepSeconds);
        render->BeginFrame();
        if (gApplication)
            gApplication->BeginRender();
        else
            render->SetRenderTarget(nullptr, true);
        // With mPrevious 0.2, mCurrent 0.6 and s 0.1, the bar shows 0.2 + 0.4 * 0.1 / 0.2 = 0.4.
        DrawFrame(mPrevious + (mCurrent - mPrevious) * s / kStepSeconds);
        if (gApplication)
            gApplication->EndRender(false);
        else
            render->RestoreRenderTarget();
        render->Present();
        // Since s is capped at kStepSeconds, the last frame is drawn at exactly the new value.
        if (!(s < kStepSeconds))
            break;
    }
}

void MainLoadingScreen::DrawFrame(float shown)
{
    if (!mBackground)
        return;
    mBackground->DrawStretched(0, 0, 1024, 768);
    mPanel->DrawStretched(kBarX - kPanelMargin, kBarY - kPanelMargin, kBarWidth + 2 * kPanelMargin,
                          kBarHeight + 2 * kPanelMargin);
    // At shown 0.5 the bar is 300 pixels wide; a width that truncates to 0 draws no bar.
    const int width = int(float(kBarWidth) * shown);
    if (width > 0)
        mBar->DrawStretched(kBarX, kBarY, width, kBarHeight);
}

void PumpMessages()
{
    if (Application* app = Application::GetCurrent())
        app->PumpMessages();
}
