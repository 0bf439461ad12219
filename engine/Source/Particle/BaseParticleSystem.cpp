/*
 * Runs one particle effect: a fixed pool of particles, a ring queue of free ones and a list of
 * live ones, set up from a Lua table and drawn with one animated sprite. Update moves the emitter
 * along its optional path, retires dead particles and ages the rest, then emits new ones from the
 * free queue. Draw sets the sprite's frame, colour and rotation for each live particle. Size and
 * colour follow short keyframe lists, and each particle walks them at a rate that brings it to the
 * last entry at its death. The pool only grows: SetQuota adds particles and never frees any.
 */
#include "Particle/BaseParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Util/Random.h"
#include "Util/WholeNumber.h"

namespace Corvane {

static constexpr float kDegreesToRadians = 0.01745329f;
// A pool is allocated whole when the effect loads: a runaway count in a data file must not exhaust memory.
static constexpr uint32_t kMaxQuota = 100000;

// Effects only show: they draw from a sequence of their own, which leaves the game's play alone.
static float RandomUnit()
{
    return float(Random(RandomSequence::kEffects)) / float(kRandomMax);
}

static float RandomBetween(float min, float max)
{
    return RandomFloat(min, max, RandomSequence::kEffects);
}

// Spread over a particle's life; a particle without life time gets no rate rather than a division by zero.
static float PerLife(float amount, float life)
{
    return life > 0.0f ? amount / life : 0.0f;
}

// Where a size or colour list position stands: entries i and j and the fraction between them. The
// position is clamped to the list, since particles that never die (or a long last frame) run past it.
template <typename Entry>
static float LocateInList(const Entry* list, uint32_t last, float position, uint32_t& i, uint32_t& j)
{
    // Entries are picked by the position's whole part, but the fraction uses the entries' times.
    // Example: last 2, position 0.4 gives i 0 and j 1, and times 0 and 0.5 give f 0.8.
    if (position > 0.0f)
        i = position < float(last) ? uint32_t(position) : last;
    else
        i = 0;
    // At the last entry j equals i, which the callers take to mean no blending.
    j = i < last ? i + 1 : i;
    float span = list[j].time - list[i].time;
    // Two entries at one time would divide by zero; a span of 1 makes f the plain offset from
    // entry i's time.
    if (span == 0.0f)
        span = 1.0f;
    return (position - list[i].time) / span;
}

BaseParticleSystem::BaseParticleSystem(AnimatedSprite* sprite) : mSprite(sprite) {}

BaseParticleSystem::~BaseParticleSystem()
{
    // Without a sprite manager the sprite went with it already.
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        sprites->DeleteSprite(mSprite);
}

BaseParticleSystem::SpriteFrames BaseParticleSystem::GetSpriteFrames() const
{
    // Without a sprite the frames are returned as SpriteFrames constructs them.
    SpriteFrames frames;
    if (mSprite) {
        frames.count = mSprite->GetFrameCount();
        frames.speed = mSprite->GetFrameSpeed();
        frames.loop = mSprite->GetLoop();
    }
    return frames;
}

void BaseParticleSystem::LoadFromTable(const LuaObject& table, const std::string& file)
{
    LuaStackGuard guard(table.GetState());
    // Scales the file's number into the member; a missing or non-number key leaves the member as
    // it was.
    auto read = [&table](const char* key, float& out, float scale) {
        LuaObject value = table.GetByName(key);
        if (value.IsNumber())
            out = value.GetNumber() * scale;
    };
    // Any number above 0 sets the flag; 0 or a negative number clears it.
    auto readFlag = [&table](const char* key, bool& out) {
        LuaObject value = table.GetByName(key);
        if (value.IsNumber())
            out = value.GetNumber() > 0.0f;
    };

    // Scaled by 0.1: a PartSysStartTime of 25 becomes 2.5.
    read("PartSysStartTime", mSysStartTime, 0.1f);
    read("PartSysLifeTime", mSysLifeTime, 0.1f);
    readFlag("Loop", mLoop);
    LuaObject quota = table.GetByName("ParticlesQuota");
    if (quota.IsNumber()) {
        // Truncated toward zero, so 12.9 asks for 12 particles; a negative count becomes 0, which
        // SetQuota ignores since it only grows.
        float count = std::trunc(quota.GetNumber());
        if (count > float(kMaxQuota)) {
            LogWrite("%s: ParticlesQuota %g cut to %u", file.c_str(), double(count), kMaxQuota);
            count = float(kMaxQuota);
        }
        SetQuota(count > 0.0f ? uint32_t(count) : 0);
    }
    read("PerSecond", mPerSecond, 1.0f);
    LuaObject randPos = table.GetByName("RandPos");
    randPos.GetNumbers2(mRandPos.x, mRandPos.y);
    // Scaled by 0.01: a LifeTime of 150 becomes 1.5.
    read("LifeTime", mLifeTime, 0.01f);
    CORVANE_CHECK(mLifeTime != 0.0f, file + " ,LifeTime=0");
    read("RandLifeTime", mRandLifeTime, 0.01f);
    read("Direction", mDirection, 1.0f);
    // Unlike Direction, which SetUpParticle converts from degrees, this spread is added to the
    // angle as read: 10 in the file gives a spread of 1.0.
    read("RandDirection", mRandDirection, 0.1f);
    read("Velocity", mVelocity, 1.0f);
    read("RandVelocity", mRandVelocity, 1.0f);
    read("Gravity", mGravity, 0.5f);
    read("RandGravity", mRandGravity, 0.5f);
    read("GravityDirection", mGravityDirection, 1.0f);
    read("Spin", mSpin, 0.1f);
    read("RandSpin", mRandSpin, 0.1f);
    readFlag("MoveParticles", mMoveParticles);
    readFlag("SpinDirection", mSpinDirection);
    LuaObject sizeList = table.GetByName("SizeList");
    // A missing list keeps the one already there; a present one replaces it from entry 0.
    if (sizeList.IsTable())
        ReadSizeList(sizeList);
    LuaObject colourList = table.GetByName("ColourList");
    if (colourList.IsTable())
        ReadColourList(colourList);
    LuaObject path = table.GetByName("Moveable");
    if (path.IsTable()) {
        // The old path is cleared only when the table brings a new one.
        mPath.Clear();
        mPath.LoadFromTable(path);
    }
}

void BaseParticleSystem::ReadSizeList(const LuaObject& list)
{
    mSizeLast = 0;
    // Entry 0 is reset to full size at time 0, so a list whose entries all fail to read still
    // leaves one entry to use.
    mSizeList[0] = SizeEntry{0.0f, Vector2(1.0f, 1.0f)};
    uint32_t k = 0;
    // An entry that is not three numbers is skipped without taking a slot, and entries past
    // kListEntries are counted but dropped. Example: a bad entry, then {50,50,0} and
    // {100,100,100}, fill slots 0 and 1 with sizes 0.5 and 1, so mSizeLast is 1.
    ForEachTableValue(list, [this, &k](const LuaObject& entry) {
        float sx, sy, t;
        if (!entry.GetNumbers3(sx, sy, t))
            return;
        if (k < kListEntries) {
            mSizeList[k] = SizeEntry{t / 100.0f, Vector2(sx / 100.0f, sy / 100.0f)};
            mSizeLast = std::max(mSizeLast, k);
        }
        ++k;
    });
}

void BaseParticleSystem::ReadColourList(const LuaObject& list)
{
    mColourLast = 0;
    // Reset so a list whose entries all fail to read still leaves entry 0 as ColourEntry's
    // default.
    mColourList[0] = ColourEntry();
    uint32_t k = 0;
    ForEachTableValue(list, [this, &k](const LuaObject& entry) {
        float r, g, b, a, t;
        if (!entry.GetNumbers5(r, g, b, a, t))
            return;
        if (k < kListEntries) {
            // Colour components are taken as given; only the time is divided by 100.
            mColourList[k] = ColourEntry{t / 100.0f, Colour(r, g, b, a)};
            mColourLast = std::max(mColourLast, k);
        }
        ++k;
    });
}

void BaseParticleSystem::CopySettingsFrom(const BaseParticleSystem& other)
{
    // The sprite, the live particles and the active state stay this system's own, and the quota
    // can only grow to the other's.
    SetQuota(other.GetQuota());
    mPosition = other.mPosition;
    mRandPos = other.mRandPos;
    mSysLifeTime = other.mSysLifeTime;
    mSysStartTime = other.mSysStartTime;
    mLoop = other.mLoop;
    mEmitCarry = other.mEmitCarry;
    mLifeTime = other.mLifeTime;
    mRandLifeTime = other.mRandLifeTime;
    mPerSecond = other.mPerSecond;
    mDirection = other.mDirection;
    mRandDirection = other.mRandDirection;
    mVelocity = other.mVelocity;
    mRandVelocity = other.mRandVelocity;
    mGravityDirection = other.mGravityDirection;
    mGravity = other.mGravity;
    mRandGravity = other.mRandGravity;
    mSpin = other.mSpin;
    mRandSpin = other.mRandSpin;
    mSpinDirection = other.mSpinDirection;
    // A copy of the effect must follow the path as the template does, so its speed and loop come along.
    mPath.CopyPathFrom(other.mPath);
    mPath.SetVelocity(other.mPath.GetVelocity());
    mPath.SetLoop(other.mPath.GetLoop());
    mMoveParticles = other.mMoveParticles;
    for (uint32_t k = 0; k < kListEntries; ++k) {
        mSizeList[k] = other.mSizeList[k];
        mColourList[k] = other.mColourList[k];
    }
    mSizeLast = other.mSizeLast;
    mColourLast = other.mColourLast;
}

void BaseParticleSystem::SetQuota(uint32_t n)
{
    // Returns without change when n is not larger, so the pool and the live particles are never
    // cut.
    uint32_t old = GetQuota();
    if (n <= old)
        return;
    // Lay the free queue out from its front again in the larger ring.
    std::vector<Particle*> free(n, nullptr);
    for (uint32_t k = 0; k < mFreeCount; ++k)
        free[k] = mFree[(mFreeHead + k) % old];
    mFree.swap(free);
    mFreeHead = 0;
    mPool.reserve(n);
    // The live list never holds more than the pool, so reserving n keeps Emit's push_back from
    // reallocating.
    mLive.reserve(n);
    for (uint32_t k = old; k < n; ++k) {
        mPool.push_back(std::make_unique<Particle>());
        // Each new particle joins the free queue's tail, behind the particles already free.
        PushFree(mPool.back().get());
    }
}

void BaseParticleSystem::PushFree(Particle* p)
{
    // The ring's capacity is the quota, so it has room for every particle. Example: capacity 8,
    // head 6 and count 3 give tail 9, wrapped to 1.
    uint32_t capacity = uint32_t(mFree.size());
    uint32_t tail = mFreeHead + mFreeCount;
    if (tail >= capacity)
        tail -= capacity;
    mFree[tail] = p;
    ++mFreeCount;
}

Particle* BaseParticleSystem::PopFree()
{
    // The queue must not be empty: Emit caps its count at mFreeCount before popping.
    Particle* p = mFree[mFreeHead];
    if (++mFreeHead == mFree.size())
        mFreeHead = 0;
    --mFreeCount;
    return p;
}

void BaseParticleSystem::Restart()
{
    // Every live particle goes back to the free queue; none is destroyed.
    for (Particle* p : mLive)
        PushFree(p);
    mLive.clear();
    mPath.ResetDistance();
    // Starts again even a system that stopped itself.
    mActive = true;
}

void BaseParticleSystem::MoveTo(int x, int y)
{
    // Live particles move by the same shift, so they keep their places relative to the emitter.
    Vector2 shift(float(x) - mPosition.x, float(y) - mPosition.y);
    for (Particle* p : mLive)
        p->position += shift;
    mPosition = Vector2(float(x), float(y));
}

void BaseParticleSystem::Update(float dt, float time)
{
    if (!mActive)
        return;

    bool emitting = true;
    bool immortal = mLifeTime == kImmortal;
    if (!mLoop) {
        // Before its start time a non-looping system neither moves, ages nor emits. Example: start
        // 2 and life 3 emit from time 2 until time 5; a looping system ignores both.
        if (mSysStartTime > time)
            return;
        if (mSysStartTime + mSysLifeTime <= time) {
            emitting = false;
            // Immortal particles never die, so the system stops here, which also hides them from
            // Draw.
            if (immortal)
                mActive = false;
        }
    }

    if (mPath.GetKeyCount() > 0) {
        Vector2 point;
        // A path that reports its end stops emission; the particles already out still age and die.
        if (mPath.Update(dt, &point)) {
            // With MoveParticles the live particles are carried along on whole pixels; otherwise
            // only particles emitted later start from the new point.
            if (mMoveParticles)
                MoveTo(ToWholePixel(point.x), ToWholePixel(point.y));
            else
                mPosition = point;
        } else {
            emitting = false;
            if (immortal)
                mActive = false;
        }
    }

    // The only way a system with mortal particles stops itself.
    if (!emitting && mLive.empty()) {
        mActive = false;
        return;
    }

    SpriteFrames frames = GetSpriteFrames();
    size_t kept = 0;
    // A particle whose life fell below 0 in the last update is returned here, one update later;
    // the rest are packed in place, keeping their order.
    for (Particle* p : mLive) {
        if (p->life < 0.0f) {
            PushFree(p);
            continue;
        }
        UpdateParticle(*p, dt, frames);
        mLive[kept++] = p;
    }
    mLive.resize(kept);

    // Emitted after the aging pass, so a new particle is not aged in the update it appears.
    if (emitting)
        Emit(dt, frames);
}

void BaseParticleSystem::Draw(const Vector2& offset)
{
    if (!mActive || !mSprite)
        return;
    uint32_t count = mSprite->GetFrameCount();
    for (const Particle* p : mLive) {
        // With no frames the sprite keeps whatever source rectangle it has.
        if (count > 0) {
            // A frame at the count (or past it, had the frames changed) shows the last one.
            uint32_t frame = p->frame > 0.0f ? uint32_t(std::min(p->frame, float(count - 1))) : 0;
            mSprite->SetSrcRect(mSprite->GetFrameRect(uint16_t(frame)));
        }
        mSprite->SetColour(p->colour);
        mSprite->DrawRotated(p->position.x + offset.x, p->position.y + offset.y, p->size.x, p->size.y, p->rotation,
                             0.0f, 0.0f);
    }
}

void BaseParticleSystem::UpdateParticle(Particle& p, float dt, const SpriteFrames& frames) const
{
    if (frames.count > 0) {
        p.frame += p.frameRate * dt;
        float count = float(frames.count);
        // A non-looping animation stops on its last frame; a looping one wraps to 0, dropping any
        // overshoot past the count.
        if (!frames.loop) {
            if (p.frame > count - 1.0f)
                p.frame = count - 1.0f;
        } else if (p.frame >= count) {
            p.frame = 0.0f;
        }
    }
    // Velocity changes before position, so this step's acceleration already moves the particle.
    p.velocity += p.acceleration * dt;
    p.position += p.velocity * dt;
    if (mLifeTime != kImmortal)
        p.life -= dt;

    uint32_t i, j;
    // The lookup clamps past the last entry, so a particle that outlives its rate stays on the
    // last size and colour.
    p.sizePos += p.sizeRate * dt;
    float f = LocateInList(mSizeList, mSizeLast, p.sizePos, i, j);
    // Example: sizes 1 and 0.5 at f 0.8 give 1 + (0.5 - 1) * 0.8 = 0.6.
    p.size = i == j ? mSizeList[i].size : mSizeList[i].size + (mSizeList[j].size - mSizeList[i].size) * f;

    p.colourPos += p.colourRate * dt;
    f = LocateInList(mColourList, mColourLast, p.colourPos, i, j);
    const Colour& a = mColourList[i].colour;
    if (i == j) {
        p.colour = a;
    } else {
        const Colour& b = mColourList[j].colour;
        p.colour = Colour(a.r + f * (b.r - a.r), a.g + f * (b.g - a.g), a.b + f * (b.b - a.b), a.a + f * (b.a - a.a));
    }

    p.rotation += dt * p.spinRate;
}

void BaseParticleSystem::Emit(float dt, const SpriteFrames& frames)
{
    // Example: 30 per second at dt 0.05 with 0.7 carried gives 2.2, so two particles now and 0.2
    // carried.
    float carry = dt * mPerSecond + mEmitCarry;
    float whole = std::trunc(carry);
    mEmitCarry = carry - whole;
    // Written as a negation, so a negative or NaN total emits nothing.
    if (!(whole > 0.0f))
        return;
    // Past the free particles every further emission of this update finds the queue empty.
    uint32_t count = whole < float(mFreeCount) ? uint32_t(whole) : mFreeCount;
    for (uint32_t k = 0; k < count; ++k) {
        Particle* p = PopFree();
        mLive.push_back(p);
        SetUpParticle(*p, frames);
    }
}

void BaseParticleSystem::SetUpParticle(Particle& p, const SpriteFrames& frames) const
{
    // The random draws come in a fixed order, one per spread that is in use.
    p.position = mPosition;
    // The offset only adds, from 0 up to the spread, so the emitter is a corner of the area, not
    // its centre.
    if (mRandPos.x > 0.0f)
        p.position.x += mRandPos.x * RandomUnit();
    if (mRandPos.y > 0.0f)
        p.position.y += mRandPos.y * RandomUnit();

    // Immortal particles get life 1 so the per-life rates below divide by 1; their life never
    // falls, since UpdateParticle skips it.
    p.life = mLifeTime == kImmortal ? 1.0f : RandomBetween(mLifeTime, mLifeTime + mRandLifeTime);

    float spread = mRandDirection > 0.0f ? mRandDirection * RandomUnit() : 0.0f;
    // Subtracting half the spread centres it on Direction, so the offset runs from minus half to
    // plus half.
    float angle = mDirection * kDegreesToRadians + spread - mRandDirection * 0.5f;

    float factor = 1.0f;
    // Only a RandVelocity above 1 changes speed, and truncation makes the factor whole:
    // RandVelocity 3 gives 1 or 2, and 3 only at the top of the range.
    if (mRandVelocity > 1.0f)
        factor = std::trunc(1.0f + (mRandVelocity - 1.0f) * RandomUnit());
    // Sine for x and cosine for y put angle 0 along +y.
    p.velocity = Vector2(std::sin(angle), std::cos(angle)) * (mVelocity * factor);

    // SpinDirection turns each particle to the negative of its direction angle; otherwise it
    // starts at a random turn up to RandSpin.
    p.rotation = mSpinDirection ? -angle : RandomBetween(0.0f, mRandSpin);
    // Spin is the whole turn over the particle's life: Spin 3 over a life of 1.5 turns 2 per
    // second.
    p.spinRate = PerLife(mSpin, p.life);

    float gravitySpread = mRandGravity > 0.0f ? mRandGravity * RandomUnit() : 0.0f;
    float gravityAngle = mGravityDirection * kDegreesToRadians + gravitySpread - mRandGravity * 0.5f;
    p.acceleration = Vector2(std::sin(gravityAngle), std::cos(gravityAngle)) * mGravity;

    p.size = mSizeList[0].size;
    // Each position reaches the list's last entry at the end of life: with mSizeLast 2 and life
    // 0.5 it advances 4 per second.
    p.sizeRate = PerLife(float(mSizeLast), p.life);
    p.sizePos = 0.0f;
    p.colour = mColourList[0].colour;
    p.colourRate = PerLife(float(mColourLast), p.life);
    p.colourPos = 0.0f;

    p.frame = 0.0f;
    // A looping animation runs at the sprite's own speed; otherwise it is stretched to play once
    // over the particle's life.
    p.frameRate = frames.loop ? frames.speed : PerLife(float(frames.count), p.life);
}

} // namespace Corvane
