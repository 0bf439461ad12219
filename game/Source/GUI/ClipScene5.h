#pragma once
// The fifth clip, before the farm's busiest seasons: word spreads, and new workshops rise one after the
// other, each fading into the picture in its turn.

#include <array>

#include "GUI/ClipScene.h"

class ClipScene5 : public ClipScene {
public:
    enum Slot : size_t { kValley };
    static constexpr size_t kGroups = 4;

    ~ClipScene5() override;
    void Load() override;
    void Draw() override;

    // The alpha of each group of meshes that fade in together.
    float GetGroupAlpha(size_t group) const { return group < kGroups ? mGroupAlpha[group] : 0.0f; }

protected:
    bool Advance(float dt) override;

private:
    std::array<float, kGroups> mGroupAlpha{};
};
