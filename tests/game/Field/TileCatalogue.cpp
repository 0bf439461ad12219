/*
 * Turns each line of tiles.txt into a CatalogueTile: the command word gives the code, and words 1
 * to 3 give name, walk type and rope kind.
 */
#include "TileCatalogue.h"

#include <cstdlib>

#include "ToolKit/TextSource.h"

std::vector<CatalogueTile> ReadTileCatalogue()
{
    std::vector<CatalogueTile> tiles;
    for (const Tools::SourceLine& line : Tools::ReadTextSource(std::string(CORVANE_SOURCE_DATA) + "/tiles.txt")) {
        CatalogueTile tile;
        tile.code = uint16_t(std::atoi(line.Command().c_str()));
        tile.name = line.Word(1, "a name");
        const std::string walk = line.Word(2, "a walk type");
        tile.walk = uint32_t(std::atoi(walk.c_str()));
        // For a walk word like "5@13", atoi gives 5 and the digits after '@' give kinds 0 and 2.
        const size_t at = walk.find('@');
        if (at == std::string::npos) {
            tile.on = {0, 1, 2, 3};
        } else {
            for (size_t k = at + 1; k < walk.size(); ++k)
                if (walk[k] >= '1' && walk[k] <= '4')
                    tile.on.push_back(walk[k] - '1');
        }
        tile.rope = uint8_t(line.NumberWord(3, "a rope kind"));
        tiles.push_back(tile);
    }
    return tiles;
}
