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
    PlayEstimate(const LevelFile& level, const PlacementPlan& plan, WalkingRoutes& routes);

    uint32_t GetSeconds() const { return mSeconds; }

    // Seconds from watering a bed until a crop's units are all ripe.
    static float CropGrowth(uint8_t crop, uint32_t units);

private:
    // Seconds until `units` of the goods have reached the storehouse, counting what competes for the same
    // makers; 0 for goods nothing makes and nobody sells.
    float Ready(uint8_t goods, uint32_t units, int depth) const;
    float Walk(const Corvane::IJ& from, const Corvane::IJ& to) const;
    void AddDemand(uint8_t goods, uint32_t units, int depth);

    const LevelFile& mLevel;
    const PlacementPlan& mPlan;
    WalkingRoutes& mRoutes;
    std::map<uint8_t, uint32_t> mDemand;
    std::vector<uint8_t> mListed;
    // The gardener's own time per crop unit and the time to the first unit, over the level's gardens.
    float mGardenFirst = 0.0f;
    float mGardenPerUnit = 0.0f;
    uint32_t mGardens = 0;
    uint32_t mCropDemand = 0;
    Corvane::IJ mStorehouse;
    uint32_t mSeconds = 0;
};
