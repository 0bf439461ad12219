#pragma once
// The level map (screen 1). It holds the map's parts: the scenery items that completed levels change, the
// level buttons, the per-level settings, the corner boards and the upgrade shop. Its screen is still a plain
// field in the map's green with one plate per shipped level, "Level 1" onwards, each starting its level;
// Escape or a click beside the plates leads back to the main menu.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Blank.h"
#include "GUI/MapButton.h"
#include "GUI/MapItem.h"
#include "GUI/ProgressBoardList.h"
#include "Game/AnimatedObjectList.h"
#include "MapSettings.h"
#include "NamedContainer.h"
#include "StandBox.h"
#include "Util/Rect.h"

namespace Corvane {
class AnimatedSprite;
class Mesh;
class Sprite;
}
class MapShopGui;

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
    // The shop's Init (its slots are worked out again each time the map is entered).
    void Init() override;
    // A level on a click on its plate, else back to the main menu on Escape or a click: false, so that the
    // next screen takes this frame's update.
    bool Update(float eltime) override;
    void Draw() override;
    // The settings, the items and buttons, and the boards (without the screen's own pictures).
    void LoadParts();
    // The items and buttons of "Map.lua" with their pictures, and the scenery the items switch.
    void LoadItems();
    // Item number index; past the list logged, null.
    MapItem* GetItem(uint32_t index);
    size_t GetItemCount() const { return mItems.size(); }
    // The items by depth, the furthest back first.
    const std::vector<MapItem*>& GetDrawList() const { return mDrawList; }
    // A new profile's scenery: everything hidden but items 28 and 29 (the player's progress reader calls it
    // before reading).
    void ResetItems();
    // The scenery of every completed level, without transitions (after the progress is read).
    void RestoreLevelItems();
    // A level has been completed and the reached level raised to `reached`: the completed level's scenery
    // item changes on the map.
    void ToggleLevelItem(uint16_t reached);
    // The scenery animations the items switch, then the items' transitions.
    void UpdateItems(float dt);
    // The items back to front, each with the scenery it carries.
    void DrawItems();

    size_t GetButtonCount() const { return mButtons.size(); }
    MapButton& GetButton(size_t index) { return *mButtons[index]; }
    // The first unlocked button clicked this frame, kNoButton when none.
    uint32_t FindClickedButton() const;
    AnimatedObjectList& GetAnimals() { return mAnimals; }
    // The upgrade shop, null before Load; the map's only child, "MapShopGui".
    MapShopGui* GetShop() const { return mShop; }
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
    std::vector<std::unique_ptr<MapItem>> mItems;
    std::vector<MapItem*> mDrawList;
    std::vector<std::unique_ptr<MapButton>> mButtons;
    Corvane::AnimatedSprite* mItemIcons = nullptr;   // the sprite manager's, as are the meshes
    Corvane::AnimatedSprite* mButtonIcons = nullptr;
    std::array<Corvane::Mesh*, 3> mMillBlades{};
    Corvane::Mesh* mWheel = nullptr;
    AnimatedObjectList mAnimals;
    MapShopGui* mShop = nullptr; // owned by the container base
};
