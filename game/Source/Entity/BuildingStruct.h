#pragma once
// One upgrade stage of a production building: its mesh set, how many of its meshes stand behind the
// characters, its door (a mesh of the set while closed, a sprite while it swings) and the door's offsets.

#include <cstdint>
#include <memory>

#include "Util/AniMeshContainer.h"

namespace Corvane {
class AnimatedSprite;
}

struct BuildingStruct {
    // The door's search looks at no more than this many meshes from the first.
    static constexpr uint32_t kDoorSearch = 3;
    static constexpr uint8_t kNoDoor = 255;

    std::unique_ptr<AniMeshContainer> meshes = std::make_unique<AniMeshContainer>();
    uint8_t backIndex = 0;
    float doorOff[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    Corvane::AnimatedSprite* door = nullptr; // the sprite manager's
    uint8_t doorMesh = kNoDoor;

    // The first mesh named "Door" among the first kDoorSearch meshes, or kNoDoor.
    static uint8_t FindDoor(AniMeshContainer& set)
    {
        for (uint32_t k = 0; k < set.GetCount() && k < kDoorSearch; ++k)
            if (set.GetMesh(k)->name == "Door")
                return uint8_t(k);
        return kNoDoor;
    }
};
