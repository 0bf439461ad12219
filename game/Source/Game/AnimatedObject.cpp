#include "Game/AnimatedObject.h"

#include <cmath>

#include "Log/LogManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Util/Random.h"

namespace {

// Seconds from data as the whole number of seconds a u32 holds: a negative pause, one that is not a number
// or one past 32 bits would have no sensible conversion, so it is read as 0.
uint32_t WholeSeconds(float pause)
{
    if (pause >= 0.0f && pause < 4294967296.0f)
        return uint32_t(pause);
    Corvane::LogWrite("AnimatedObject: pause %f is no number of seconds, read as 0", double(pause));
    return 0;
}

} // namespace

AnimatedObject::AnimatedObject(float x, float y, Corvane::AnimatedSprite* sprite, float pause, float scale,
                               bool enabled, float alpha)
    : mX(x), mY(y), mSprite(sprite), mScale(scale), mAlpha(alpha), mEnabled(enabled ? 1 : 0)
{
    mLooping = sprite && sprite->GetLoop();
    mPlaying = mLooping ? 1 : 0;
    mPause = WholeSeconds(pause);
    if (!mLooping) {
        if (mPause == 0)
            mPause = kDefaultPause;
        DrawWait();
    }
}

AnimatedObject::~AnimatedObject()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        sprites->DeleteSprite(mSprite);
}

void AnimatedObject::DrawWait()
{
    // In 64 bits: a pause near the top of the u32 range plus its random part would not fit in 32.
    mWait = float(uint64_t(mPause) + uint64_t(uint32_t(Corvane::Random()) % mPause));
}

void AnimatedObject::Reset()
{
    mWait = 0.0f;
    mFrame = 0;
    mTimer = 0.0f;
    mPlaying = 0;
}

void AnimatedObject::Start()
{
    if (mEnabled)
        return;
    mEnabled = 1;
    Reset();
    // A looping object only ever shows while it plays: without this, one stopped once would never show again.
    if (mLooping)
        mPlaying = 1;
}

void AnimatedObject::Stop()
{
    if (!mEnabled)
        return;
    mEnabled = 0;
    Reset();
}

void AnimatedObject::Play()
{
    if (!mEnabled || mLooping)
        return;
    mMirror = uint8_t(Corvane::Random() & 1);
    mWait = 0.0f;
    mFrame = 0;
    mTimer = 0.0f;
    mPlaying = 1;
}

uint16_t AnimatedObject::FrameAt(uint32_t count) const
{
    double steps = std::floor(double(mTimer) * double(kFramesPerSecond));
    if (!(steps >= 0.0))
        steps = 0.0;
    // The low 8 bits of the whole frames played, without converting a value too large for an integer.
    const uint32_t low = uint32_t(std::fmod(steps, 256.0));
    return uint16_t(low % count);
}

bool AnimatedObject::Update(float dt)
{
    if (!mEnabled)
        return false;
    const uint32_t count = mSprite ? mSprite->GetFrameCount() : 0;
    if (count == 0) {
        Corvane::LogWrite("нет кадров AnimatedObject::Update()");
        return false;
    }
    mTimer += dt;
    if (mLooping) {
        if (!mPlaying) {
            Corvane::LogWrite("нет отображения AnimatedObject::Update()");
            return false;
        }
        mFrame = FrameAt(count);
        return true;
    }
    if (!mPlaying && mWait <= mTimer)
        Play();
    if (mPlaying) {
        // One step past the last frame ends the play; the timer runs on, so the rest is counted from the
        // start of the play.
        mFrame = FrameAt(count + 1);
        if (mFrame >= count) {
            DrawWait();
            mPlaying = 0;
        }
    }
    return true;
}

void AnimatedObject::Draw()
{
    if (!mEnabled || !mSprite)
        return;
    mSprite->SetColour(1.0f, 1.0f, 1.0f, mAlpha);
    if (mPlaying)
        mSprite->DrawFrameRotated(mFrame, mX, mY, mMirror ? mScale : -mScale, mScale, 0.0f, 0.0f, 0.0f);
}
