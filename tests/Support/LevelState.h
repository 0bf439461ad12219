#pragma once
// What a replay compares of the level in play: every character as the player sees him, and the level as
// its own save writes it. Both only read the game.

#include <cstdint>
#include <string>
#include <vector>

namespace LevelState {

// One line a character, in the order the level keeps them: kind, id, whether he is out, his cell, his
// position (exact), his animation and its clock, the goods he carries. Empty without a level in play.
std::string Characters();
// The bytes the level's save holds for its state now (what "Save<id>_4.dat" holds after its header).
std::vector<uint8_t> Saved();

} // namespace LevelState
