#pragma once
// The content check of the production buildings and the rope: each kind's script (hit rectangle, back
// indices, door places) and its four mesh sets, with the meshes the code reaches by place; the signboard
// sets; the hints the buildings show by name; and the sounds they play, in the game's sound list. Each
// problem is a line naming the file, the table and what is wrong.

#include <string>
#include <vector>

std::vector<std::string> CheckBuildingContent(const std::vector<std::string>& folders);
