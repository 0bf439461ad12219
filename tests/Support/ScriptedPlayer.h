#pragma once
// Plays the level in play to its goals as a plain player would, through the driver: buys a garden for
// sale and its gardener, keeps each garden's queue full of the crops the goals still ask for, keeps a pail
// ordered at the well, buys a rope column for sale by its signboard, and moves what the storehouse holds
// onto the shop's shelves through the storehouse window by clicks; the customers buy on their own. A
// building is bought with its worker and kept making what a goal asks for, its inputs grown and left in
// the storehouse for the worker. A thief out of his bush is caught at once.

#include <cstdint>
#include <functional>

class GameDriver;

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(GameDriver& game) : mGame(game) {}

    // Plays until the results window shows (true) or the level's clock passes the limit in seconds or the
    // game ends (false).
    bool PlayToGoals(float limit);
    // Runs at the top of each turn, before the player looks at the level (a tutorial's tips answered, say).
    void OnEachTurn(std::function<void()> hook) { mEachTurn = std::move(hook); }

private:
    // One look at the level: the orders and purchases a player makes now.
    void Order();
    // Every thief out of his bush caught by quick clicks, before he robs the garden or the shelves.
    void CatchThieves();
    // The storehouse's goods onto the shelves through its window; false when the window did not work.
    bool Shelve();
    // A crop a goal, or a building making what a goal asks for, still needs; 0 when none.
    uint8_t NeededCrop() const;
    static bool GoalLeft(uint8_t code);
    // A building making what a goal asks for takes these goods.
    static bool InputLeft(uint8_t goods);

    GameDriver& mGame;
    uint32_t mTurn = 0;
    std::function<void()> mEachTurn;
};
