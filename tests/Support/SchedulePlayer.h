#pragma once
// Plays a level by a schedule written for it by hand, as a careful player would after reading its briefing:
// which crop each garden grows and for whom, how far ahead each building works, when the chain's end is
// given its order, what goes to the shelves and what stays in the storehouse for the orders. The schedule
// is data (SchedulePlayer.cpp, one entry a level); the few rules that carry it out react to what the level
// shows ("a sack and an oil are in the storehouse"). It acts by the scripted player's clicks
// (PlayerClicks), reads the game's state only to decide, and writes none.
//
// SCHEDULE_TRACE=1 writes a line whenever the buildings, gardens, storehouse or shelves change, the
// customers coming and going, and every hundred seconds where each building's time went.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "PlayerClicks.h"

class GameDriver;

class SchedulePlayer {
public:
    explicit SchedulePlayer(GameDriver& game) : mGame(game), mClicks(game) {}

    // A building feeding a two-input end (a sack or an oil for the fries) has at most one unit more stored
    // or under way than the building feeding the other input: two sacks and no oil only hold the
    // storehouse's places (level 20 at its test's seed: 462.7 s with the rule, 516.9 s without; 22 and 3 of
    // 24 other seeds won).
    static bool sPairedFeeders;
    // The rule back on (a test that switches it off puts it back so).
    static void SwitchAllRulesOn() { sPairedFeeders = true; }

    // The level has a schedule.
    static bool HasSchedule(uint16_t level);
    // What the schedule of the level in play names that the level lacks: a garden's cell with no garden, a
    // product no building makes, a crop meant for a building that does not take it (empty: none).
    static std::vector<std::string> CheckSchedule();

    // Plays until the results window shows (true), or the level's clock passes the limit in seconds or the
    // game ends (false).
    bool PlayToGoals(float limit);

    // Seconds each building of the schedule spent so far with no order, with an order waiting for its
    // inputs (and which are missing), fetching them, at work, and carrying its product out: one line each.
    std::string DescribeStateTimes() const;
    // The same seconds by "product: state".
    const std::map<std::string, float>& GetStateSeconds() const { return mStateSeconds; }

private:
    void Turn();
    // Units still to order at the building making the product: what its goal asks for, and what the orders
    // of the buildings it feeds take, beyond what is made, under way or ordered.
    int32_t UnitsToOrder(uint8_t product) const;
    void OrderWater();
    void OrderCrops();
    void OrderAtBuildings();
    // The units of each goods to move to the shelves now (empty: none).
    std::map<uint8_t, int32_t> UnitsToShelve();
    void Shelve();
    void CountStateTimes();
    void Trace();

    GameDriver& mGame;
    PlayerClicks mClicks;
    // Since when the storehouse has stood full with a helper at its door and nothing it holds can go
    // (below 0: it does not).
    float mJammedSince = -1.0f;
    std::map<std::string, float> mStateSeconds;
    float mLastCount = 0.0f;
    std::string mLastTrace;
    uint32_t mLastMoney = 0;
    std::map<uint32_t, bool> mCustomers;
};
