-- The level's pop-up hints: each names its window (a nine-slice frame of gui/hintframe.png) and the text in
-- it, a string-table name. The objects under the pointer ask for them; the buildings bring their own.
HintList = {
	"CharBuyHint", "CharUpgradeHint", "CharSaleHint",
	"GardenHint", "BuyTableGardenHint", "StorehouseHint", "FlagHint", "ShopHint", "ShopBoxHint",
	"WaterwellHint", "BuyTableRopeHint", "RopeHint1", "RopeHint2", "RopeHint3", "RopeHint4",
	-- The production buildings.
	"Mill1Hint", "Mill2Hint", "Mill3Hint", "MillBuyTableHint",
	"Juicer1Hint", "Juicer2Hint", "Juicer3Hint", "JuicerBuyTableHint",
	"TomatoB1Hint", "TomatoB2Hint", "TomatoB3Hint", "TomatoBBuyTableHint",
	"Roaster1Hint", "Roaster2Hint", "Roaster3Hint", "RoasterBuyTableHint",
	"Confectionery1Hint", "Confectionery2Hint", "Confectionery3Hint", "ConfectioneryBuyTableHint",
	"Bakery1Hint", "Bakery2Hint", "Bakery3Hint", "BakeryBuyTableHint",
	"OilB1Hint", "OilB2Hint", "OilB3Hint", "OilBBuyTableHint",
	"SandwichB1Hint", "SandwichB2Hint", "SandwichB3Hint", "SandwichBBuyTableHint",
	"DoughB1Hint", "DoughB2Hint", "DoughB3Hint", "DoughBBuyTableHint",
	"Packing1Hint", "Packing2Hint", "Packing3Hint", "PackingBuyTableHint",
	"FriedPotatoes1Hint", "FriedPotatoes2Hint", "FriedPotatoes3Hint", "FriedPotatoesBuyTableHint",
}

-- The arrow that points from a hint to its spot, one frame per corner.
hintCorners = { Image = "gui/hintcorners.png", SrcRect = { 0, 0, 160, 40 }, Animation = { FramesCols = 4, FramesRows = 1 } }

local Ink = { 0.29, 0.17, 0.07, 1 }

-- A window w x h pixels with one text in it, 5 px inside the frame above and below: the body font's lines are
-- 17 px, so a window 62 high holds three of them and one 78 high four.
local function Hint(caption, w, h)
	return { data = {
		windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { w, h }, AngleScrSize = { 16, 16 } },
		{ dataType = "text", name = "text", Font = "font04.fnt", Caption = caption, Colour = Ink,
			TextArea = { 10, 5, w - 10, h - 5 }, VAlign = "center" },
	} }
end

-- The worker page's buttons.
CharBuyHint = Hint("HINT_CHAR_BUY", 230, 62)
CharUpgradeHint = Hint("HINT_CHAR_UPGRADE", 250, 78)
CharSaleHint = Hint("HINT_CHAR_SALE", 230, 62)

GardenHint = Hint("HINT_GARDEN", 230, 62)
BuyTableGardenHint = Hint("HINT_BUY_GARDEN", 230, 62)
StorehouseHint = Hint("HINT_STOREHOUSE", 230, 62)
FlagHint = Hint("HINT_FLAG", 230, 62)
ShopHint = Hint("HINT_SHOP", 230, 62)
ShopBoxHint = Hint("HINT_SHOP_BOX", 230, 62)
WaterwellHint = Hint("HINT_WATERWELL", 230, 62)
BuyTableRopeHint = Hint("HINT_BUY_ROPE", 230, 62)
RopeHint1 = Hint("HINT_ROPE1", 230, 62)
RopeHint2 = Hint("HINT_ROPE2", 230, 62)
RopeHint3 = Hint("HINT_ROPE3", 230, 62)
RopeHint4 = Hint("HINT_ROPE4", 230, 62)

-- The production buildings: one hint per upgrade level of each, and one for its signboard while it is for sale.
Mill1Hint = Hint("HINT_MILL1", 250, 78)
Mill2Hint = Hint("HINT_MILL2", 250, 78)
Mill3Hint = Hint("HINT_MILL3", 250, 78)
MillBuyTableHint = Hint("HINT_BUY_MILL", 250, 78)
Juicer1Hint = Hint("HINT_JUICER1", 250, 78)
Juicer2Hint = Hint("HINT_JUICER2", 250, 78)
Juicer3Hint = Hint("HINT_JUICER3", 250, 78)
JuicerBuyTableHint = Hint("HINT_BUY_JUICER", 250, 78)
TomatoB1Hint = Hint("HINT_TOMATOB1", 250, 78)
TomatoB2Hint = Hint("HINT_TOMATOB2", 250, 78)
TomatoB3Hint = Hint("HINT_TOMATOB3", 250, 78)
TomatoBBuyTableHint = Hint("HINT_BUY_TOMATOB", 250, 78)
Roaster1Hint = Hint("HINT_ROASTER1", 250, 78)
Roaster2Hint = Hint("HINT_ROASTER2", 250, 78)
Roaster3Hint = Hint("HINT_ROASTER3", 250, 78)
RoasterBuyTableHint = Hint("HINT_BUY_ROASTER", 250, 78)
Confectionery1Hint = Hint("HINT_CONFECTIONERY1", 250, 78)
Confectionery2Hint = Hint("HINT_CONFECTIONERY2", 250, 78)
Confectionery3Hint = Hint("HINT_CONFECTIONERY3", 250, 78)
ConfectioneryBuyTableHint = Hint("HINT_BUY_CONFECTIONERY", 250, 78)
Bakery1Hint = Hint("HINT_BAKERY1", 250, 78)
Bakery2Hint = Hint("HINT_BAKERY2", 250, 78)
Bakery3Hint = Hint("HINT_BAKERY3", 250, 78)
BakeryBuyTableHint = Hint("HINT_BUY_BAKERY", 250, 78)
OilB1Hint = Hint("HINT_OILB1", 250, 78)
OilB2Hint = Hint("HINT_OILB2", 250, 78)
OilB3Hint = Hint("HINT_OILB3", 250, 78)
OilBBuyTableHint = Hint("HINT_BUY_OILB", 250, 78)
SandwichB1Hint = Hint("HINT_SANDWICHB1", 250, 78)
SandwichB2Hint = Hint("HINT_SANDWICHB2", 250, 78)
SandwichB3Hint = Hint("HINT_SANDWICHB3", 250, 78)
SandwichBBuyTableHint = Hint("HINT_BUY_SANDWICHB", 250, 78)
DoughB1Hint = Hint("HINT_DOUGHB1", 250, 78)
DoughB2Hint = Hint("HINT_DOUGHB2", 250, 78)
DoughB3Hint = Hint("HINT_DOUGHB3", 250, 78)
DoughBBuyTableHint = Hint("HINT_BUY_DOUGHB", 250, 78)
Packing1Hint = Hint("HINT_PACKING1", 250, 78)
Packing2Hint = Hint("HINT_PACKING2", 250, 78)
Packing3Hint = Hint("HINT_PACKING3", 250, 78)
PackingBuyTableHint = Hint("HINT_BUY_PACKING", 250, 78)
FriedPotatoes1Hint = Hint("HINT_FRIEDPOTATOES1", 250, 78)
FriedPotatoes2Hint = Hint("HINT_FRIEDPOTATOES2", 250, 78)
FriedPotatoes3Hint = Hint("HINT_FRIEDPOTATOES3", 250, 78)
FriedPotatoesBuyTableHint = Hint("HINT_BUY_FRIEDPOTATOES", 250, 78)
