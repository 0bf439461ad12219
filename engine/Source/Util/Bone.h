#pragma once
// One bone of a skeleton: an offset from its parent's position, scaled, mirrored and turned, with an
// optional animated sprite drawn there. The animation code writes the pose fields below every frame and
// then asks for the transform, so they are plain public data.

#include <string>
#include <vector>

#include "Util/Vector2.h"

namespace Corvane {

class AnimatedSprite;

class Bone {
public:
    explicit Bone(const std::string& name);
    // Hands the sprite back to the sprite manager.
    virtual ~Bone();

    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    const std::string& GetName() const { return mName; }
    Vector2& GetAbsPos() { return mAbsPos; }
    void SetScale(const Vector2& scale) { mScale = scale; }
    float GetAngle() const { return mAngle; }
    // With children, the direct children take the same angle (their own children keep theirs).
    void SetAngle(float angle, bool children);
    void SetChildrenZ(float z);

    Bone* GetParent() const { return mParent; }
    // Ordered by name; siblings that share a name stay in the order they were added.
    const std::vector<Bone*>& GetChildren() const { return mChildren; }
    // Makes child one of this bone's children (not owned: the skeleton owns every bone).
    void AddChild(Bone* child);

    AnimatedSprite* GetSprite() const { return mSprite; }
    // Takes the sprite (made by the sprite manager) over, handing back the one it had.
    void SetSprite(AnimatedSprite* sprite);

    // Places the bone from its parent's absolute position (the root keeps its own); recursive goes on
    // through the children, so a whole skeleton is placed by calling it on the root.
    void UpdateTransform(bool recursive);
    // Draws the sprite at the bone's place and pose; a bone without a sprite draws nothing.
    void Draw();

    Vector2 mAbsPos;
    Vector2 mPos;       // offset from the parent's absolute position
    Vector2 mRotCentre; // centre of the sprite's turn, relative to the sprite
    Vector2 mScale{1.0f, 1.0f};
    float mAngle = 0.0f; // radians
    float mFrame = 0.0f; // sprite frame to show; the integer part counts
    float mZ = 0.0f;     // drawing depth: the greatest is drawn first, behind the others
    float mVisibility = 1.0f; // above 0 while the bone shows: what it holds is only placed then
    bool mMirrorV = false;
    bool mMirrorH = false;

private:
    void ReleaseSprite();
    // v scaled by the bone's scale and negated along the mirrored axes.
    Vector2 ScaledAndMirrored(const Vector2& v) const;

    Bone* mParent = nullptr;
    std::vector<Bone*> mChildren;
    std::string mName;
    AnimatedSprite* mSprite = nullptr;
};

} // namespace Corvane
