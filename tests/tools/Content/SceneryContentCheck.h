#pragma once
// Where the level map's scenery stands on its painted landscape ("map/background.png", clear where the water
// shows below the sky): the water a player sees lies on the map's river and pond meshes, and the path's paint
// meets it only on bridges (their rails between); every level button's picture lies on land, and so do every
// scenery item's opaque pixels, the mills' hubs and the wheel's; the ducks and the fish of "map_animal.lua"
// swim on the water, and every other animal stands on land, off the level buttons and off the map's menu.
// Each problem is a line naming the file and the piece.

#include <string>
#include <vector>

std::vector<std::string> CheckMapScenery(const std::vector<std::string>& folders);

// The pictures of each full-screen set cover its 1024 x 768 frame: the two loading screens' sets
// ("level_load.lua", "main_load.lua": each global table's Image at its Pos) and the four level backdrops (the
// sky's picture across the top, the back picture "bk<n>.jpg" at the corner, their clear pixels left out, over
// the rows above the level's panel). No column or row of the frame stays uncovered, and a band that runs from the frame's left edge across more than
// half of it (a strip of ground, a fence) reaches its right edge.
std::vector<std::string> CheckFramesCovered(const std::vector<std::string>& folders);
