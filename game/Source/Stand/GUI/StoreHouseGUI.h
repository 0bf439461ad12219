#pragma once
// Stand-in for the storehouse window (window 0): shows its layout; any of its buttons closes it. It keeps
// the goods the level offers for sale.

#include <cstdint>
#include <vector>

#include "GUI/StandWindowOwner.h"

class StoreHouseGUI : public StandWindowOwner {
public:
    StoreHouseGUI() : StandWindowOwner("StoreShop.gui", "StoreShop") {}

    void ClearLevelGoods() { mLevelGoods.clear(); }
    void AddLevelGoods(uint8_t code) { mLevelGoods.push_back(code); }
    const std::vector<uint8_t>& GetLevelGoods() const { return mLevelGoods; }

private:
    std::vector<uint8_t> mLevelGoods;
};
