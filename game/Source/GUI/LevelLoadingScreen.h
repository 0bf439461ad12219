#pragma once
// The screen shown while a level loads: the farm's backdrop with one of three groups of figures, a fence
// and a strip of ground that grow with the progress, and once everything is loaded six short animations
// played through before the level starts. The groups take turns over the run: each is shown once, in a
// random order, before any is shown again.

#include <array>
#include <cstdint>
#include <vector>

#include "GUI/ProgressScreen.h"
#include "Util/AniMeshContainer.h"

namespace Corvane {
class Sprite;
}

class LevelLoadingScreen : public ProgressScreen {
public:
    static constexpr uint32_t kSets = 6;
    static constexpr uint32_t kChoices = 3;
    // The animations play faster than authored, so that the wait after the load stays short.
    static constexpr float kAnimationRate = 1.5f;
    static constexpr int kSetsX = 0;
    static constexpr int kSetsY = 45;

    // Loads "level_load.lua"'s sprites and the sets "loading_1.lua" to "loading_6.lua", each from its start.
    LevelLoadingScreen();
    ~LevelLoadingScreen() override;

    // Gives the sprites and the sets back.
    void Release();

    // The group of figures of the current load (0 fairy and boy side by side, 1 the girl, 2 the gardener).
    static uint32_t GetChoice();
    // Which groups were shown in the current round.
    static const std::vector<bool>& GetUsed();
    // Picks the next group: one not shown yet in this round, at random; a new round once all were.
    static uint32_t ChooseFigures();

    AniMeshContainer& GetSet(uint32_t i) { return mSets[i]; }

protected:
    void OnRestart() override;
    bool DrawFrame(float f, float frameTime) override;
    void AfterPresent() override;

private:
    enum SpriteIndex : uint32_t { kBackground, kBackgroundFence, kFence, kGround, kFairy, kGardener, kGirl, kBoy, kSprites };

    // The sprite drawn as much of its width as the progress says, from its left edge.
    void DrawGrown(Corvane::Sprite* sprite, float f);

    std::array<Corvane::Sprite*, kSprites> mSprites{}; // the sprite manager's until Release
    std::array<AniMeshContainer, kSets> mSets;
};
