#pragma once
// What the scripted player still needs in the level in play, read from its goals and objects: the units a
// goal still asks for, the buildings whose product a goal or another needed building takes (down the
// production chain), and the goods on the way (stored, on the shelves, ordered or growing). It only reads.

#include <cstdint>

class EntityBuilding;
class EntityGarden;

namespace LevelPlanner {

// A product on its way out of the building's door, between its last run and its worker's hands, counts
// as made (a test switches it off to show what it brings).
extern bool sCountAtTheDoor;
// On a level whose buildings make its money, a second chain of bought goods runs beside the first one, one
// order at a time, its round kept back from the first chain's orders (a test switches it off).
extern bool sSecondChain;
// The money product is chosen at the pace the level's opening purse keeps its chain going, each unit's money
// back a round of the chain after it was paid, not only at the pace its stages make it (a test switches it off).
extern bool sPurseBoundChain;
// The money the level in play was begun with, told by the player at his first look: the money product is
// chosen by it, so that the choice stays while the purse rises and falls.
void SetOpeningPurse(uint32_t money);
// A crop the window also sells is grown only a unit ahead of the orders that take it (a test switches it
// off).
extern bool sCropsPaced;
// Goods a goal asks for stay in the storehouse for the next order of a building making another goal's
// goods from them while the shelves' sales will pay that order (a test switches it off).
extern bool sKeptForSales;

// The largest pail the level's well fills (0 to 2, for one to three units), and the units a crop order
// grows with it: the pail that waters a bed sets its units.
uint8_t PailKind();
int32_t PailUnits();
// Units a goal of that code still asks for (0: none, or met); kMoneyGoal asks for money.
int32_t GoalLeft(uint8_t code);
bool HasMoneyGoal();
// The level sells the goods through its storehouse window.
bool SoldInTheWindow(uint8_t goods);
// The goods a level's money goal is made with (0: none, the crops sold pay it): when the money still
// missing beyond what the goods goals bring in is more than the gardens can grow before the silver time,
// the product a standing building can make from what the level grows, sells or makes that leaves the
// most of its price once its order and its inputs down the chain (bought, grown or made) are paid.
uint8_t MoneyProduct();
// On a level whose buildings make its money, a second money product beside the first: made at a standing
// building from goods the level sells and nothing else, none of which the first product's chain takes, and
// selling for half as much again as it costs. Bought inputs make it at once, where the first chain waits
// for its crops to grow (0: none).
uint8_t SecondMoneyProduct();
// On a level whose buildings make its money, one stage makes the money product of the crop that sells
// best alone (flour of wheat): the gardens grow the sale crop for the shelves beside that stage's inputs, and the money product
// is asked for no more than its stage can make before the silver time (a test switches it off).
extern bool sCropsBesideChain;
bool CropsSoldBeside();
// There, a garden with a bed neither sown nor ordered for is given the sale crop, whatever the others hold
// and the storehouse's room: what it grows goes to the shelves, whose customers take it (a test switches
// it off; 0: no crop).
extern bool sFreeBedsSown;
uint8_t CropForFreeBed(const EntityGarden& garden);
// Units of the goods the money goal asks to be made and sold beyond the goods goals (0 but for the
// money product).
int32_t MoneyUnits(uint8_t goods);
// A building of that type is needed: its product is a goal still open, or an input of a needed building.
// A level's money goal alone needs none: the money an order and its helper cost comes back slower than
// the crops sold bring it in.
bool IsNeeded(uint8_t buildingType);
// A needed building that stands (bought) takes these goods.
bool IsInputNeeded(uint8_t goods);
// Units of the goods in the storehouse, on the shelves, queued at gardens and buildings, sown in beds, and
// carried by the helpers who bring them in.
int32_t OnTheWay(uint8_t goods);
// The same without the orders still waiting in queues: what is stored, growing, being made or carried.
int32_t Coming(uint8_t goods);
int32_t Stored(uint8_t goods);
// Units of the goods on the shop's shelves.
int32_t Shelved(uint8_t goods);
// Units of the goods the orders waiting at the needed buildings will take, one an order.
int32_t Taken(uint8_t goods);
// Units of the goods the needed buildings still take, in the orders waiting and those their products'
// shortfall asks for: a goal's goods kept in the storehouse for them are not sold first.
int32_t KeptForBuildings(uint8_t goods);
// Taken with the next order of each such building: what a player buys ahead of them.
int32_t NextOrdersTake(uint8_t goods);
// The units still to be made or bought: what the goals ask for, and what the needed buildings down the
// chains take (one input unit an order, an order making as many runs as the building's level allows),
// beyond what is on the way.
int32_t Shortfall(uint8_t goods);
// Runs an order makes at the building's level (its longest order button).
int32_t RunsPerOrder(const EntityBuilding& building);
// Seconds of work the building still has for the goals: its orders still to come (the units its product
// still lacks down the chains, beyond what is made or being made, at the runs an order makes at its level),
// each its runs and a fetch of the inputs and a delivery of the product.
float WorkLeft(const EntityBuilding& building, uint8_t type);
// The inputs of one more order at the building are coming (stored, growing, made or carried), beyond
// what the orders in its queue take: an order placed before is money shut up while nothing comes.
bool InputsComing(const EntityBuilding& building, uint8_t type);
// The crop to order next at a garden, in turn over the crops short (turn rotates them); 0 when none is.
uint8_t NextCrop(uint32_t turn);
// The crop grown to sell on a level that asks for money: the one whose price leaves the most beside its
// order and its pail, a unit.
uint8_t SaleCrop();
// The beds of the gardens bought.
int32_t Beds();

} // namespace LevelPlanner
