#pragma once
// A rough play time of a level, for setting its medal times: how long a careful player takes to meet the
// goals, from the game's own timings (crop clocks, production runs, a customer at most every 5 seconds)
// and the walking distances of the level's own routes. The crops' frame tables must be filled
// (InitGameTables).

#include <cstdint>
#include <map>
#include <vector>

#include "Game/LevelFile.h"
#include "Game/PlacementPlan.h"

class WalkingRoutes;

class PlayEstimate {
public:
    // upgrades: for a building type, the level the map shop lets it reach by now; a careful player
    // upgrades to it, so a run takes the time of that level when it is above the one in the file.
    PlayEstimate(const LevelFile& level, const PlacementPlan& plan, WalkingRoutes& routes,
        const std::map<uint8_t, uint8_t>& upgrades);

    uint32_t GetSeconds() const { return mSeconds; }

    // Seconds from watering a bed until a crop's units are all ripe.
    static float CropGrowth(uint8_t crop, uint32_t units);

private:
    // When goods reach the storehouse: the first unit, and every unit the level needs of them (its
    // demand, the goals' and what the buildings take). 0 for goods nothing makes and nobody sells.
    struct Times {
        float first = 0.0f;
        float all = 0.0f;
    };
    Times Ready(uint8_t goods, int depth);
    // When the n-th unit of the goods is there, the makers working through the demand at an even pace.
    float ReadyUnits(uint8_t goods, uint32_t units);
    float Walk(const Corvane::IJ& from, const Corvane::IJ& to) const;
    void AddDemand(uint8_t goods, uint32_t units, int depth);
    bool Listed(uint8_t goods) const;

    const PlacementPlan& mPlan;
    WalkingRoutes& mRoutes;
    const std::map<uint8_t, uint8_t>& mUpgrades;
    std::map<uint8_t, uint32_t> mDemand;
    std::map<uint8_t, Times> mReady;
    std::vector<uint8_t> mListed;
    // The gardener's own time per crop unit and the time to the first unit, over the level's gardens.
    float mGardenFirst = 0.0f;
    float mGardenPerUnit = 0.0f;
    uint32_t mGardens = 0;
    uint32_t mCropDemand = 0;
    Corvane::IJ mStorehouse;
    uint32_t mSeconds = 0;
};
