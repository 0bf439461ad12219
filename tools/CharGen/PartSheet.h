#pragma once
// The picture of a character set: every frame of every bone that has a drawing, and of every extra sprite
// table, drawn and packed into one sheet. A bone's frames share one size, cut tight around all of them and
// scaled by the set's size; its sprite turns about the bone's pivot, which lies at `centre` from the
// frame's middle.

#include <map>
#include <string>
#include <vector>

#include "CharGen/CharacterSet.h"
#include "ToolKit/RgbaImage.h"

namespace Tools {

struct SheetRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct SheetPart {
    std::vector<SheetRect> frames;
    Point2 centre; // the frame's middle from the pivot, in pixels (bones only)
};

class PartSheet {
public:
    // Pictures the drawings lay (the goods icons) are read from the media folder.
    PartSheet(const CharacterSet& set, const std::string& mediaFolder);

    const RgbaImage& Image() const { return mImage; }
    // Null for a bone without a drawing.
    const SheetPart* Bone(const std::string& name) const;
    const SheetPart& Sprite(size_t index) const { return mSprites[index]; }

    // Room left between frames, so that filtering never reaches a neighbour.
    static constexpr int kGap = 2;

private:
    struct Pending {
        RgbaImage image;
        SheetRect* place;
    };
    void DrawBone(const CharacterSet& set, const BoneDesc& bone, const std::string& mediaFolder, SheetPart& part,
                  std::vector<Pending>& pending);
    void Pack(std::vector<Pending>& pending);

    RgbaImage mImage;
    std::map<std::string, SheetPart> mBones;
    std::vector<SheetPart> mSprites;
};

} // namespace Tools
