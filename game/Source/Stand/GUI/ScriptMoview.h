#pragma once
// Stand-in for the cut-scene player (screen 3): no clip exists yet, so a clip ends the moment it starts
// and the game goes on to the level map, as it does after the first clip.

#include <cstdint>

#include "Blank.h"

class ScriptMoview : public Blank {
public:
    void Load() override {}
    void Init() override {}
    // Switches to the level map: false, so that the map takes this frame's update.
    bool Update(float) override;
    void Draw() override {}
    void StartClip(int32_t) {}
};
