#include "CharGen/CharacterSet.h"

#include <algorithm>

namespace Tools {

int BoneSpec::FrameCount(int goodsIcons) const
{
    if (goodsSize > 0.0)
        return goodsIcons + 1;
    return frames.empty() ? 1 : std::max(1, frames.rbegin()->first + 1);
}

const BoneSpec* CharacterSet::FindBone(const std::string& name) const
{
    for (const BoneSpec& bone : bones)
        if (bone.name == name)
            return &bone;
    return nullptr;
}

std::vector<const BoneSpec*> CharacterSet::LoadOrder() const
{
    std::vector<const BoneSpec*> order;
    // Depth first from the root, children in declaration order, as the skeleton's nested tables are read.
    auto visit = [&](auto&& self, const BoneSpec& bone) -> void {
        order.push_back(&bone);
        for (const BoneSpec& child : bones)
            if (child.parent == bone.name && !child.parent.empty())
                self(self, child);
    };
    for (const BoneSpec& bone : bones)
        if (bone.parent.empty())
            visit(visit, bone);
    return order;
}

} // namespace Tools
