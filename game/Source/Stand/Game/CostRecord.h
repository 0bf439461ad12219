#pragma once
// Stand-in: one object type's upgrade record, the part the profile keeps.

#include <cstdint>

class CostRecord {
public:
    void SetLevel(uint16_t level) { mLevel = level; }
    uint16_t GetLevel() const { return mLevel; }
    uint16_t GetMaxLevel() const { return mMaxLevel; }
    void SetMaxLevel(uint16_t maxLevel) { mMaxLevel = maxLevel; }
    void SetFlag(uint8_t flag) { mFlag = flag; }
    uint8_t GetFlag() const { return mFlag; }

private:
    uint16_t mMaxLevel = 0;
    uint16_t mLevel = 0;
    uint8_t mFlag = 0;
};
