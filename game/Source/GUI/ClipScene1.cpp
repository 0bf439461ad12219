/*
 * The first clip's timeline in three parts by the clock: up to 17 seconds the truck in the lane
 * with its engine running, smoke and the sign fading in; up to 30 the yard, with the figure
 * walking left; from 30 the last set, whose end ends the clip. The three particle effects are made
 * in Load and deleted in Release, and each updates and draws only while active. Draw interleaves
 * passes over the arrival meshes with the effects, so that scenery covers the smoke and the dust
 * early on.
 */
#include "GUI/ClipScene1.h"

#include <algorithm>
#include <cmath>

#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedMesh.h"
#include "Util/AniMeshContainer.h"

using namespace Corvane;

namespace {

// Meshes of the arrival picture by their part in it.
constexpr uint32_t kLastMesh = 17;
constexpr uint32_t kSign = 5;
constexpr uint32_t kBody = 6;
constexpr uint32_t kRearWheel = 7;
constexpr uint32_t kFrontWheel = 8;
constexpr uint32_t kLoad = 9;
constexpr uint32_t kDriver = 10;
// The figure walks left this fast until it stands here.
constexpr float kWalkSpeed = 30.0f;
// From x 0 at 30 a second, the figure reaches -290 after about 9.7 seconds, well within the yard's
// thirteen.
constexpr float kWalkEnd = -290.0f;

// The second pass draws the scenery over the smoke that rises behind it, not the sign.
bool NotInFront(uint32_t i)
{
    return i == kSign;
}

// The third pass draws the scenery over the dust and the exhaust, not the truck itself.
bool TruckOrSign(uint32_t i)
{
    // Skipping 5 through 10 leaves this pass meshes 3, 4 and 11 to 17.
    return i >= kSign && i <= kDriver;
}

Vector2 MiddleOf(const Mesh* mesh)
{
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    if (mesh) {
        mesh->GetVertexByIndex(1, &x1, &y1, nullptr, nullptr);
        mesh->GetVertexByIndex(2, &x2, &y2, nullptr, nullptr);
    }
    // A null mesh gives (0, 0).
    return Vector2((x1 + x2) / 2.0f, (y1 + y2) / 2.0f);
}

} // namespace

ClipScene1::~ClipScene1()
{
    // Qualified so that the particle systems go back too, then the base's sets and sheet.
    ClipScene1::Release();
}

void ClipScene1::Load()
{
    // Indices 0 to 3 of these four are the lines that TextIn names below.
    LoadSubtitles({"scene_1", "scene_1_1", "scene_1_2", "scene_1_2_1"});
    AddSet("scene_1.1.wrenna.anim", true, 2);
    AddSet("scene_1.anim", false, kLastMesh + 1);
    AddSet("scene_1.1.anim", false, 0);
    AddSet("scene_1.2.anim", false, 0);
    // Only the legs loop; the walk stops with them once Advance no longer animates the figure.
    if (AnimatedMesh* legs = GetMesh(kFigure, 1))
        legs->SetLoop(true);
    MakeBlackSheet();
    // Without a particle manager the effects keep null systems, and every effect call passes over
    // them.
    if (ParticleManager* particles = _GetParticleManager()) {
        // The smoke and the wrenna smoke start active, while the dust waits for the clock to pass
        // 2.5.
        mSmoke = {1, particles->Create("smoke.particle", "smoke")};
        mWrennaSmoke = {1, particles->Create("wrenna_smoke.particle", "wrenna_smoke")};
        mDust = {0, particles->Create("dust.particle", "dust")};
    }
    // The sign starts invisible; at 1 a second from 4 on, it is full by about 5, in every part of
    // the clip.
    mSignAlpha = 0.0f;
    Tint(kArrival, kSign, mSignAlpha);
}

void ClipScene1::Release()
{
    if (ParticleManager* particles = ParticleManager::GetSingletonPtr())
        for (Effect* effect : {&mSmoke, &mWrennaSmoke, &mDust})
            particles->Delete(effect->system);
    // Reset so that the destructor's second Release finds only null systems.
    mSmoke = mWrennaSmoke = mDust = Effect{};
    ClipScene::Release();
}

bool ClipScene1::Advance(float dt)
{
    const float t = mClock;
    // Once started, the dust stays active to the end, and it and the wrenna smoke update in every
    // part.
    if (t > 2.5f)
        mDust.active = 1;
    UpdateEffect(mDust, dt);
    UpdateEffect(mWrennaSmoke, dt);
    if (t > 4.0f) {
        mSignAlpha = std::min(1.0f, mSignAlpha + dt);
        Tint(kArrival, kSign, mSignAlpha);
    }

    // Within excludes both of its ends, so a frame whose clock is exactly 17 or 30 runs none of
    // these branches.
    if (Within(0.0f, 17.0f)) {
        Show(kArrival, true);
        mSmoke.active = 1;
        if (Within(8.0f, 16.0f))
            TextIn(0, dt);
        else if (t > 16.0f)
            TextOut(dt);
        Animate(kArrival, dt);
        RunTheEngine(dt);
    } else if (Within(17.0f, 30.0f)) {
        Show(kArrival, false);
        // An inactive smoke neither updates nor draws once the lane is gone.
        mSmoke.active = 0;
        if (Within(17.0f, 29.0f))
            TextIn(1, dt);
        else if (t > 29.0f)
            TextOut(dt);
        Show(kYard, true);
        Show(kFigure, true);
        Animate(kYard, dt);
        // With dt 0.5 from x -280 the step gives -295, which clamps to -290; the position now
        // equals kWalkEnd exactly, so the figure's animation is no longer advanced.
        mFigurePos.x = std::max(kWalkEnd, mFigurePos.x - kWalkSpeed * dt);
        if (mFigurePos.x != kWalkEnd)
            Animate(kFigure, dt);
    } else if (Within(30.0f, 45.0f)) {
        Show(kYard, false);
        Show(kFigure, false);
        if (Within(30.0f, 33.0f))
            TextIn(2, dt);
        if (Within(37.0f, 38.0f)) {
            TextOut(dt);
            Blacken(dt);
        }
        if (Within(38.0f, 40.0f))
            TextIn(3, dt);
        if (t > 43.0f)
            TextOut(dt);
        Show(kWork, true);
        // The clip ends with the frame in which the last set's animation stops.
        if (!Animate(kWork, dt))
            return false;
    }
    return true;
}

// The truck runs while it drives in, and again when it starts for the yard: the wheels turn, the body and
// the load shake, and the exhaust smokes until the engine gives its last cough.
void ClipScene1::RunTheEngine(float dt)
{
    const float t = mClock;
    // With frames of 0.02 the engine runs while the clock is under 3, then again from 4.98 through
    // 8.98.
    const bool running = t < 3.0f || (5.0f - dt <= t && t <= 9.0f - dt);
    if (running)
        sRotationClock += dt;
    if (mSmoke.system)
        mSmoke.system->SetLoop(running && t <= 7.2f);

    AnimatedMesh* rear = GetMesh(kArrival, kRearWheel);
    if (rear && mSmoke.system) {
        const Vector2 middle = MiddleOf(rear);
        // With the rear wheel's middle at (500, 400) the anchor is (380, 380), and the two base
        // positions are (420, 410) and (820, 410).
        mSmokeAnchor = Vector2(middle.x - 120.0f, middle.y - 20.0f);
        mSmoke.system->SetPosition(mSmokeAnchor);
        mSmoke.system->SetBasePosition(1, mSmokeAnchor + Vector2(40.0f, 30.0f));
        mSmoke.system->SetBasePosition(2, mSmokeAnchor + Vector2(440.0f, 30.0f));
    }
    UpdateEffect(mSmoke, dt);

    // At 4 radians a second of engine time, 1.5 seconds of running turn the wheels 6 radians, just
    // under a full turn.
    const float angle = 4.0f * sRotationClock;
    TurnAboutMiddle(rear, angle);
    TurnAboutMiddle(GetMesh(kArrival, kFrontWheel), angle);

    // The turn above runs even with the engine stopped, so the wheels hold the angle they reached;
    // only the shaking stops here.
    if (!running)
        return;
    // The rear wheel bobs by up to 6, the body by 4, the front wheel by 2, and the load and the
    // driver by 1.
    Lift(GetMesh(kArrival, kBody), std::sin(8.0f * t) * -4.0f);
    Lift(GetMesh(kArrival, kLoad), std::sin(13.0f * t));
    Lift(GetMesh(kArrival, kDriver), std::sin(12.0f * t + 0.02f));
    Lift(rear, std::sin(10.0f * t) * 6.0f);
    Lift(GetMesh(kArrival, kFrontWheel), std::sin(8.0f * t) * -2.0f);
}

void ClipScene1::UpdateEffect(Effect& effect, float dt)
{
    if (effect.active && effect.system)
        effect.system->Update(dt);
}

void ClipScene1::DrawEffect(const Effect& effect)
{
    if (effect.active && effect.system)
        effect.system->Draw();
}

void ClipScene1::Draw()
{
    const bool arrival = IsShown(kArrival);
    // Before 11 seconds the scenery is redrawn over the smoke and the dust; after that the effects
    // lie over the whole lane.
    const bool layered = arrival && mClock < 11.0f;
    // The yard and the last picture cover the whole screen, so the lane is drawn only while it shows.
    if (arrival)
        DrawMeshes(kArrival, 0, kLastMesh);
    DrawEffect(mWrennaSmoke);
    if (layered)
        DrawMeshes(kArrival, 3, kLastMesh, NotInFront);
    DrawEffect(mSmoke);
    if (mDust.active && mDust.system)
        mDust.system->DrawAt(Vector2(0.0f, 0.0f));
    if (layered)
        DrawMeshes(kArrival, 3, kLastMesh, TruckOrSign);
    DrawSet(kYard);
    // The figure's set is drawn offset by its walk, starting 87 down.
    DrawSet(kFigure, int(mFigurePos.x), int(mFigurePos.y));
    DrawSet(kWork);
    // Last, so that the black and the subtitle cover every picture.
    DrawOverlay();
}
