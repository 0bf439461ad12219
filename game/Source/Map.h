#pragma once
// The level map (screen 1): a painted landscape with a button per level, the scenery that completed levels
// change, flowing water, the mill and the wheel, animals, butterflies, cups on the levels won with a medal, a
// marker on the next level, hints over the buttons, the competitor boards and the upgrade shop. A level's button asks
// whether to start it (or go on with its saved game); a next level that lacks an upgrade opens the shop.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Blank.h"
#include "GUI/MapButton.h"
#include "GUI/MapItem.h"
#include "GUI/ProgressBoardList.h"
#include "Game/AnimatedObjectList.h"
#include "GUI/FlyingCreatureList.h"
#include "MapSettings.h"
#include "NamedContainer.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class GuiContainer;
class Mesh;
class ParticleSystem;
class Sprite;
}
class HintItem;
class MapShopGui;

// Every level button open (a developer's key switches it); set while F5 works on the map (always).
inline uint8_t gAllLevelsOpen = 0;
inline uint8_t gDeveloperKeys = 1;

class Map : public Blank, public NamedContainer {
public:
    static constexpr uint16_t kMaxLevels = 99;

    static constexpr uint32_t kStartClips[4][3] = {{2, 1, 2}, {9, 2, 3}, {21, 3, 4}, {47, 4, 5}}; // level, record below, clip

    Map() { gProgressBoardList = &mBoards; }
    ~Map() override;
    void Load() override;
    // The music, the shop's Init, each button's state from the player's progress, the animals.
    void Init() override;
    // False when the map hands the frame to the main menu.
    bool Update(float eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;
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
    // The scenery animations the items switch, then the animals they stop or play.
    void UpdateScenery(float dt);
    void UpdateItemTransitions(float dt);
    // The items back to front, each with the scenery it carries.
    void DrawItems();

    size_t GetButtonCount() const { return mButtons.size(); }
    MapButton& GetButton(size_t index) { return *mButtons[index]; }
    // The first unlocked button clicked this frame, kNoButton when none.
    uint32_t FindClickedButton() const;
    AnimatedObjectList& GetAnimals() { return mAnimals; }
    FlyingCreatureList& GetButterflies() { return mButterflies; }
    // The upgrade shop, null before Load; the map's only child, "MapShopGui".
    MapShopGui* GetShop() const { return mShop; }
    ProgressBoardList& GetProgressBoards() { return mBoards; }
    // Set once the player has clicked a button of the map: until then a new player is shown where to start.
    uint8_t GetStartHintSeen() const { return mStartHintSeen; }
    void SetStartHintSeen(uint8_t seen) { mStartHintSeen = seen; }
    const MapSettings& GetMapSettings() const { return mMapSettings; }
    // Where the button of a level (its number) takes the mouse on the running game's map; empty without one.
    static Corvane::Rect GetLevelPlate(uint16_t level = 1);
    // True when the player has won the level (0-based): it lies before the reached level, or the story has
    // been seen to its end.
    static bool IsLevelWon(uint32_t levelIndex);
    // True when every upgrade the level (0-based) asks for has been bought to its level.
    bool RequirementsMet(uint32_t levelIndex) const;
    // A click on the button of a level (0-based): the shop when it lacks an upgrade, else the question
    // that starts it, or continues its saved game. False when the shop opened.
    bool ClickLevel(uint32_t levelIndex);
    // The hint the map shows this frame (Update does it while no window is shown).
    void ChooseHint();
    // A best time as "mm:ss".
    static std::string TimeText(uint32_t minutes, uint32_t seconds);
    // The button that carries the next-level marker: the reached level's, kNoButton once the last clip was seen.
    uint32_t GetMarkedButton() const;
    // A button's gold or silver cup: the seconds until its sparkle is next updated, and the sparkle (null
    // without one).
    float GetCupDelay(size_t button, bool gold) const;
    Corvane::ParticleSystem* GetCupSparkle(size_t button, bool gold) const;
    Corvane::GuiContainer* GetMenu() const { return mMenu; }

private:
    void LoadMeshes();
    void LoadHintTables();
    void FillHint(HintItem& hint, uint32_t levelIndex, bool withRequirements);
    // What the map shop still asks for the upgrades the level requires: the steps not bought yet.
    uint32_t PriceStillAsked(uint32_t levelIndex) const;
    // The side of its button a hint's window takes (HintItem's corner), so that it covers as few other
    // buttons as it can; the hint's own choice when its description fixes the side.
    int32_t HintSide(HintItem& hint, uint32_t button, const Corvane::Vector2& point) const;
    void UpdateCups(float dt);
    void DrawButtons();
    // The menu takes clicks while the map shows it: not under a window, nor under the open shop.
    void FollowMenu();

    struct Cup {
        float delay = 0.0f;
        Corvane::ParticleSystem* sparkle = nullptr; // the particle manager's
    };

    ProgressBoardList mBoards;
    MapSettings mMapSettings;
    uint8_t mStartHintSeen = 0;
    Corvane::Sprite* mBackground = nullptr; // the sprite manager's, as are the other pictures
    Corvane::AnimatedSprite* mSky = nullptr;
    Corvane::Sprite* mButtonSelection = nullptr;
    Corvane::Sprite* mCupSelection = nullptr;
    Corvane::GuiContainer* mMenu = nullptr; // the GUI manager's
    std::array<std::vector<Cup>, 2> mCups;  // gold, silver: one per button
    Corvane::ParticleSystem* mNextLevel = nullptr;
    std::array<Corvane::Mesh*, 4> mRivers{};
    Corvane::Mesh* mPond = nullptr;
    std::vector<Corvane::Rect> mIconFrames;
    std::vector<Corvane::Vector2> mHintDeltas;
    std::vector<std::string> mHintTitles;
    Corvane::Rect mStuffMarkRect;
    std::map<uint32_t, std::vector<Corvane::Rect>> mUpgradeRects;
    std::set<std::string> mReported; // hint data found missing, logged once each
    std::vector<std::unique_ptr<MapItem>> mItems;
    std::vector<MapItem*> mDrawList;
    std::vector<std::unique_ptr<MapButton>> mButtons;
    Corvane::AnimatedSprite* mItemIcons = nullptr;   // the sprite manager's, as are the meshes
    Corvane::AnimatedSprite* mButtonIcons = nullptr;
    std::array<Corvane::Mesh*, 3> mMillBlades{};
    Corvane::Mesh* mWheel = nullptr;
    AnimatedObjectList mAnimals;
    FlyingCreatureList mButterflies;
    MapShopGui* mShop = nullptr; // owned by the container base
};
