#include "GUI/ClipScene2.h"

ClipScene2::~ClipScene2()
{
    ClipScene2::Release();
}

void ClipScene2::Load()
{
    LoadSubtitles({"scene_2", "scene_2_1", "scene_2_1_1"});
    AddSet("scene_2.anim", false, 0);
    AddSet("scene_2.1.anim", false, 0);
    MakeBlackSheet();
}

bool ClipScene2::Advance(float dt)
{
    const float t = mClock;
    if (Within(0.0f, 12.0f)) {
        Show(kHarvest, true);
        if (Within(3.0f, 8.0f))
            TextIn(0, dt);
        if (t > 11.0f)
            TextOut(dt);
        Animate(kHarvest, dt);
    }
    // Unlike Within, this also takes the frame whose clock is exactly 12.
    if (t >= 12.0f) {
        Show(kHarvest, false);
        // The gate stays to the end, under the black.
        if (t < 25.0f)
            Show(kGate, true);
        if (Within(12.0f, 18.0f))
            TextIn(1, dt);
        if (Within(18.0f, 19.0f))
            TextOut(dt);
        if (Within(19.0f, 24.0f))
            TextIn(2, dt);
        if (t > 24.0f) {
            TextOut(dt);
            Blacken(dt);
        }
        Animate(kGate, dt);
    }
    // False from the first frame past 26, about two seconds after the black began to rise.
    return t <= 26.0f;
}

void ClipScene2::Draw()
{
    DrawSet(kHarvest);
    DrawSet(kGate);
    DrawOverlay();
}
