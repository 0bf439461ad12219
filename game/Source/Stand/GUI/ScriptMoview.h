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
    // Remembers the clip asked for: 1 to 6; a larger number changes nothing.
    void StartClip(uint32_t clip)
    {
        if (clip <= 6)
            mClipNumber = clip;
    }
    // The clip last started, 0 before the first.
    uint32_t GetClipNumber() const { return mClipNumber; }

private:
    uint32_t mClipNumber = 0;
};
