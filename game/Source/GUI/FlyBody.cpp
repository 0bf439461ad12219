/*
 * Animates one flying creature as a cycle of four states (flying, landing, perched, taking off)
 * driven by Update. Update adds dt to the state time, and when the time runs out EndState picks
 * the next state and its duration. PlaceAt then sets the position from the state and the time
 * within it, and the frame and the depth scale follow. mFrom and mTo index the path and are read
 * in every state, so a path must be loaded before NextTarget(true) places the creature on its
 * first point.
 */
#include "GUI/FlyBody.h"

#include <cmath>

#include "App/InputManager.h"
#include "GUI/FlyingCreatureList.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Util/Random.h"

using namespace Corvane;

namespace {

// One whole wobble in radians of the sine that PlaceAt lays across the flight.
constexpr float kTwoPi = 6.2831853f;
// Frames a second of each state's frame list.
constexpr float kFrameRates[4] = {40.0f, 10.0f, 4.0f, 10.0f};
// Lua keys of the four frame lists, in the order of the State values, so mFrames[state] is the
// list for that state.
const char* const kFrameKeys[4] = {"FrameFly2", "FrameLanding2", "FrameSit2", "FrameOff2"};

// The key's number, or fallback when the key is missing or holds no number; the guard restores the
// Lua stack on return.
float NumberOr(const LuaObject& table, const char* key, float fallback)
{
    LuaStackGuard guard(table.GetState());
    LuaObject value = table.GetByName(key);
    return value.IsNumber() ? value.GetNumber() : fallback;
}

// value spread once by up to +-spread, in steps of a fifth of it.
float Spread(float value, float spread)
{
    // k runs 0 to 10, so the factor 0.2k - 1 runs -1 to 1: with spread 10, k = 3 gives value - 4.
    const int k = Random() % 11;
    return value + spread * (0.2f * float(k) - 1.0f);
}

float Distance(const Vector2& a, const Vector2& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

FlyBody::FlyBody(FlyingCreatureList& owner) : mOwner(owner)
{
    mPath.SetName("FlyBody::mPath");
}

FlyBody::~FlyBody() = default;

bool FlyBody::LoadData(const LuaObject& table)
{
    // Without a sprite manager mSprite stays null, and the frame check below then returns false.
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        mSprite = sprites->CreateAnimatedSpriteFromTable(table);
    // Only a Style of exactly 1 gives style 1; any other value, a missing one included, gives 0.
    mStyle = NumberOr(table, "Style", 0.0f) == 1.0f ? 1 : 0;
    mSpeed = NumberOr(table, "V", 30.0f);
    mAmplitude = NumberOr(table, "A", 20.0f);
    mFlightFrequency = NumberOr(table, "W", 2.0f);
    // Each creature draws its own spread, so creatures of one table differ: V 30 with dV 10 gives
    // one of 20, 22 and so on up to 40.
    mSpeed = Spread(mSpeed, NumberOr(table, "dV", 10.0f));
    mAmplitude = Spread(mAmplitude, NumberOr(table, "dA", 2.0f));
    mFlightFrequency = Spread(mFlightFrequency, NumberOr(table, "dW", 0.5f));
    // Kept so that each new flight starts from the spread rate before EndState rounds it to whole
    // wobbles.
    mBaseFrequency = mFlightFrequency;
    mLandingHeight = NumberOr(table, "LandingHeight", 20.0f);
    const uint16_t frames = mSprite ? mSprite->GetFrameCount() : 0;
    if (frames == 0)
        return false;
    for (int list = 0; list < 4; ++list) {
        LuaStackGuard guard(table.GetState());
        // Each entry is a table of two numbers and only the first is used, truncated, as a frame
        // index; indexes below 1 or at or past the frame count are skipped.
        ForEachTableValue(table.GetByName(kFrameKeys[list]), [&](const LuaObject& entry) {
            float frame = 0.0f, unused = 0.0f;
            if (!entry.IsTable() || !entry.GetNumbers2(frame, unused))
                return;
            if (frame >= 1.0f && frame < float(frames))
                mFrames[list].push_back(uint16_t(frame));
        });
    }
    return true;
}

void FlyBody::LoadPath(const LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    ForEachTableValue(table.GetByName("List2"), [this](const LuaObject& entry) {
        Vector3 point;
        if (entry.IsTable() && entry.GetNumbers3(point.x, point.y, point.z))
            AddPathPoint(point);
    });
}

bool FlyBody::AddPathPoint(const Vector3& point)
{
    for (const Vector3& known : mPath)
        if (known.x == point.x && known.y == point.y)
            return false;
    mPath.push_back(point);
    return true;
}

bool FlyBody::NextTarget(bool reset)
{
    const size_t count = mPath.size();
    if (count == 0)
        return false;
    if (reset)
        mFrom = mTo = 0;
    // With one point there is nowhere else to go: the target stays as it is and no mirroring is
    // set.
    if (count == 1)
        return true;
    mFrom = mTo;
    // A draw equal to the current point moves to the next index, wrapping, so with two or more
    // points the target always differs from mFrom: with 3 points, mFrom 2 and a draw of 2, mTo
    // becomes 0.
    mTo = uint16_t(size_t(Random()) % count);
    if (mTo == mFrom)
        mTo = uint16_t((mTo + 1u) % count);
    if (reset)
        mPosition = Vector2(mPath[mFrom].x, mPath[mFrom].y);
    // Flying straight up or down keeps the last mirroring.
    if (mSprite && mPath[mTo].x < mPath[mFrom].x)
        mSprite->SetMirrorH(true, true);
    else if (mSprite && mPath[mTo].x > mPath[mFrom].x)
        mSprite->SetMirrorH(false, true);
    return true;
}

bool FlyBody::MouseTouches() const
{
    const InputManager* input = InputManager::GetSingletonPtr();
    if (!input || !mSprite)
        return false;
    const Vector2 mouse = input->GetMousePos();
    const Rect source = mSprite->GetSrcRect();
    const float hw = (source.right - source.left) * 0.5f * mScale;
    const float hh = (source.bottom - source.top) * 0.5f * mScale;
    return mouse.x >= mPosition.x - hw && mouse.x < mPosition.x + hw && mouse.y >= mPosition.y - hh &&
           mouse.y < mPosition.y + hh;
}

void FlyBody::EndState()
{
    mStateTime = 0.0f;
    switch (mState) {
    case kFlying:
        mState = kLanding;
        // The glide down covers mLandingHeight at a third of the flight speed: height 20 at speed
        // 30 lasts 20 / 10 = 2 seconds; a zero speed gives a zero duration, so the state ends on
        // the next Update.
        mStateDuration = mSpeed != 0.0f ? mLandingHeight / (mSpeed / 3.0f) : 0.0f;
        break;
    case kLanding:
        mState = kPerched;
        // Perches for 6 to 13 whole seconds, as Random() % 8 adds 0 to 7.
        mStateDuration = 6.0f + float(Random() % 8);
        break;
    case kPerched:
        // The new target is picked before take-off, so the flight's direction and mirroring are
        // known; take-off lasts no time and turns into flying on the next Update.
        NextTarget(false);
        mState = kTakingOff;
        mStateDuration = 0.0f;
        break;
    default: {
        mState = kFlying;
        // The flight aims at the point mLandingHeight above the target, where the landing glide
        // starts.
        const Vector2 from(mPath[mFrom].x, mPath[mFrom].y);
        const Vector2 to(mPath[mTo].x, mPath[mTo].y - mLandingHeight);
        mStateDuration = mSpeed != 0.0f ? Distance(from, to) / mSpeed : 0.0f;
        mFlightFrequency = mBaseFrequency;
        // A whole number of wobbles, so that the flight ends on its line.
        if (mStateDuration > 0.0f) {
            // n counts the wobbles in the flight, and the rate is nudged to the nearest whole
            // count: 2 seconds at 2 rad/s gives n = 4 / 6.283, about 0.64; f is at least 0.5, so
            // the rate rises by 0.36 x 2pi / 2, about 1.14, to about 3.14, which is one full
            // wobble.
            const float n = mStateDuration * mFlightFrequency / kTwoPi;
            const float f = n - std::trunc(n);
            if (f < 0.5f)
                mFlightFrequency -= f * kTwoPi / mStateDuration;
            else
                mFlightFrequency += (1.0f - f) * kTwoPi / mStateDuration;
        }
        break;
    }
    }
}

void FlyBody::PlaceAt(float t)
{
    const Vector3& p = mPath[mFrom];
    const Vector3& q = mPath[mTo];
    switch (mState) {
    case kFlying: {
        // Aimed at the same point above the target that EndState timed the flight to.
        Vector2 d(q.x - p.x, q.y - mLandingHeight - p.y);
        const float length = std::hypot(d.x, d.y);
        // A flight of no length goes nowhere (and does not divide by its length).
        d = length > 0.0f ? Vector2(d.x / length, d.y / length) : Vector2(0.0f, 0.0f);
        // The wobble is laid along the direction turned a quarter, so it moves the creature
        // sideways without changing its progress along the line.
        const float wobble = std::sin(mFlightFrequency * t) * mAmplitude;
        mPosition = Vector2(p.x + mSpeed * t * d.x - wobble * d.y, p.y + mSpeed * t * d.y + wobble * d.x);
        break;
    }
    case kLanding:
        // At the landing duration this reaches the target itself: q.y - h + (speed / 3) x h /
        // (speed / 3) = q.y.
        mPosition = Vector2(q.x, q.y - mLandingHeight + (mSpeed / 3.0f) * t);
        break;
    case kPerched:
        mPosition = Vector2(q.x, q.y);
        break;
    // Taking off: NextTarget has just made the perch point mFrom, so the creature stays where it
    // sat.
    default:
        mPosition = Vector2(p.x, p.y);
        break;
    }
}

bool FlyBody::Update(float dt)
{
    if (mPath.empty())
        return false;
    mStateTime += dt;
    // A touch counts only while perched and while the owner is interactive, and it ends the perch
    // at once.
    const bool touched = mState == kPerched && mOwner.IsInteractive() && MouseTouches();
    if (mStateTime >= mStateDuration || touched) {
        if (mStateTime > mStateDuration)
            mStateTime = mStateDuration;
        // At most one state ends per call; EndState starts the new state at time 0, so the rest of
        // a long dt is dropped.
        EndState();
    }
    const float t = mStateTime;
    PlaceAt(t);
    const SafeVector<uint16_t>& frames = mFrames[mState];
    if (!frames.empty())
        mFrame = frames[uint32_t((uint32_t(int64_t(t * kFrameRates[mState])) & 0xFFu) % frames.size())];
    const Vector3& p = mPath[mFrom];
    const Vector3& q = mPath[mTo];
    // The depth factor is blended by the straight distance covered from mFrom: halfway between
    // depths 1 and 0.5 the creature draws at mBaseScale x 0.75.
    const float span = std::hypot(q.x - p.x, q.y - p.y);
    if (span > 0.0f) {
        const float r = std::hypot(mPosition.x - p.x, mPosition.y - p.y) / span;
        mScale = mBaseScale * (p.z + (q.z - p.z) * r);
    } else {
        mScale = mBaseScale * p.z;
    }
    return true;
}

void FlyBody::Draw()
{
    if (mSprite)
        mSprite->DrawFrameRotated(mFrame, mPosition.x, mPosition.y, mScale, mScale, 0.0f, 0.0f, 0.0f);
}
