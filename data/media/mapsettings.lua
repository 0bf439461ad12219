-- The level map's settings, one table a level in level order: the scenery item a completed level
-- changes on the map (-1: none; 28 and 29 show in a new profile and go once the first two levels are done), and
-- the upgrades the level requires from the map shop ("id" of the cost table, "upgrade" the level the object
-- must reach; 0 is buying it). With the finish and silver bonuses of every earlier level the player can pay for
-- every requirement. A level that brings a customer kind or a helper new to the farm introduces him before
-- it starts ("newCharacter").

-- Someone new in a level: the description's name in strings.xml, his portrait (0 to 15 in
-- gui/newcharacters.png, eight a row), the goods he takes at a time (1 to 4, gui/capacities.png) and how he
-- gets about (gui/walktypes.png: 0 climbs anything, 1 no ropes, 2 neither ropes nor ladders, 3 flies).
local function NewCharacter(description, portrait, goods, walk)
	local x, y = portrait % 8 * 128, math.floor(portrait / 8) * 128
	return { description = description, iconRect = { x, y, x + 128, y + 128 },
		maxStuffRect = { (goods - 1) * 64, 0, goods * 64, 64 }, walkTypeRect = { walk * 64, 0, walk * 64 + 64, 64 } }
end

MapSettings =
{
	{ sceneryItem = 28, shopItems = {} }, -- level 1
	{ sceneryItem = 29, newCharacter = NewCharacter("NC_SMELLY", 2, 1, 0),
		shopItems = {} }, -- level 2; new: the farmhand from the pigsty
	{ sceneryItem = 0, newCharacter = NewCharacter("NC_GENERAL", 3, 1, 1),
		shopItems = { { id = 1, upgrade = 0 } } }, -- level 3: rope bought; new: the general
	{ sceneryItem = -1, newCharacter = NewCharacter("NC_BOY", 14, 1, 0),
		shopItems = { { id = 30, upgrade = 0 } } }, -- level 4: juicer bought; new: the helper boy
	{ sceneryItem = 1, newCharacter = NewCharacter("NC_PRINCE", 4, 2, 1),
		shopItems = { { id = 5, upgrade = 1 } } }, -- level 5: garden level 1; new: the prince
	{ sceneryItem = -1, newCharacter = NewCharacter("NC_FAT", 5, 2, 1),
		shopItems = { { id = 34, upgrade = 0 } } }, -- level 6: tomato press bought; new: the miller's son
	{ sceneryItem = -1, newCharacter = NewCharacter("NC_MUSICIAN", 6, 1, 1),
		shopItems = { { id = 30, upgrade = 1 } } }, -- level 7: juicer level 1; new: the musician
	{ sceneryItem = 2, newCharacter = NewCharacter("NC_SLEEPER", 7, 1, 0),
		shopItems = { { id = 34, upgrade = 1 } } }, -- level 8: tomato press level 1; new: the sleeper
	{ sceneryItem = -1, shopItems = { { id = 1, upgrade = 1 } } }, -- level 9: rope level 1
	{ sceneryItem = 3, newCharacter = NewCharacter("NC_PROFESSOR", 8, 3, 0),
		shopItems = { { id = 5, upgrade = 2 } } }, -- level 10: garden level 2; new: the professor
	{ sceneryItem = -1, shopItems = { { id = 62, upgrade = 0 } } }, -- level 11: packing bought
	{ sceneryItem = 4, newCharacter = NewCharacter("NC_STOUT", 9, 3, 2),
		shopItems = { { id = 30, upgrade = 2 } } }, -- level 12: juicer level 2; new: the stout gentleman
	{ sceneryItem = -1, shopItems = { { id = 34, upgrade = 2 } } }, -- level 13: tomato press level 2
	{ sceneryItem = -1, newCharacter = NewCharacter("NC_PRINCESS", 10, 3, 2),
		shopItems = { { id = 1, upgrade = 2 } } }, -- level 14: rope level 2; new: the princess
	{ sceneryItem = 5, shopItems = { { id = 5, upgrade = 3 } } }, -- level 15: garden level 3
	{ sceneryItem = -1, shopItems = { { id = 50, upgrade = 0 } } }, -- level 16: oil press bought
	{ sceneryItem = 6, newCharacter = NewCharacter("NC_FAIRY", 15, 1, 3),
		shopItems = { { id = 66, upgrade = 0 } } }, -- level 17: fried potatoes bought; new: the fairy
	{ sceneryItem = -1, shopItems = { { id = 62, upgrade = 1 } } }, -- level 18: packing level 1
	{ sceneryItem = -1, shopItems = { { id = 50, upgrade = 1 } } }, -- level 19: oil press level 1
	{ sceneryItem = 7, newCharacter = NewCharacter("NC_GRANDMA", 11, 2, 2),
		shopItems = { { id = 62, upgrade = 2 } } }, -- level 20: packing level 2; new: grandma
	{ sceneryItem = -1, shopItems = { { id = 50, upgrade = 2 } } }, -- level 21: oil press level 2
	{ sceneryItem = 8, newCharacter = NewCharacter("NC_COUNTESS", 12, 4, 2),
		shopItems = { { id = 66, upgrade = 1 } } }, -- level 22: fried potatoes level 1; new: the countess
	{ sceneryItem = -1, shopItems = { { id = 14, upgrade = 1 }, { id = 17, upgrade = 1 }, { id = 10, upgrade = 1 } } }, -- level 23: well level 1, shop level 1, storehouse level 1
	{ sceneryItem = 9, shopItems = { { id = 1, upgrade = 3 } } }, -- level 24: rope level 3
	{ sceneryItem = -1, newCharacter = NewCharacter("NC_SILENT", 13, 1, 0),
		shopItems = { { id = 66, upgrade = 2 } } }, -- level 25: fried potatoes level 2; new: the quiet customer
	{ sceneryItem = -1, shopItems = { { id = 133, upgrade = 1 }, { id = 130, upgrade = 1 } } }, -- level 26: helper boy level 1, shop box level 1
	{ sceneryItem = 10, shopItems = { { id = 132, upgrade = 1 }, { id = 138, upgrade = 1 }, { id = 131, upgrade = 0 } } }, -- level 27: gardener level 1, cage level 1, second shop box bought
	{ sceneryItem = -1, shopItems = { { id = 26, upgrade = 0 } } }, -- level 28: mill bought
	{ sceneryItem = 11, shopItems = { { id = 58, upgrade = 0 } } }, -- level 29: dough mixer bought
	{ sceneryItem = -1, shopItems = { { id = 14, upgrade = 2 }, { id = 131, upgrade = 1 } } }, -- level 30: well level 2, second shop box level 1
	{ sceneryItem = 12, shopItems = { { id = 46, upgrade = 0 } } }, -- level 31: bakery bought
	{ sceneryItem = -1, shopItems = {} }, -- level 32
	{ sceneryItem = -1, shopItems = { { id = 17, upgrade = 2 }, { id = 132, upgrade = 2 } } }, -- level 33: shop level 2, gardener level 2
	{ sceneryItem = 13, shopItems = { { id = 133, upgrade = 2 } } }, -- level 34: helper boy level 2
	{ sceneryItem = -1, shopItems = { { id = 42, upgrade = 0 } } }, -- level 35: confectionery bought
	{ sceneryItem = 14, shopItems = {} }, -- level 36
	{ sceneryItem = -1, shopItems = { { id = 5, upgrade = 4 } } }, -- level 37: garden level 4
	{ sceneryItem = -1, shopItems = { { id = 26, upgrade = 1 } } }, -- level 38: mill level 1
	{ sceneryItem = 15, shopItems = { { id = 138, upgrade = 2 } } }, -- level 39: cage level 2
	{ sceneryItem = -1, shopItems = { { id = 134, upgrade = 1 } } }, -- level 40: fairy level 1
	{ sceneryItem = 16, shopItems = { { id = 58, upgrade = 1 } } }, -- level 41: dough mixer level 1
	{ sceneryItem = -1, shopItems = { { id = 130, upgrade = 2 } } }, -- level 42: shop box level 2
	{ sceneryItem = 17, shopItems = { { id = 38, upgrade = 0 } } }, -- level 43: roaster bought
	{ sceneryItem = -1, shopItems = {} }, -- level 44
	{ sceneryItem = -1, shopItems = { { id = 17, upgrade = 3 } } }, -- level 45: shop level 3
	{ sceneryItem = 18, shopItems = {} }, -- level 46
	{ sceneryItem = -1, shopItems = { { id = 10, upgrade = 2 } } }, -- level 47: storehouse level 2
	{ sceneryItem = 19, shopItems = { { id = 26, upgrade = 2 } } }, -- level 48: mill level 2
	{ sceneryItem = -1, shopItems = {} }, -- level 49
	{ sceneryItem = 20, shopItems = { { id = 46, upgrade = 1 } } }, -- level 50: bakery level 1
	{ sceneryItem = -1, shopItems = {} }, -- level 51
	{ sceneryItem = -1, shopItems = { { id = 54, upgrade = 0 } } }, -- level 52: sandwich bar bought
	{ sceneryItem = 21, shopItems = { { id = 134, upgrade = 2 } } }, -- level 53: fairy level 2
	{ sceneryItem = -1, shopItems = { { id = 42, upgrade = 1 } } }, -- level 54: confectionery level 1
	{ sceneryItem = 22, shopItems = { { id = 10, upgrade = 3 } } }, -- level 55: storehouse level 3
	{ sceneryItem = -1, shopItems = { { id = 58, upgrade = 2 } } }, -- level 56: dough mixer level 2
	{ sceneryItem = -1, shopItems = { { id = 131, upgrade = 2 } } }, -- level 57: second shop box level 2
	{ sceneryItem = 23, shopItems = { { id = 17, upgrade = 4 } } }, -- level 58: shop level 4
	{ sceneryItem = -1, shopItems = { { id = 46, upgrade = 2 } } }, -- level 59: bakery level 2
	{ sceneryItem = 24, shopItems = { { id = 38, upgrade = 1 } } }, -- level 60: roaster level 1
	{ sceneryItem = -1, shopItems = { { id = 42, upgrade = 2 } } }, -- level 61: confectionery level 2
	{ sceneryItem = 25, shopItems = { { id = 54, upgrade = 1 } } }, -- level 62: sandwich bar level 1
	{ sceneryItem = -1, shopItems = { { id = 38, upgrade = 2 } } }, -- level 63: roaster level 2
	{ sceneryItem = -1, shopItems = {} }, -- level 64
	{ sceneryItem = 26, shopItems = {} }, -- level 65
	{ sceneryItem = -1, shopItems = { { id = 54, upgrade = 2 } } }, -- level 66: sandwich bar level 2
	{ sceneryItem = 27, shopItems = {} }, -- level 67
}

-- The map's progress display starts at the first level and swaps at the twentieth.
ProgressStartLevel = 1
ProgressSwapLevel = 20
