#pragma once
// One key-framed animation of a skeleton read from a Lua file ("TimeList" and one key list per bone), and
// the play state of one character: the game's animation code samples the loaded key frames into the bones.

#include <cstdint>
#include <string>

#include "Util/SafeVector.h"
#include "Util/Vector2.h"

namespace Corvane {

class Skeleton;

class Animation {
public:
    // One bone's pose in one key frame.
    struct _BoneKey {
        bool mMirrorV = false;
        bool mMirrorH = false;
        Vector2 mScale{0.0f, 0.0f};
        Vector2 mPos;
        float mFrame = 0.0f;
        float mAngle = 0.0f;
        float mZ = 0.0f;
    };

    struct _KeyFrame {
        float mTime = 0.0f; // seconds from the previous key frame to this one
        // One key per bone in the skeleton's load order, as long as every bone had an entry for this frame.
        SafeVector<_BoneKey> mKeys;
    };

    // Where a play time falls: between key frames current and next, the fraction t of the way (not clamped).
    struct Position {
        uint16_t current = 0;
        uint16_t next = 0;
        float t = 0.0f;
    };

    Animation();
    virtual ~Animation() = default;

    // Reads the file's "TimeList" and, for each bone of the skeleton, the global table named after it;
    // replaces whatever was loaded before. A missing file or "TimeList" gives no key frames.
    void Load(Skeleton* skeleton, const std::string& fileName);

    uint32_t GetKeyFrameCount() const { return uint32_t(mKeyFrames.size()); }
    // Checked: out of range is the vector's fatal check.
    _KeyFrame& operator[](uint32_t index) { return mKeyFrames[index]; }
    const _KeyFrame& operator[](uint32_t index) const { return mKeyFrames[index]; }
    SafeVector<_KeyFrame>& GetKeyFrames() { return mKeyFrames; }

    // Key frame i is reached at the sum of the steps of key frames 0 to i: current is the last one reached
    // by time (0 when none is), next the one after it (current at the last), and t the part of next's own
    // step (1 when it is 0) gone since current was reached. False, with out untouched, without key frames.
    bool Locate(float time, Position& out) const;

    void SetTime(float seconds) { mTime = seconds; }
    float GetTime() const { return mTime; }

    // The play state, kept by the animation code between samplings.
    float mTime = 0.0f;
    uint16_t mKeyFrameIndex = 0; // the key frame current at the last sampling
    float mRootZ = 0.0f;         // the root's z in that key frame

private:
    SafeVector<_KeyFrame> mKeyFrames;
};

} // namespace Corvane
