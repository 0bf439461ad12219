#pragma once
// A fixed array with one slot per dense goods index. Reaching it by goods code answers null for a code
// without an index, and by index checks the range, so the gap and the "no goods" index never reach memory.

#include <array>
#include <string>

#include "Game/GoodsCodes.h"
#include "Log/ReportAssert.h"

template <typename T>
class GoodsArray {
public:
    // The slot of a goods index; past the array a fatal check, then a spare slot.
    T& operator[](uint32_t index)
    {
        if (index >= kGoodsIndexCount) {
            CORVANE_CHECK_TAG("Game.exe", false, "Wrong goods index " + std::to_string(index));
            mSpare = T{};
            return mSpare;
        }
        return mSlots[index];
    }
    // The slot of a goods code, or null for a code that names no goods.
    T* ForCode(uint8_t code)
    {
        const uint32_t index = GoodsCodeToIndex(code);
        return index < kGoodsIndexCount ? &mSlots[index] : nullptr;
    }
    void Fill(const T& value) { mSlots.fill(value); }

private:
    std::array<T, kGoodsIndexCount> mSlots{};
    T mSpare{};
};
