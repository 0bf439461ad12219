#pragma once
// A character set as its source describes it: the bones with their drawings, the motion templates and
// overlays, the animations made from them and the extra sprite tables. The character builder reads it from a
// source (CharacterSource), draws its parts (PartSheet), bakes its key frames (MotionBaker) and writes it
// (SetWriter).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ToolKit/TextSource.h"

namespace Tools {

struct Point2 {
    double x = 0.0;
    double y = 0.0;
};

// Per bone, per channel ("angle", "dx", "dy", "sx", "sy", "frame", "z", "flip"): one value for every key, or
// one value per key.
using ChannelTable = std::map<std::string, std::map<std::string, std::vector<double>>>;

struct BoneDesc {
    std::string name;
    std::string parent; // empty for the root
    Point2 joint;       // the pivot, in the parent's drawing units from the parent's pivot
    double z = 0.0;
    std::vector<SourceLine> common;                // drawn in every frame, around the pivot (0, 0)
    std::map<int, std::vector<SourceLine>> frames; // drawn in one frame, over the common lines
    double goodsSize = 0.0;                        // above 0: frame 0 empty, frame n the goods icon n - 1
    std::string where;                             // "file:line" of its declaration, for messages

    bool HasPicture() const { return goodsSize > 0.0 || !common.empty() || !frames.empty(); }
    // Frames 0 to the highest one drawn.
    int FrameCount(int goodsIcons) const;
};

struct MotionDesc {
    std::string name;
    std::vector<double> times; // key durations, the first 0
    Point2 move;               // the root's move by the last key, in step with time
    std::vector<double> rootX, rootY, size;
    ChannelTable poses;
    std::string where;
};

// Fixed channel values laid over every key of a motion.
struct OverlayDesc {
    std::string name;
    std::map<std::string, std::map<std::string, double>> values;
};

struct AnimDesc {
    std::string name;
    std::string motion;
    size_t keys = 0; // 0: the motion's own keys
    bool mirror = false;
    bool carry = false; // the base form carries goods too
    std::vector<std::string> overlays;
    ChannelTable own; // per key of the animation as written
    std::set<int> replaced; // forms (1, 2) that an animation of their name makes instead
    std::string where;
};

struct SpriteDesc {
    std::string table;
    std::string file; // empty: the list file
    int frames = 1;
    int width = 0;
    int height = 0;
    double speed = 0.0;
    bool loop = false;
    std::vector<SourceLine> common;
    std::map<int, std::vector<SourceLine>> frameLines;
};

struct CharacterSet {
    std::string name; // the list file's name without ".lua", lower case
    double offsetUp = 12.0;
    Point2 head{0.0, -40.0};
    double size = 1.0;
    std::string goodsFile;
    int goodsColumns = 0;
    int goodsRows = 0;
    Point2 hold; // where carried goods sit against the goods bone's parent
    bool allCarry = false;
    std::vector<BoneDesc> bones; // in declaration order; the root first
    std::map<std::string, MotionDesc> motions;
    std::map<std::string, OverlayDesc> overlays;
    std::vector<AnimDesc> anims;
    std::vector<SpriteDesc> sprites;

    static constexpr const char* kGoodsBone = "obj_right";
    static constexpr const char* kCarryOverlays[2] = {"carry", "carry2"};

    const BoneDesc* FindBone(const std::string& name) const;
    int GoodsIcons() const { return goodsColumns * goodsRows; }
    // The bones in the order the skeleton loads them: each after its parent, siblings in declaration order.
    std::vector<const BoneDesc*> LoadOrder() const;
};

} // namespace Tools
