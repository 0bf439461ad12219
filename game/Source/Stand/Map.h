#pragma once
// Stand-in for the level map (screen 1): a plain field in the map's green with one plate, "Level 1", that
// starts the first level; Escape or a click anywhere else leads back to the main menu. It reads the map's
// per-level settings as the real map will.

#include <cstdint>

#include "Blank.h"
#include "GUI/ProgressBoardList.h"
#include "MapSettings.h"
#include "NamedContainer.h"
#include "StandBox.h"
#include "Util/Rect.h"

namespace Corvane {
class Sprite;
}

class Map : public Blank, public NamedContainer {
public:
    Map() { gProgressBoardList = &mBoards; }
    ~Map() override
    {
        if (gProgressBoardList == &mBoards)
            gProgressBoardList = nullptr;
    }
    void Load() override;
    void Init() override {}
    // The first level on a click on its plate, else back to the main menu on Escape or a click: false, so
    // that the next screen takes this frame's update.
    bool Update(float eltime) override;
    void Draw() override;
    // The scenery items of a new profile, and those of the levels up to the reached one: none yet.
    void ResetItems() {}
    void RestoreLevelItems() {}
    // Set once the player has clicked a button of the map: until then a new player is shown where to start.
    uint8_t GetStartHintSeen() const { return mStartHintSeen; }
    void SetStartHintSeen(uint8_t seen) { mStartHintSeen = seen; }
    const MapSettings& GetMapSettings() const { return mMapSettings; }
    // Where the plate that starts the first level lies.
    static Corvane::Rect GetLevelPlate() { return Corvane::Rect(432, 344, 592, 404); }

private:
    Corvane::Sprite* mField = nullptr; // the sprite manager's
    ProgressBoardList mBoards;
    MapSettings mMapSettings;
    StandBox mPlate;
    uint8_t mStartHintSeen = 0;
};
