/*
 * Holds one rival's row and animates it by state: Update fades, slides or blinks it each frame,
 * Advance adds its speed to its progress once a level, and Save and Load keep the fields in one
 * fixed order.
 */
#include "GUI/CompeteBoardItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

CompeteBoardItem::CompeteBoardItem() { Reset(); }

void CompeteBoardItem::Reset()
{
    mId = 15;
    mState = kIdle;
    mSpeed = 0.0f;
    mProgress = kStartProgress;
    mPos = Corvane::Vector2();
    mFlag = 1;
    mAlpha = 1.0f;
    mVerticalSpeed = 0.0f;
    mTarget = Corvane::Vector2();
    mBlinkPhase = 0.0f;
}

void CompeteBoardItem::Advance() { mProgress = std::min(mProgress + mSpeed, kFullProgress); }

void CompeteBoardItem::Update(float dt)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (mState) {
    case kIdle:
        mVerticalSpeed = 0.0f;
        break;
    case kFadingIn:
        mAlpha = std::min(mAlpha + dt, 1.0f);
        break;
    case kMoving:
        // Alpha falls by 1 a second to a floor of 0.3, the value CompeteBoard waits for before it
        // exchanges the rows.
        mAlpha = std::max(mAlpha - dt, 0.3f);
        mPos.y += mVerticalSpeed * dt;
        // A small sideways shake while the row slides.
        mPos.x += 0.1f * std::sin(2.0f * kPi * (1.3f - mAlpha));
        if (mTarget.x > mPos.x || mAlpha == 1.0f)
            mPos.x = mTarget.x;
        if ((mVerticalSpeed > 0.0f && mPos.y > mTarget.y) || (mVerticalSpeed < 0.0f && mPos.y < mTarget.y))
            mPos.y = mTarget.y;
        break;
    case kBlinkingOut:
        mBlinkPhase += 6.0f * dt;
        // The phase grows 6 a second up to 2.5 pi, about 1.3 s; |cos| touches zero three times and
        // ends at zero, so a gone row is invisible.
        if (mBlinkPhase > 2.5f * kPi) {
            mBlinkPhase = 2.5f * kPi;
            mState = kGone;
        }
        mAlpha = std::fabs(std::cos(mBlinkPhase));
        break;
    default:
        break;
    }
}

void CompeteBoardItem::MoveTo(float x, float y)
{
    mTarget = Corvane::Vector2(x, y);
    // In pixels per second, covering the distance in 0.6 s: a move of 51 pixels down gives 85.
    mVerticalSpeed = (y - mPos.y) / 60.0f * 100.0f;
}

void CompeteBoardItem::Save(SaveWriter& writer) const
{
    writer.U32(mId);
    writer.U32(mState);
    writer.F32(mSpeed);
    writer.F32(mProgress);
    writer.F32(mPos.x);
    writer.F32(mPos.y);
    writer.U8(mFlag);
    writer.F32(mAlpha);
    writer.F32(mVerticalSpeed);
    writer.F32(mTarget.x);
    writer.F32(mTarget.y);
    // Eleven 4-byte fields and one byte make the 45 of kRecordSize.
    writer.F32(mBlinkPhase);
}

bool CompeteBoardItem::Load(SaveReader& reader)
{
    Reset();
    mId = reader.U32();
    mState = reader.U32();
    mSpeed = reader.F32();
    mProgress = reader.F32();
    mPos.x = reader.F32();
    mPos.y = reader.F32();
    const uint8_t flag = reader.U8();
    mAlpha = reader.F32();
    mVerticalSpeed = reader.F32();
    const float targetX = reader.F32();
    const float targetY = reader.F32();
    mBlinkPhase = reader.F32();
    for (float value : {mSpeed, mProgress, mPos.x, mPos.y, mAlpha, mVerticalSpeed, targetX, targetY, mBlinkPhase})
        if (!std::isfinite(value))
            return false;
    if (reader.Failed() || mId < 10 || mId > 14)
        return false;
    // The vertical speed is worked out anew from the loaded position to the target, replacing the
    // saved one, which is only checked.
    MoveTo(targetX, targetY);
    // The flag is taken only once the whole row has passed the checks.
    mFlag = flag;
    return true;
}
