#include "GUI/ClipScene4.h"

#include <algorithm>

namespace {

// In the shed: the broken juicer's two halves go when the glow is full, and the fairies take their place.
constexpr uint32_t kBrokenLeft = 0;
constexpr uint32_t kBrokenRight = 1;
constexpr uint32_t kGlow = 9;
constexpr uint32_t kFairies = 10;

} // namespace

ClipScene4::~ClipScene4()
{
    ClipScene4::Release();
}

void ClipScene4::Load()
{
    LoadSubtitles({"scene_4", "scene_4_1", "scene_4_2", "scene_4_3", "scene_4_4"});
    AddSet("scene_4.anim", false, 0);
    AddSet("scene_4.1.anim", false, kFairies + 1);
    MakeBlackSheet();
    mGlow = mFairies = 0.0f;
    // Both start invisible and rise at 1 a second, so the glow is full by 19 and the fairies by
    // 23.
    Tint(kShed, kGlow, 0.0f);
    Tint(kShed, kFairies, 0.0f);
}

bool ClipScene4::Advance(float dt)
{
    const float t = mClock;
    if (Within(0.0f, 9.0f)) {
        Show(kOrders, true);
        if (Within(2.0f, 4.0f))
            TextIn(0, dt);
        if (Within(8.0f, 9.0f))
            TextOut(dt);
        Animate(kOrders, dt);
    }
    if (t >= 9.0f) {
        Show(kOrders, false);
        if (t < 37.0f)
            Show(kShed, true);
        if (Within(9.0f, 15.0f))
            TextIn(1, dt);
        if (Within(15.0f, 16.0f))
            TextOut(dt);
        if (Within(16.0f, 18.0f))
            TextIn(2, dt);
        if (t > 18.0f) {
            mGlow = std::min(1.0f, mGlow + dt);
            Tint(kShed, kGlow, mGlow);
        }
        if (t > 20.0f) {
            // The halves drop to 0 at once, with no fade, on every frame after 20.
            Tint(kShed, kBrokenLeft, 0.0f);
            Tint(kShed, kBrokenRight, 0.0f);
        }
        if (t > 22.0f) {
            mFairies = std::min(1.0f, mFairies + dt);
            Tint(kShed, kFairies, mFairies);
        }
        if (Within(25.0f, 26.0f))
            TextOut(dt);
        if (Within(26.0f, 27.0f))
            TextIn(3, dt);
        if (Within(30.0f, 31.0f))
            TextOut(dt);
        if (Within(31.0f, 32.0f))
            TextIn(4, dt);
        if (Within(33.0f, 34.0f))
            Blacken(dt);
        if (t > 35.0f)
            TextOut(dt);
        Animate(kShed, dt);
    }
    // The first frame past 35 ends the clip, a second after the black stops rising at 34.
    return t <= 35.0f;
}

void ClipScene4::Draw()
{
    DrawSet(kOrders);
    DrawSet(kShed);
    DrawOverlay();
}
