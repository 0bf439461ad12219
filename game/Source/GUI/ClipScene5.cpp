#include "GUI/ClipScene5.h"

#include <algorithm>
#include <vector>

namespace {

// Each group fades in from its time on: the bakery, the roastery, the sweet kitchen and the pond's mill.
struct Group {
    float from;
    std::vector<uint32_t> meshes;
};
const std::array<Group, ClipScene5::kGroups> kGroupList = {{
    {3.2f, {5, 19}},
    {11.3f, {14, 23, 24}},
    {13.0f, {16, 20}},
    {14.5f, {15, 21}},
}};
constexpr uint32_t kLastMesh = 24;

} // namespace

ClipScene5::~ClipScene5()
{
    ClipScene5::Release();
}

void ClipScene5::Load()
{
    LoadSubtitles({"scene_5", "scene_5_1", "scene_5_2"});
    AddSet("scene_5.anim", false, kLastMesh + 1);
    MakeBlackSheet();
    mGroupAlpha.fill(0.0f);
    // Every mesh of a group starts hidden, so that none shows for a frame before its fade begins.
    for (const Group& group : kGroupList)
        for (uint32_t mesh : group.meshes)
            Tint(kValley, mesh, 0.0f);
}

bool ClipScene5::Advance(float dt)
{
    const float t = mClock;
    if (Within(0.0f, 33.0f)) {
        Show(kValley, true);
        if (Within(4.0f, 7.0f))
            TextIn(0, dt);
        if (Within(10.0f, 11.0f))
            TextOut(dt);
        if (Within(11.0f, 12.0f))
            TextIn(1, dt);
        if (Within(16.0f, 17.0f))
            TextOut(dt);
        if (Within(17.0f, 18.0f))
            TextIn(2, dt);
        if (Within(26.0f, 27.0f))
            Blacken(dt);
        if (t > 27.0f)
            TextOut(dt);
        Animate(kValley, dt);
    }
    for (size_t g = 0; g < kGroups; ++g) {
        float& alpha = mGroupAlpha[g];
        if (t < 1.0f)
            alpha = 0.0f;
        if (t > kGroupList[g].from)
            alpha = std::min(1.0f, alpha + dt);
        for (uint32_t mesh : kGroupList[g].meshes)
            Tint(kValley, mesh, alpha);
    }
    return t <= 29.0f;
}

void ClipScene5::Draw()
{
    DrawSet(kValley);
    DrawOverlay();
}
