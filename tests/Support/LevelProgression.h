#pragma once
// Walks the levels in order the way a careful player would, buying each level's required upgrades in the
// map shop with the bonuses of finishing every earlier level within its silver time, and lists every way
// the map settings and the cost table disagree: a requirement naming no cost record, an upgrade past the
// record's last level, a type the shop does not yet offer at that level, or a total that silver bonuses
// cannot pay for.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class MapSettings;
class TableCost;

namespace TestSupport {

class LevelProgression {
public:
    // The built-in cost records (their flags say what the player owns at the start) and the level bonuses
    // (InitLevelTables must have run).
    LevelProgression(const MapSettings& settings, const TableCost& costs);

    // One line per problem, naming the level and the object id; empty when the settings are consistent.
    const std::vector<std::string>& GetProblems() const { return mProblems; }
    // The level of a type the player needs by the 0-based level index (-1: not owned, 0: owned).
    int32_t GetUpgrade(uint32_t levelIndex, uint8_t id) const;
    // Bonuses of finishing every level before this one with a silver time, and the shop money spent on
    // the requirements up to and including this one.
    uint64_t GetSilverMoney(uint32_t levelIndex) const;
    uint64_t GetShopSpending(uint32_t levelIndex) const;

private:
    struct Level {
        std::map<uint8_t, int32_t> upgrades;
        uint64_t silverMoney = 0;
        uint64_t shopSpending = 0;
    };
    std::vector<Level> mLevels;
    std::vector<std::string> mProblems;
};

} // namespace TestSupport
