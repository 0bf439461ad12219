#pragma once
// The tokens that stand for codes in a level source's grids. Tiles are named after the tile catalogue
// (data/tiles.txt), so that a source says "boards_floor" by its short token; a few tokens stand for the
// floors of the level's own season band, so that a level keeps its look when its backdrop changes; object
// tokens stand for object codes. Any code may also be written "@N".

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ToolKit/TextSource.h"

class TileLegend {
public:
    // The field pictures hold 16 x 14 tiles, tile code N in frame N - 1: a higher code has no picture.
    static constexpr uint16_t kLastTileCode = 16 * 14;
    // Why a tile grid cannot hold a code above the last; empty for one it can hold.
    static std::string TileCodeFault(uint16_t code);

    // Reads the legend and the catalogue; a mistake is a ToolError naming the file and the line.
    TileLegend(const std::string& legendPath, const std::string& cataloguePath);
    TileLegend(const std::vector<Tools::SourceLine>& legend, const std::vector<Tools::SourceLine>& catalogue);

    // A token of a tile or back-field grid in a level of this backdrop kind; false when it means nothing.
    bool TileCode(const std::string& token, uint8_t backdrop, uint16_t& code) const;
    // The token a source writes for the tile code in a level of this backdrop kind.
    std::string TileToken(uint16_t code, uint8_t backdrop) const;
    bool ObjectCode(const std::string& token, uint16_t& code) const;
    std::string ObjectToken(uint16_t code) const;

    // The catalogue's name of a tile code; empty when it lists none.
    std::string TileName(uint16_t code) const;

private:
    static bool RawCode(const std::string& token, uint16_t& code);
    static std::string Raw(uint16_t code);
    void Read(const std::vector<Tools::SourceLine>& legend, const std::vector<Tools::SourceLine>& catalogue);

    std::map<std::string, uint16_t> mCatalogue;  // name -> code
    std::map<uint16_t, std::string> mTileNames;  // code -> name
    std::map<std::string, uint16_t> mTiles;      // token -> code
    std::map<uint16_t, std::string> mTileTokens; // code -> token
    std::map<std::string, uint8_t> mSeason;      // token -> place in the season band
    std::map<uint8_t, std::string> mSeasonTokens;
    std::map<std::string, uint16_t> mObjects;
    std::map<uint16_t, std::string> mObjectTokens;
};
