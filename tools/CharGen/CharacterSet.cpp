/*
 * Lookups over a parsed character set: how many frames a bone's picture has, a bone found by name,
 * and the bones ordered parent before child.
 */
#include "CharGen/CharacterSet.h"

#include <algorithm>

namespace Tools {

int BoneDesc::FrameCount(int goodsIcons) const
{
    // A goods bone has an empty frame 0 plus one frame per icon, so a 4 by 2 grid gives 9.
    if (goodsSize > 0.0)
        return goodsIcons + 1;
    // Frames {0, 3} give 4, and no frame lines give 1.
    return frames.empty() ? 1 : std::max(1, frames.rbegin()->first + 1);
}

const BoneDesc* CharacterSet::FindBone(const std::string& name) const
{
    for (const BoneDesc& bone : bones)
        if (bone.name == name)
            return &bone;
    return nullptr;
}

std::vector<const BoneDesc*> CharacterSet::LoadOrder() const
{
    std::vector<const BoneDesc*> order;
    // Depth first from the root, children in declaration order, as the skeleton's nested tables are read.
    auto visit = [&](auto&& self, const BoneDesc& bone) -> void {
        order.push_back(&bone);
        for (const BoneDesc& child : bones)
            if (child.parent == bone.name && !child.parent.empty())
                self(self, child);
    };
    for (const BoneDesc& bone : bones)
        if (bone.parent.empty())
            visit(visit, bone);
    return order;
}

} // namespace Tools
