#pragma once
// The field of a level as its characters walk it once the level is loaded: markers and the cells below
// thief starts cleared, garden beds on their own tiles, every rope column for sale laid as bought. Routes
// come from the game's own field and route finder; the places where the game sends each character are
// worked out here from the placement plan, the way the objects will answer when asked.

#include <cstdint>
#include <string>
#include <vector>

#include "Game/GameField.h"
#include "Game/LevelFile.h"
#include "Game/PlacementPlan.h"
#include "Util/IJ.h"

class WalkingRoutes {
public:
    WalkingRoutes(const LevelFile::Contents& contents, const PlacementPlan& plan);

    // The route between two cells, both included; empty when there is none.
    std::vector<Corvane::IJ> Route(const Corvane::IJ& from, const Corvane::IJ& to);
    bool Connected(const Corvane::IJ& from, const Corvane::IJ& to);
    const GameField& Field() const { return mField; }

    // Where the game sends its characters (the objects' answers, side unset resolved as the objects do).
    static Corvane::IJ GardenerPlace(const PlacementPlan::Placement& garden);
    static Corvane::IJ BuildingDoor(const PlacementPlan::Placement& building);
    static Corvane::IJ Counter(const PlacementPlan::Placement& shop);
    // Every cell the thief may be sent to, by target: the storehouse's side, each garden's beds, each
    // well and both sides of the shop.
    std::vector<Corvane::IJ> ThiefTargets(const PlacementPlan& plan) const;

    // The tops of the rope columns a route climbs, each once, in route order.
    std::vector<Corvane::IJ> ClimbedColumns(const std::vector<Corvane::IJ>& route) const;

    static Corvane::IJ Cell(int32_t i, int32_t j);
    static std::string Text(const Corvane::IJ& cell);

private:
    GameField mField;
};
