#pragma once
// A won achievement on the main menu's shelf: its id, its place, and how far its reveal has come.

#include <cstdint>
#include <map>

#include "GUI/RewardShelfEntry.h"

struct RewardShelfItem {
    using Shelf = std::map<uint32_t, RewardShelfEntry>;

    RewardShelfItem(uint32_t id_, Shelf::iterator entry_) : id(id_), entry(entry_) {}

    uint32_t id = 0;
    Shelf::iterator entry;
    float timer = 0.0f;
    uint8_t started = 0; // the appearing effect was started
};
