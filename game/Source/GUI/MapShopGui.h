#pragma once
// The level map's upgrade shop: a full-screen window of 22 slots, one per object type, where the player
// spends the money of the levels won on permanent upgrades. Prices and levels live in the cost table, which
// the shop reads and changes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Blank.h"
#include "GUI/MapShopItem.h"
#include "Util/HintArrow.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class GuiContainer;
class Sprite;
}
class CostRecord;

class MapShopGui : public Blank {
public:
    static constexpr uint16_t kSlots = 22;
    static constexpr uint16_t kRopeSlot = 20;
    // Where the price carried from slot to slot starts.
    static constexpr uint32_t kFirstPrice = 111;

    MapShopGui();
    ~MapShopGui() override;

    void Load() override;
    void Init() override;
    bool Update(float eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    // Recomputes every slot's points, state and price from the cost table, the reached level and the money.
    void RefreshSlots();
    // Buys the next step of the slot's object. Refused (logged, false) when the object has no next step or
    // the money is below its price.
    bool Purchase(uint16_t slot);
    // The hover hint's name for a slot with its points: "RopeUpgradeHint" + points for the rope, else the
    // object's name + "Hint" + points.
    std::string GetHintName(uint16_t slot) const;
    // The rope's caption for its level.
    std::string GetRopeCaption() const;

    static uint8_t GetObjectId(uint16_t slot);
    static uint16_t GetSlotOfObject(uint8_t id);
    static std::string GetObjectName(uint8_t id);

    size_t GetSlotCount() const { return mSlots.size(); }
    MapShopItem& GetItem(size_t i) { return *mSlots[i]; }
    uint32_t GetPrice(uint16_t slot) const { return slot < mPrices.size() ? mPrices[slot] : 0; }
    uint8_t IsAllBought() const { return mAllBought; }
    Corvane::GuiContainer* GetGui() const { return mGui; }

private:
    // The requirements of the reached level that the player has not bought yet, as slots.
    std::vector<uint16_t> MissingUpgrades() const;
    void UpdateHints();
    // The pointer stands where it stood when the shop opened.
    bool IsNearOpeningClick() const;

    std::vector<std::unique_ptr<MapShopItem>> mSlots;
    Corvane::Sprite* mBackground = nullptr; // the sprite manager's, as are the others
    Corvane::Sprite* mCheck = nullptr;
    Corvane::GuiContainer* mGui = nullptr; // the GUI manager's
    Corvane::AnimatedSprite* mIcons = nullptr;
    Corvane::AnimatedSprite* mMounts = nullptr;
    Corvane::AnimatedSprite* mDots = nullptr;
    Corvane::AnimatedSprite* mStars = nullptr;
    uint16_t mSlotWidth = 0;
    uint16_t mSlotHeight = 0;
    HintArrow mHintArrow;
    std::array<std::string, 4> mRopeTexts; // rope, rope ladder, wooden ladder, teleport
    Corvane::Sprite* mDimming = nullptr;
    uint8_t mAllBought = 0;
    std::vector<uint32_t> mPrices; // each slot's price as last refreshed
    // The click that opened the shop: where the pointer was, and how long a second click there still
    // belongs to it (a double click on the map's Shop button would otherwise buy what lies under it).
    Corvane::Vector2 mOpenedAt;
    float mOpeningClickTime = 0.0f;
};
