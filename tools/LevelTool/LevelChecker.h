#pragma once
// Checks the game's levels as the game will read them: each file through the loader's own LevelFile and
// PlacementPlan, then the rules that make a level playable from start to end (pieces, rope columns,
// routes, goods, customers, thieves, tutorials, money) and its agreement with the level map's settings.
// Each failure is one line naming the file, the rule and the cell or entry. Needs the file system (the
// folders holding the levels, "MapSettings.lua" and the decoration scripts), the cost table, the level
// tables and the crops' frame tables.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/LevelFile.h"
#include "Game/PlacementPlan.h"
#include "MapSettings.h"

namespace TestSupport {
class LevelProgression;
}
class WalkingRoutes;

class LevelChecker {
public:
    struct Summary {
        uint16_t level = 0;
        std::string goals;
        uint32_t money = 0;
        uint32_t gold = 0;     // seconds
        uint32_t silver = 0;   // seconds
        uint32_t estimate = 0; // seconds
        uint32_t bestTime = 0; // the default best time, seconds
        std::string newKinds;
        bool passed = false;
    };

    LevelChecker();
    ~LevelChecker();

    // Checks the levels 1..count in order (the kinds a level brings are new against the levels before it),
    // then what concerns the map settings as a whole. True when nothing failed.
    bool CheckLevels(uint16_t count);

    const std::vector<std::string>& GetFailures() const { return mFailures; }
    const std::vector<Summary>& GetSummaries() const { return mSummaries; }
    // One line per level: goals, money, medal times, the estimate beside them and the new kinds.
    std::string FormatTable() const;

    // The names of the kinds a level brings in: customers by name, "boy" and "fairy" for the workers.
    static std::set<std::string> KindsOf(const LevelFile& level, const PlacementPlan& plan);

private:
    struct Level;

    void CheckLevel(uint16_t number);
    void Fail(const std::string& rule, const std::string& where, const std::string& what);
    void FailFile(const std::string& file, const std::string& rule, const std::string& where, const std::string& what);

    void CheckHeader(const Level& level);
    void CheckGoals(const Level& level);
    void CheckPieces(const Level& level);
    void CheckDecorations(const Level& level);
    void CheckTileCodes(const Level& level);
    void CheckColumns(const Level& level);
    void CheckRoutes(Level& level);
    void CheckCustomerStops(const Level& level, const std::vector<Corvane::IJ>& route, const std::string& back);
    void CheckCustomerClimbs(Level& level, const std::vector<Corvane::IJ>& route);
    void CheckGoods(const Level& level);
    void CheckCustomers(const Level& level);
    void CheckThieves(Level& level);
    void CheckTutorial(const Level& level);
    void CheckMoney(const Level& level);
    void CheckShopRequirements(const Level& level);
    void CheckNewKinds(const Level& level, Summary& summary);
    void CheckMapSettings();

    MapSettings mSettings;
    std::unique_ptr<TestSupport::LevelProgression> mProgression;
    std::string mFile;
    std::vector<std::string> mFailures;
    std::vector<std::string> mFatalChecks;
    std::vector<Summary> mSummaries;
    std::set<std::string> mKnownKinds;
    std::vector<uint16_t> mLevelsWithNewKinds;
    uint16_t mLevelCount = 0;
};
