/*
 * The third clip's timeline over one picture set: the day's meshes fade out while the night sky
 * fades in, two lines come and go, and the black rises before the clip ends after 26 seconds.
 */
#include "GUI/ClipScene3.h"

#include <algorithm>

namespace {

constexpr uint32_t kNightSky = 5;
// The house and the bush keep their colour through the dusk.
constexpr uint32_t kHouse = 6;
constexpr uint32_t kBush = 7;
constexpr uint32_t kLastMesh = 9;

} // namespace

ClipScene3::~ClipScene3()
{
    ClipScene3::Release();
}

void ClipScene3::Load()
{
    LoadSubtitles({"scene_3", "scene_3_1"});
    AddSet("scene_3.anim", false, kLastMesh + 1);
    MakeBlackSheet();
    mNight = 0.0f;
    mDay = 1.0f;
    Tint(kFarm, kNightSky, mNight);
}

bool ClipScene3::Advance(float dt)
{
    const float t = mClock;
    if (Within(0.0f, 33.0f)) {
        Show(kFarm, true);
        if (Within(1.0f, 8.0f))
            TextIn(0, dt);
    }
    if (t > 6.0f) {
        // Dividing by four makes each fade take four seconds: the day is gone by 10, and the
        // night, starting at 8.5, is full by 12.5.
        mDay = std::max(0.0f, mDay - dt / 4.0f);
        for (uint32_t i = 0; i <= kLastMesh; ++i)
            if (i != kNightSky && i != kHouse && i != kBush)
                Tint(kFarm, i, mDay);
    }
    if (t > 8.5f) {
        mNight = std::min(1.0f, mNight + dt / 4.0f);
        Tint(kFarm, kNightSky, mNight);
    }
    if (Within(6.0f, 9.0f))
        TextOut(dt);
    if (Within(9.0f, 11.0f))
        TextIn(1, dt);
    // At 1 a second from 23, the sheet is full by about 24, before the window closes.
    if (Within(23.0f, 28.0f))
        Blacken(dt);
    if (t > 24.0f)
        TextOut(dt);
    Animate(kFarm, dt);
    return t <= 26.0f;
}

void ClipScene3::Draw()
{
    DrawSet(kFarm);
    DrawOverlay();
}
