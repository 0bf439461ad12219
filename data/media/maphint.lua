-- The level map's pop-up hints. For now only the plain one a level button shows: the level's number and its
-- best time with the name of the player who set it (the map fills "levelNum", "bestTimeValue" and
-- "bestTimeUserName"). The hints of the levels that need the shop's upgrades come with the map.
-- A hint points at its button or slot from the frame's corner nearest it, and the pointer takes that corner's
-- square: every text keeps 18 px from the frame's sides.
HintList = { "NormalMapHint", "StartGameHint", "_shintEdu_1" }

hintCorners = { Image = "gui/hintcorners.png", SrcRect = { 0, 0, 160, 40 }, Animation = { FramesCols = 4, FramesRows = 1 } }

local Ink = { 0.29, 0.17, 0.07, 1 }

NormalMapHint = { data = {
	windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 190, 66 }, AngleScrSize = { 16, 16 } },
	{ dataType = "text", name = "levelTitle", Font = "font01.fnt", Caption = "HINT_MAP_LEVEL", Colour = Ink,
		TextArea = { 18, 6, 90, 28 }, VAlign = "center" },
	{ dataType = "text", name = "levelNum", Font = "font01.fnt", Colour = Ink, TextArea = { 90, 6, 172, 28 }, VAlign = "center" },
	{ dataType = "text", name = "bestTimeTitle", Font = "font04.fnt", Caption = "HINT_MAP_BEST_TIME", Colour = Ink,
		TextArea = { 18, 30, 90, 46 }, VAlign = "center" },
	{ dataType = "text", name = "bestTimeValue", Font = "font04.fnt", Colour = Ink, TextArea = { 90, 30, 180, 46 }, VAlign = "center" },
	{ dataType = "text", name = "bestTimeUserName", Font = "font04.fnt", Colour = Ink, TextArea = { 18, 46, 172, 62 }, VAlign = "center" },
} }

-- The upgrade shop's hints, shown over a slot: the rope's by its points, every other object's by its name
-- and points ("Garden" .. "Hint" .. 0 before the first bed is bought). Titles are the slots' captions. The
-- text has room for four lines: an upgrade the player cannot afford yet says how to earn it there.
local function ShopHint(title, text)
	return { data = { windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 230, 104 }, AngleScrSize = { 16, 16 } },
		{ dataType = "text", name = "title", Font = "font01.fnt", Caption = title, Colour = Ink, TextArea = { 18, 6, 212, 28 }, VAlign = "center" },
		{ dataType = "text", name = "text", Font = "font04.fnt", Caption = text, Colour = Ink, TextArea = { 18, 30, 212, 98 }, VAlign = "center" },
	} }
end
RopeUpgradeHint0 = ShopHint("SHOP_ROPE", "SHOP_HINT_ROPE0")
RopeUpgradeHint1 = ShopHint("SHOP_ROPE", "SHOP_HINT_ROPE1")
RopeUpgradeHint2 = ShopHint("SHOP_ROPE", "SHOP_HINT_ROPE2")
RopeUpgradeHint3 = ShopHint("SHOP_ROPE", "SHOP_HINT_ROPE3")
GardenerHint0 = ShopHint("SHOP_GARDENER", "SHOP_HINT_BUY")
GardenerHint1 = ShopHint("SHOP_GARDENER", "SHOP_HINT_UPGRADE")
GardenerHint2 = ShopHint("SHOP_GARDENER", "SHOP_HINT_UPGRADE")
StorehouseHint0 = ShopHint("SHOP_STOREHOUSE", "SHOP_HINT_BUY")
StorehouseHint1 = ShopHint("SHOP_STOREHOUSE", "SHOP_HINT_UPGRADE")
StorehouseHint2 = ShopHint("SHOP_STOREHOUSE", "SHOP_HINT_UPGRADE")
StorehouseHint3 = ShopHint("SHOP_STOREHOUSE", "SHOP_HINT_UPGRADE")
ShopBoxHint0 = ShopHint("SHOP_SHOPBOX", "SHOP_HINT_BUY")
ShopBoxHint1 = ShopHint("SHOP_SHOPBOX", "SHOP_HINT_UPGRADE")
ShopBoxHint2 = ShopHint("SHOP_SHOPBOX", "SHOP_HINT_UPGRADE")
ShopHint0 = ShopHint("SHOP_SHOP", "SHOP_HINT_BUY")
ShopHint1 = ShopHint("SHOP_SHOP", "SHOP_HINT_UPGRADE")
ShopHint2 = ShopHint("SHOP_SHOP", "SHOP_HINT_UPGRADE")
ShopHint3 = ShopHint("SHOP_SHOP", "SHOP_HINT_UPGRADE")
ShopHint4 = ShopHint("SHOP_SHOP", "SHOP_HINT_UPGRADE")
OilBHint0 = ShopHint("SHOP_OILB", "SHOP_HINT_BUY")
OilBHint1 = ShopHint("SHOP_OILB", "SHOP_HINT_UPGRADE")
OilBHint2 = ShopHint("SHOP_OILB", "SHOP_HINT_UPGRADE")
BoyHint0 = ShopHint("SHOP_BOY", "SHOP_HINT_BUY")
BoyHint1 = ShopHint("SHOP_BOY", "SHOP_HINT_UPGRADE")
BoyHint2 = ShopHint("SHOP_BOY", "SHOP_HINT_UPGRADE")
JuicerHint0 = ShopHint("SHOP_JUICER", "SHOP_HINT_BUY")
JuicerHint1 = ShopHint("SHOP_JUICER", "SHOP_HINT_UPGRADE")
JuicerHint2 = ShopHint("SHOP_JUICER", "SHOP_HINT_UPGRADE")
TomatoBHint0 = ShopHint("SHOP_TOMATOB", "SHOP_HINT_BUY")
TomatoBHint1 = ShopHint("SHOP_TOMATOB", "SHOP_HINT_UPGRADE")
TomatoBHint2 = ShopHint("SHOP_TOMATOB", "SHOP_HINT_UPGRADE")
MillHint0 = ShopHint("SHOP_MILL", "SHOP_HINT_BUY")
MillHint1 = ShopHint("SHOP_MILL", "SHOP_HINT_UPGRADE")
MillHint2 = ShopHint("SHOP_MILL", "SHOP_HINT_UPGRADE")
BakeryHint0 = ShopHint("SHOP_BAKERY", "SHOP_HINT_BUY")
BakeryHint1 = ShopHint("SHOP_BAKERY", "SHOP_HINT_UPGRADE")
BakeryHint2 = ShopHint("SHOP_BAKERY", "SHOP_HINT_UPGRADE")
PackingHint0 = ShopHint("SHOP_PACKING", "SHOP_HINT_BUY")
PackingHint1 = ShopHint("SHOP_PACKING", "SHOP_HINT_UPGRADE")
PackingHint2 = ShopHint("SHOP_PACKING", "SHOP_HINT_UPGRADE")
FairyHint0 = ShopHint("SHOP_FAIRY", "SHOP_HINT_BUY")
FairyHint1 = ShopHint("SHOP_FAIRY", "SHOP_HINT_UPGRADE")
FairyHint2 = ShopHint("SHOP_FAIRY", "SHOP_HINT_UPGRADE")
DoughBHint0 = ShopHint("SHOP_DOUGHB", "SHOP_HINT_BUY")
DoughBHint1 = ShopHint("SHOP_DOUGHB", "SHOP_HINT_UPGRADE")
DoughBHint2 = ShopHint("SHOP_DOUGHB", "SHOP_HINT_UPGRADE")
ConfectioneryHint0 = ShopHint("SHOP_CONFECTIONERY", "SHOP_HINT_BUY")
ConfectioneryHint1 = ShopHint("SHOP_CONFECTIONERY", "SHOP_HINT_UPGRADE")
ConfectioneryHint2 = ShopHint("SHOP_CONFECTIONERY", "SHOP_HINT_UPGRADE")
FriedPotatoesHint0 = ShopHint("SHOP_FRIEDPOTATOES", "SHOP_HINT_BUY")
FriedPotatoesHint1 = ShopHint("SHOP_FRIEDPOTATOES", "SHOP_HINT_UPGRADE")
FriedPotatoesHint2 = ShopHint("SHOP_FRIEDPOTATOES", "SHOP_HINT_UPGRADE")
RoasterHint0 = ShopHint("SHOP_ROASTER", "SHOP_HINT_BUY")
RoasterHint1 = ShopHint("SHOP_ROASTER", "SHOP_HINT_UPGRADE")
RoasterHint2 = ShopHint("SHOP_ROASTER", "SHOP_HINT_UPGRADE")
SandwichBHint0 = ShopHint("SHOP_SANDWICHB", "SHOP_HINT_BUY")
SandwichBHint1 = ShopHint("SHOP_SANDWICHB", "SHOP_HINT_UPGRADE")
SandwichBHint2 = ShopHint("SHOP_SANDWICHB", "SHOP_HINT_UPGRADE")
GardenHint0 = ShopHint("SHOP_GARDEN", "SHOP_HINT_BUY")
GardenHint1 = ShopHint("SHOP_GARDEN", "SHOP_HINT_UPGRADE")
GardenHint2 = ShopHint("SHOP_GARDEN", "SHOP_HINT_UPGRADE")
GardenHint3 = ShopHint("SHOP_GARDEN", "SHOP_HINT_UPGRADE")
GardenHint4 = ShopHint("SHOP_GARDEN", "SHOP_HINT_UPGRADE")
WaterwellHint0 = ShopHint("SHOP_WATERWELL", "SHOP_HINT_BUY")
WaterwellHint1 = ShopHint("SHOP_WATERWELL", "SHOP_HINT_UPGRADE")
WaterwellHint2 = ShopHint("SHOP_WATERWELL", "SHOP_HINT_UPGRADE")
CageHint0 = ShopHint("SHOP_CAGE", "SHOP_HINT_BUY")
CageHint1 = ShopHint("SHOP_CAGE", "SHOP_HINT_UPGRADE")
CageHint2 = ShopHint("SHOP_CAGE", "SHOP_HINT_UPGRADE")
-- Where a new player starts, until the first click on a level.
StartGameHint = { data = {
	windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 170, 40 }, AngleScrSize = { 16, 16 } },
	{ dataType = "text", name = "text", Font = "font01.fnt", Caption = "HINT_MAP_START", Colour = Ink, TextArea = { 18, 6, 152, 34 }, HAlign = "center", VAlign = "center" },
} }

-- The first level that needs an upgrade: the tip points at the shop's button.
_shintEdu_1 = { data = {
	windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 230, 96 }, AngleScrSize = { 16, 16 } },
	{ dataType = "text", name = "text", Font = "font04.fnt", Caption = "HINT_MAP_SHOP_FIRST", Colour = Ink, TextArea = { 18, 6, 212, 90 }, HAlign = "center", VAlign = "center" },
} }

-- A level that needs upgrades from the shop: its number and best time, then a row per upgrade (1 to 3):
-- the upgrade's icon (placed by "mapHintDeltas" of MapShop.lua), title, level bar, and a tick once bought.
-- The Cross hints show on the next level while an upgrade is missing.
local function UpgradeHint(count, cross)
	local h = 70 + 74 * count
	local hint = { windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 260, h }, AngleScrSize = { 16, 16 } },
		{ dataType = "text", name = "levelTitle", Font = "font01.fnt", Caption = "HINT_MAP_LEVEL", Colour = Ink, TextArea = { 18, 6, 90, 28 }, VAlign = "center" },
		{ dataType = "text", name = "levelNum", Font = "font01.fnt", Colour = Ink, TextArea = { 90, 6, 180, 28 }, VAlign = "center" },
		{ dataType = "text", name = "bestTimeTitle", Font = "font04.fnt", Caption = "HINT_MAP_BEST_TIME", Colour = Ink, TextArea = { 18, 30, 90, 46 }, VAlign = "center" },
		{ dataType = "text", name = "bestTimeValue", Font = "font04.fnt", Colour = Ink, TextArea = { 90, 30, 180, 46 }, VAlign = "center" },
		{ dataType = "text", name = "bestTimeUserName", Font = "font04.fnt", Colour = Ink, TextArea = { 18, 46, 242, 62 }, VAlign = "center" },
	}
	for k = 1, count do
		local y = 66 + 74 * (k - 1)
		hint[#hint + 1] = { dataType = "image", name = "stuff" .. k, Image = "gui/shopicons.png", SrcRect = { 0, 0, 64, 64 }, Pos = { 10, y } }
		hint[#hint + 1] = { dataType = "text", name = "stuffname" .. k, Font = "font04.fnt", Colour = Ink, TextArea = { 84, y + 4, 242, y + 30 }, VAlign = "center" }
		hint[#hint + 1] = { dataType = "image", name = "upgradeRect" .. k, Image = "map/hintbars.png", SrcRect = { 0, 0, 0, 0 }, Pos = { 84, y + 36 } }
		hint[#hint + 1] = { dataType = "image", name = "stuffMark" .. k, Image = "map/hintbars.png", SrcRect = { 0, 0, 0, 0 }, Pos = { 40, y + 36 } }
	end
	if cross then
		-- Room for three lines: a purse short of the price is told how to earn the rest.
		hint[#hint + 1] = { dataType = "text", name = "needs", Font = "font04.fnt", Caption = "HINT_MAP_NEEDS", Colour = { 0.6, 0.1, 0.05, 1 }, TextArea = { 18, h - 6, 242, h + 42 }, VAlign = "center" }
		hint.windowStyle.WinSize = { 260, h + 48 }
	end
	return { data = hint }
end
for count = 1, 3 do
	local plain, cross = "BuyStuffMapHint" .. count, "BuyStuffMapHintCross" .. count
	_G[plain] = UpgradeHint(count, false)
	_G[cross] = UpgradeHint(count, true)
	HintList[#HintList + 1] = plain
	HintList[#HintList + 1] = cross
end

-- The upgrades' titles (strings.xml names) by the map's title numbers; the rope's titles follow the level
-- that asks for it (20 to 23, then the level index + 20).
mapHintTitles = { "SHOP_GARDENER", "SHOP_BOY", "SHOP_FAIRY", "SHOP_SHOPBOX", "SHOP_SHOPBOX", "SHOP_STOREHOUSE",
	"SHOP_MILL", "SHOP_OILB", "SHOP_PACKING", "SHOP_JUICER", "SHOP_CONFECTIONERY", "SHOP_TOMATOB", "SHOP_BAKERY",
	"SHOP_ROASTER", "SHOP_SANDWICHB", "SHOP_FRIEDPOTATOES", "SHOP_DOUGHB", "SHOP_GARDEN", "SHOP_SHOP",
	"SHOP_WATERWELL", "SHOP_ROPE", "SHOP_ROPE", "SHOP_ROPE", "SHOP_ROPE", "SHOP_CAGE" }
for index = 25, 86 do
	mapHintTitles[#mapHintTitles + 1] = "SHOP_ROPE"
end

-- The tick of a bought upgrade, and the level bars of map/hintbars.png: for an object of m levels (the key),
-- frame q shows q + 1 of m steps.
StuffMarkRect = { 0, 60, 24, 84 }
HintUpgradeRects = {}
for m = 1, 5 do
	local bars = {}
	for q = 0, m - 1 do
		bars[#bars + 1] = { q * 100, (m - 1) * 12, q * 100 + 100, m * 12 }
	end
	HintUpgradeRects[#HintUpgradeRects + 1] = { maxUpgrades = m, data = bars }
end

for _, name in ipairs({ "RopeUpgradeHint0", "RopeUpgradeHint1", "RopeUpgradeHint2", "RopeUpgradeHint3", "GardenerHint0", "GardenerHint1", "GardenerHint2", "StorehouseHint0", "StorehouseHint1", "StorehouseHint2", "StorehouseHint3", "ShopBoxHint0", "ShopBoxHint1", "ShopBoxHint2", "ShopHint0", "ShopHint1", "ShopHint2", "ShopHint3", "ShopHint4", "OilBHint0", "OilBHint1", "OilBHint2", "BoyHint0", "BoyHint1", "BoyHint2", "JuicerHint0", "JuicerHint1", "JuicerHint2", "TomatoBHint0", "TomatoBHint1", "TomatoBHint2", "MillHint0", "MillHint1", "MillHint2", "BakeryHint0", "BakeryHint1", "BakeryHint2", "PackingHint0", "PackingHint1", "PackingHint2", "FairyHint0", "FairyHint1", "FairyHint2", "DoughBHint0", "DoughBHint1", "DoughBHint2", "ConfectioneryHint0", "ConfectioneryHint1", "ConfectioneryHint2", "FriedPotatoesHint0", "FriedPotatoesHint1", "FriedPotatoesHint2", "RoasterHint0", "RoasterHint1", "RoasterHint2", "SandwichBHint0", "SandwichBHint1", "SandwichBHint2", "GardenHint0", "GardenHint1", "GardenHint2", "GardenHint3", "GardenHint4", "WaterwellHint0", "WaterwellHint1", "WaterwellHint2", "CageHint0", "CageHint1", "CageHint2" }) do
	HintList[#HintList + 1] = name
end
