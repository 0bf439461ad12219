#pragma once
// One slot of the map's upgrade shop: where it stands, its pictures, how many upgrade steps its object has and
// how many the player has bought.

#include <cstdint>
#include <string>

#include "Util/Vector2.h"

namespace Corvane {
class LuaObject;
}

class MapShopItem {
public:
    enum State : int32_t { kAvailable = 0, kUnaffordable = 1, kPartlyBought = 2, kComplete = 3, kUnavailable = 4 };

    MapShopItem() = default;
    virtual ~MapShopItem() = default;

    // "Pos", "Index", "MaxPoints", "Hint"; a missing or mistyped key keeps its default.
    void Load(const Corvane::LuaObject& table);
    // Points past the steps are ignored; the state follows the points.
    void SetPoints(uint16_t points);

    int32_t mState = kUnavailable;
    Corvane::Vector2 mPos;
    uint16_t mIndex = 0;
    uint16_t mMaxPoints = 0;
    uint16_t mPoints = 0;
    std::string mHint;
};
