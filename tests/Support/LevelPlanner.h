#pragma once
// What the scripted player still needs in the level in play, read from its goals and objects: the units a
// goal still asks for, the buildings whose product a goal or another needed building takes (down the
// production chain), and the goods on the way (stored, on the shelves, ordered or growing). It only reads.

#include <cstdint>

class EntityBuilding;

namespace LevelPlanner {

// Units a goal of that code still asks for (0: none, or met); kMoneyGoal asks for money.
int32_t GoalLeft(uint8_t code);
bool HasMoneyGoal();
// A building of that type is needed: its product is a goal still open, an input of a needed building,
// or anything the shop sells while the level asks for money.
bool IsNeeded(uint8_t buildingType);
// A needed building that stands (bought) takes these goods.
bool IsInputNeeded(uint8_t goods);
// Units of the goods in the storehouse, on the shelves, queued at gardens and buildings, and sown in beds.
int32_t OnTheWay(uint8_t goods);
int32_t Stored(uint8_t goods);
// The units still to be made or bought: what goals ask for beyond what is on the way, or, for an input,
// the small stock a building's runs take (more would fill the storehouse).
int32_t Shortfall(uint8_t goods);
// The crop to order next at a garden, in turn over the crops short (turn rotates them); 0 when none is.
uint8_t NextCrop(uint32_t turn);

} // namespace LevelPlanner
