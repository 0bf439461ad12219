#pragma once
// Bakes a set's animations into key frames as the engine samples them. Each animation is made in three
// forms: NAME from its motion, NAME1 with the overlay "carry" and NAME2 with "carry2" laid over it. A key
// gives each bone its turn against its parent and a shift of its pivot; the baker walks the bones from the
// root and writes what the engine wants instead: each bone's offset from its parent's position, turned back
// by the bone's own angle (the engine turns a bone's offset by that angle, not by the parent's), its
// absolute angle, scale, frame, depth and flips, and the root's offset against the character's position.

#include <map>
#include <string>
#include <vector>

#include "CharGen/CharacterSet.h"

namespace Tools {

struct BakedKey {
    double x = 0.0, y = 0.0; // the offset (the root's: the character's position less the root's)
    double frame = 0.0;
    double angle = 0.0; // radians
    double sx = 1.0, sy = 1.0;
    double z = 0.0;
    bool flipH = false;
    bool flipV = false;
};

struct BakedAnimation {
    std::string name;
    std::vector<double> times;
    std::map<std::string, std::vector<BakedKey>> bones; // every bone, one key per time
    bool carrying = false;                               // ObjList places goods for it
};

class MotionBaker {
public:
    explicit MotionBaker(const CharacterSet& set) : mSet(set) {}

    // Every animation of the set in its three forms, in source order; a mistake is a ToolError naming the
    // animation's line.
    std::vector<BakedAnimation> Bake() const;
    BakedAnimation BakeForm(const AnimDesc& anim, int form) const;

private:
    const CharacterSet& mSet;
};

} // namespace Tools
