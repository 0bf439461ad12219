#pragma once
// Where the level map's scenery stands on its painted landscape ("map/background.png", clear where the water
// shows below the sky): every level button's hit rectangle lies on land; the ducks and the fish of
// "map_animal.lua" swim on the water, and every other animal stands on land, off the level buttons and off the
// map's menu. Each problem is a line naming the file and the piece.

#include <string>
#include <vector>

std::vector<std::string> CheckMapScenery(const std::vector<std::string>& folders);
