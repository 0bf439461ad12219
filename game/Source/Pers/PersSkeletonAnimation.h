#pragma once
// One named animation of a character set, and a character's own player of it: the set's animation holds
// the key frames; a player (an animation without key frames of its own) keeps one character's play time,
// key-frame index and mirror, and poses that character's skeleton from the set's key frames.

#include <cstdint>
#include <string>

#include "Util/Animation.h"
#include "Util/Vector2.h"

namespace Corvane {
class Skeleton;
}

class PersSkeletonAnimation : public Corvane::Animation {
public:
    PersSkeletonAnimation() = default;
    explicit PersSkeletonAnimation(std::string name) : mName(std::move(name)) {}
    ~PersSkeletonAnimation() override = default;

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    uint8_t GetMirror() const { return mMirror; }
    void SetMirror(uint8_t mirror) { mMirror = mirror; }

    // Advances this player's time by dt and poses the skeleton from the source's key frames between the
    // key frame reached and the next, the root at base less its offset (mirrored: plus across). The draw
    // order is sorted again only when the key frame changes. The key frame reached; 0, with nothing posed,
    // without a source, a skeleton, key frames or a key per bone.
    uint16_t Sample(const Corvane::Vector2* base, Corvane::Skeleton* skeleton, float dt, const Corvane::Animation* source);

private:
    std::string mName;
    uint8_t mMirror = 0;
};
