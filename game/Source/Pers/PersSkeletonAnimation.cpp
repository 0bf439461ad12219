/*
 * Poses one character's skeleton for a frame. The player advances its own clock and asks the set's
 * animation where that time falls between two key frames. It then blends every bone's angle,
 * offset and scale between them. When its mirror is set, it flips the angle, the root's horizontal
 * offset and each bone's horizontal flip.
 */
#include "Pers/PersSkeletonAnimation.h"

#include "Util/Bone.h"
#include "Util/Skeleton.h"

using Corvane::Animation;
using Corvane::Bone;
using Corvane::Vector2;

uint16_t PersSkeletonAnimation::Sample(const Vector2* base, Corvane::Skeleton* skeleton, float dt, const Animation* source)
{
    // Nothing is posed and 0 comes back when any input is missing or the source has no key frames;
    // mTime then does not advance either.
    if (!source || !skeleton || !base || source->GetKeyFrameCount() == 0)
        return 0;
    mTime += dt;
    Animation::Position at;
    source->Locate(mTime, at);
    const Animation::_KeyFrame& from = (*source)[at.current];
    const Animation::_KeyFrame& to = (*source)[at.next];
    const uint16_t bones = skeleton->GetBoneCount();
    // Both key frames must hold one key per bone; on a mismatch the skeleton keeps its last pose.
    if (from.mKeys.size() != bones || to.mKeys.size() != bones)
        return 0;

    const float f = at.t;
    const bool mirrored = mMirror != 0;
    for (uint16_t b = 0; b < bones; ++b) {
        const Animation::_BoneKey& a = from.mKeys[b];
        const Animation::_BoneKey& n = to.mKeys[b];
        Bone* bone = skeleton->GetBone(b);
        const float angle = a.mAngle + (n.mAngle - a.mAngle) * f;
        bone->mAngle = mirrored ? -angle : angle;
        const Vector2 offset(a.mPos.x + (n.mPos.x - a.mPos.x) * f, a.mPos.y + (n.mPos.y - a.mPos.y) * f);
        bone->mScale = Vector2(a.mScale.x + (n.mScale.x - a.mScale.x) * f, a.mScale.y + (n.mScale.y - a.mScale.y) * f);
        // Only the root is placed absolutely, from base: base x 100 with offset x 12 gives 88, or
        // 112 mirrored. Every other bone takes the blended offset as its own mPos.
        if (b == 0)
            bone->mAbsPos = Vector2(mirrored ? base->x + offset.x : base->x - offset.x, base->y - offset.y);
        else
            bone->mPos = offset;
        // Flips, sprite frame and depth are not blended: they come from the key frame reached
        // until the next one takes over.
        bone->mMirrorH = mirrored ? !a.mMirrorH : a.mMirrorH;
        bone->mMirrorV = a.mMirrorV;
        bone->mFrame = a.mFrame;
        bone->mZ = a.mZ;
        bone->UpdateTransform(false);
    }
    // Depths change only with the key frame, so sorting on a change of key frame is enough.
    if (at.current != mKeyFrameIndex) {
        skeleton->SortDrawOrder();
        mKeyFrameIndex = at.current;
    }
    return at.current;
}
