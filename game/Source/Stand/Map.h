#pragma once
// Stand-in for the level map (screen 1): a plain field in the map's green with one plate per shipped level,
// "Level 1" onwards, each starting its level; Escape or a click beside the plates leads back to the main
// menu. It reads the map's per-level settings as the real map will, and keeps what a won level tells it.

#include <cstdint>
#include <vector>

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
    static constexpr uint16_t kMaxLevels = 99;

    Map() { gProgressBoardList = &mBoards; }
    ~Map() override
    {
        if (gProgressBoardList == &mBoards)
            gProgressBoardList = nullptr;
    }
    void Load() override;
    void Init() override {}
    // A level on a click on its plate, else back to the main menu on Escape or a click: false, so that the
    // next screen takes this frame's update.
    bool Update(float eltime) override;
    void Draw() override;
    // The scenery items of a new profile, and those of the levels up to the reached one: none yet.
    void ResetItems() {}
    void RestoreLevelItems() {}
    // A level has been reached: its scenery item would show (remembered only, for now).
    void ToggleLevelItem(uint16_t level) { mToggledItems.push_back(level); }
    const std::vector<uint16_t>& GetToggledItems() const { return mToggledItems; }
    ProgressBoardList& GetProgressBoards() { return mBoards; }
    // Set once the player has clicked a button of the map: until then a new player is shown where to start.
    uint8_t GetStartHintSeen() const { return mStartHintSeen; }
    void SetStartHintSeen(uint8_t seen) { mStartHintSeen = seen; }
    const MapSettings& GetMapSettings() const { return mMapSettings; }
    // The levels whose files are shipped, from 1 up to the first missing one.
    uint16_t GetLevelCount() const { return mLevelCount; }
    // Where the plate that starts a level lies: eight a row from the top-left.
    static Corvane::Rect GetLevelPlate(uint16_t level = 1);

private:
    Corvane::Sprite* mField = nullptr; // the sprite manager's
    ProgressBoardList mBoards;
    MapSettings mMapSettings;
    StandBox mPlate;
    uint8_t mStartHintSeen = 0;
    uint16_t mLevelCount = 0;
    std::vector<uint16_t> mToggledItems;
};
