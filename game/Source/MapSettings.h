#pragma once
// The level map's table by level: the scenery item each level shows, the shop items (with their upgrade
// step) the map shop offers there, and the two levels at which the map's progress display starts and
// swaps. Read once from "MapSettings.lua" when the map loads.

#include <cstdint>
#include <utility>

#include "Util/SafeVector.h"

// One level of the map.
struct MapSettingItem {
    // -1 when the level shows none.
    int32_t sceneryItem = -1;
    // (id, upgrade) in script order.
    Corvane::SafeVector<std::pair<int32_t, int32_t>> shopItems;
};

class MapSettings {
public:
    MapSettings();
    virtual ~MapSettings();

    // Reads "MapSettings.lua"; a missing file is a fatal check, keys of the wrong type keep their defaults.
    void Load();
    // The item of a 0-based level. Past the list a fatal check, then the first item (or, when there are no
    // levels at all, an item with no scenery and no shop items).
    const MapSettingItem& GetLevel(uint32_t level) const;

    uint32_t GetCount() const { return uint32_t(mLevels.size()); }
    int32_t GetProgressStartLevel() const { return mProgressStartLevel; }
    int32_t GetProgressSwapLevel() const { return mProgressSwapLevel; }

private:
    int32_t mProgressStartLevel = 20;
    int32_t mProgressSwapLevel = 20;
    Corvane::SafeVector<MapSettingItem> mLevels;
};
