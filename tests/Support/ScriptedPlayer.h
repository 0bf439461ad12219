#pragma once
// Plays the level in play to its goals as a plain player would, through the driver: buys a garden for
// sale and its gardener, keeps each garden's queue full of the crops the goals still ask for, keeps a pail
// ordered at the well, buys a rope column for sale by its signboard, and moves what the storehouse holds
// onto the shop's shelves through the storehouse window by clicks; the customers buy on their own. Goals
// made in buildings are beyond it.

#include <cstdint>

class GameDriver;

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(GameDriver& game) : mGame(game) {}

    // Plays until the results window shows (true) or the level's clock passes the limit in seconds or the
    // game ends (false).
    bool PlayToGoals(float limit);

private:
    // One look at the level: the orders and purchases a player makes now.
    void Order();
    // The storehouse's goods onto the shelves through its window; false when the window did not work.
    bool Shelve();
    // A crop a goal still asks for, or 0.
    uint8_t NeededCrop() const;

    GameDriver& mGame;
    uint32_t mTurn = 0;
};
