#pragma once
// The prices and upgrade limits of one object type: how far it may be upgraded, how far the player has
// unlocked it in the map shop, what each level costs inside a level and in the map shop, from which reached
// level the shop offers it, and whether the player owns it. Entities and helpers keep copies of it.

#include <cstddef>
#include <cstdint>
#include <vector>

// One upgrade level of an object type.
struct CostStep {
    // Total money the map shop asks to unlock this level (for level 0: to buy the type itself).
    uint32_t shopPrice = 0;
    // Level money for building the object (level 0) or upgrading it to this level inside a level.
    uint32_t price = 0;
};

class CostRecord {
public:
    CostRecord() = default;

    // Copies the table's record of the id; an unknown id is logged and leaves this record as it was.
    void LoadFromTable(uint8_t id);
    // Drops the steps and clears the shop level and the owned flag; the levels stay.
    void Clear();

    void SetLevels(uint16_t maxLevel, uint16_t level)
    {
        mMaxLevel = maxLevel;
        mLevel = level;
    }
    void SetMaxLevel(uint16_t maxLevel) { mMaxLevel = maxLevel; }
    void SetLevel(uint16_t level) { mLevel = level; }
    uint16_t GetMaxLevel() const { return mMaxLevel; }
    uint16_t GetLevel() const { return mLevel; }
    // An upgrade of an object or a character from level: one level up within the levels bought. Past them
    // level is set back to the highest bought and the result is false.
    bool RaiseWithinBought(uint16_t& level) const
    {
        ++level;
        if (level <= mLevel)
            return true;
        level = mLevel;
        return false;
    }

    // Note the order: the in-level price first, then the map-shop price.
    void AddStep(uint32_t price, uint32_t shopPrice) { mSteps.push_back(CostStep{shopPrice, price}); }
    // Step i, or null past the last.
    CostStep* GetStep(uint16_t i) { return i < mSteps.size() ? &mSteps[i] : nullptr; }
    const CostStep* GetStep(uint16_t i) const { return i < mSteps.size() ? &mSteps[i] : nullptr; }
    size_t GetStepCount() const { return mSteps.size(); }
    // The in-level price of a level as the 16 bits the game reads; a level past the steps takes the last
    // step, and a record without steps costs nothing.
    uint16_t GetStepValue(uint16_t level) const;

    void SetExtra(uint16_t extra) { mExtra = extra; }
    uint16_t GetExtra() const { return mExtra; }
    void SetFlag(uint8_t flag) { mFlag = flag; }
    uint8_t GetFlag() const { return mFlag; }

private:
    uint16_t mMaxLevel = 0;
    uint16_t mLevel = 0;
    std::vector<CostStep> mSteps;
    uint16_t mExtra = 0;
    uint8_t mFlag = 0;
};
