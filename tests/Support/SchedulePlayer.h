#pragma once
// Plays a level by a schedule written for it by hand, as a careful player would after reading its briefing:
// which crop each garden grows, which orders each building is given and how long, which upgrades are bought
// and when, what goes to the shelves first. It acts by the same clicks as the scripted player
// (PlayerClicks), reads the game's state only to decide when a step of the schedule is due ("a sunflower is
// in the storehouse"), and writes none.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "PlayerClicks.h"

class EntityBuilding;
class EntityGarden;
class GameDriver;

class SchedulePlayer {
public:
    explicit SchedulePlayer(GameDriver& game);

    // The level in play has a schedule.
    static bool HasSchedule(uint16_t level);

    // Plays until the results window shows (true) or the level's clock passes the limit in seconds, or the
    // game ends (false).
    bool PlayToGoals(float limit);

    // The money held and the goals' units left when the clock first passed the given second (set by
    // PlayToGoals), to report how far a level got by its silver time.
    struct Snapshot {
        float time = 0.0f;
        uint32_t money = 0;
        std::string goals;
    };
    void SetSnapshotTime(float seconds) { mSnapshot.time = seconds; }
    const Snapshot& GetSnapshot() const { return mSnapshot; }

private:
    void Turn();
    // Money kept back from orders for the shelves: the order a chain's end waits to be given.
    uint32_t EndReserve();
    // Units still to order at the building making the product: what the goals and the orders it feeds take.
    int32_t UnitsToOrder(uint8_t product) const;
    void OrderWater();
    void OrderCrops();
    void OrderAtBuildings();
    void Upgrades();
    void Shelve();
    void Trace();

    GameDriver& mGame;
    PlayerClicks mClicks;
    Snapshot mSnapshot;
    bool mSnapshotTaken = false;
    std::string mLastTrace;
    uint32_t mLastMoney = 0;
    std::map<uint32_t, bool> mCustomers;
    std::map<std::string, float> mStateSeconds;
    float mLastTraceClock = 0.0f;
    // Since when the storehouse has stood full with a helper waiting at its door (below 0: it does not).
    float mStuckSince = -1.0f;
};
