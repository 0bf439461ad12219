#pragma once
// A level's schedule: the choices a careful player makes on reading the briefing of a chain level whose
// small storehouse and short purse leave no room for a choice made late: which crop each garden grows and
// for whom, how far ahead each building works, which steps are bought and in what order, what goes to the
// shelves and what stays in the storehouse for the orders. The schedule is data (LevelSchedule.cpp, one
// entry a level); the few rules that carry it out react to what the level shows ("a sack and an oil are
// in the storehouse"). The scripted player (ScriptedPlayer.h) plays a level that has one by it, a turn at a
// time, in place of its general rules; everything else of its play (thieves, bags, customers, rewards, the
// stall check, the stage times) stays its own. It acts by the player's clicks, reads the game's state only
// to decide, and writes none.
//
// SCHEDULE_TRACE=1 writes a line whenever the buildings, gardens, storehouse or shelves change, and the
// customers coming and going.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PlayerClicks;

class LevelSchedule {
public:
    explicit LevelSchedule(PlayerClicks& clicks) : mClicks(clicks) {}

    // A building feeding a two-input end with goods no goal asks for (a sack or an oil for the fries) has
    // at most one unit more stored or under way than the building feeding the other input: two sacks and
    // no oil only hold the storehouse's places (level 20, measured when the schedule had a player of its
    // own: at its test's seed 462.7 s with the rule, 516.9 s without; 22 and 3 of 24 other seeds won).
    static bool sPairedFeeders;

    // The level has a schedule.
    static bool HasSchedule(uint16_t level);
    // What the schedule of the level in play names that the level lacks: a garden's cell with no garden, a
    // product no building makes, a crop meant for a building that does not take it (empty: none).
    static std::vector<std::string> CheckSchedule();

    // One look at the level in play by its schedule: the pails, the buildings' orders, the crops, the next
    // step, the goods moved to the shelves. The steps bought are counted.
    void PlayTurn();
    uint32_t GetPurchases() const { return mPurchases; }

    // A level's schedule (defined beside the schedules themselves).
    struct Schedule;

private:
    // Units still to order at the building making the product: what its goal asks for, and what the orders
    // of the buildings it feeds take, beyond what is made, under way or ordered.
    static int32_t UnitsToOrder(const Schedule& schedule, uint8_t product);
    void OrderWater(const Schedule& schedule);
    // The money kept back from every order but the chains' ends.
    static uint32_t EndReserve(const Schedule& schedule);
    void OrderAtBuildings(const Schedule& schedule, uint32_t reserve);
    void OrderCrops(const Schedule& schedule, uint32_t reserve);
    void BuyStep(const Schedule& schedule, uint32_t reserve);
    // The units of each goods to move to the shelves now (empty: none).
    std::map<uint8_t, int32_t> UnitsToShelve(const Schedule& schedule);
    void Shelve(const Schedule& schedule);
    void Trace(const Schedule& schedule);

    PlayerClicks& mClicks;
    uint32_t mPurchases = 0;
    // Since when the storehouse has stood full of kept goods with a worker carrying his product to it
    // (below 0: it does not).
    float mJammedSince = -1.0f;
    std::string mLastTrace;
    uint32_t mLastMoney = 0;
    std::map<uint32_t, bool> mCustomers;
};
