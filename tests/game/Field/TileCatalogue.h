#pragma once
// The tile catalogue data/tiles.txt as the field tests read it.

#include <cstdint>
#include <string>
#include <vector>

struct CatalogueTile {
    uint16_t code;
    std::string name;
    uint32_t walk;         // the walk type where it applies
    std::vector<int> on;   // the backdrop kinds (0..3) where the walk type applies
    uint8_t rope;
};

std::vector<CatalogueTile> ReadTileCatalogue();
