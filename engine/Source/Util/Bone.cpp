#include "Util/Bone.h"

#include <algorithm>
#include <cmath>

#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"

namespace Corvane {

Bone::Bone(const std::string& name) : mName(name) {}

Bone::~Bone()
{
    ReleaseSprite();
}

void Bone::ReleaseSprite()
{
    // A sprite manager that went first has deleted the sprite already.
    if (mSprite && SpriteManager::GetSingletonPtr())
        SpriteManager::GetSingletonPtr()->DeleteSprite(mSprite);
    mSprite = nullptr;
}

void Bone::SetAngle(float angle, bool children)
{
    mAngle = angle;
    if (!children)
        return;
    for (Bone* child : mChildren)
        child->mAngle = angle;
}

void Bone::SetChildrenZ(float z)
{
    for (Bone* child : mChildren)
        child->mZ = z;
}

void Bone::AddChild(Bone* child)
{
    if (!child)
        return;
    auto at = std::upper_bound(mChildren.begin(), mChildren.end(), child,
                               [](const Bone* a, const Bone* b) { return a->mName < b->mName; });
    mChildren.insert(at, child);
    child->mParent = this;
}

void Bone::SetSprite(AnimatedSprite* sprite)
{
    if (sprite == mSprite)
        return;
    ReleaseSprite();
    mSprite = sprite;
}

Vector2 Bone::ScaledAndMirrored(const Vector2& v) const
{
    return Vector2(mMirrorH ? -v.x * mScale.x : v.x * mScale.x, mMirrorV ? -v.y * mScale.y : v.y * mScale.y);
}

void Bone::UpdateTransform(bool recursive)
{
    if (mParent) {
        const Vector2 offset = ScaledAndMirrored(mPos);
        const float x = offset.x;
        const float y = offset.y;
        float s = 0.0f;
        float c = 1.0f;
        if (mAngle != 0.0f) {
            s = std::sin(mAngle);
            c = std::cos(mAngle);
        }
        mAbsPos.x = x * c - y * s + mParent->mAbsPos.x;
        mAbsPos.y = x * s + y * c + mParent->mAbsPos.y;
    }
    if (!recursive)
        return;
    for (Bone* child : mChildren)
        child->UpdateTransform(true);
}

void Bone::Draw()
{
    if (!mSprite)
        return;
    mSprite->SetMirrorV(mMirrorV, false);
    mSprite->SetMirrorH(mMirrorH, false);
    const Vector2 centre = ScaledAndMirrored(mRotCentre);
    const float cx = centre.x;
    const float cy = centre.y;

    const uint16_t frames = mSprite->GetFrameCount();
    if (frames == 0) {
        // The texture coordinates follow the mirror flags only when the source rectangle is set again.
        mSprite->SetSrcRect(mSprite->GetSrcRect());
        mSprite->DrawRotated(mAbsPos.x, mAbsPos.y, mScale.x, mScale.y, mAngle, cx, cy);
        return;
    }
    // The whole part of the frame, within the frames there are (a negative or NaN frame shows the first);
    // drawing a frame sets its source rectangle, mirrored.
    uint16_t frame = 0;
    if (mFrame >= float(frames - 1))
        frame = uint16_t(frames - 1);
    else if (mFrame > 0.0f)
        frame = uint16_t(mFrame);
    mSprite->DrawFrameRotated(frame, mAbsPos.x, mAbsPos.y, mScale.x, mScale.y, mAngle, cx, cy);
}

} // namespace Corvane
