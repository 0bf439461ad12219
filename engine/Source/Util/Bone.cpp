#include "Util/Bone.h"

#include <algorithm>
#include <cmath>

#include "Util/BoneSprite.h"

namespace Corvane {

Bone::Bone(const std::string& name) : mName(name) {}

Bone::~Bone()
{
    BoneSprite::Release(mSprite);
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
    BoneSprite::Release(mSprite);
    mSprite = sprite;
}

void Bone::UpdateTransform(bool recursive)
{
    if (mParent) {
        float x = mPos.x * mScale.x;
        float y = mPos.y * mScale.y;
        if (mMirrorH)
            x = -x;
        if (mMirrorV)
            y = -y;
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
    if (mSprite)
        BoneSprite::Draw(mSprite, *this);
}

} // namespace Corvane
