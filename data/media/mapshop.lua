-- The level map's upgrade shop. "icons": one picture per object and upgrade level (see
-- images/gui/shopicons.png.txt for which object starts where); the level panel draws the frame of the
-- object it shows, and the map reads the rectangles of "FramesList" for its hints.
icons = { Image = "gui/shopicons.png", SrcRect = { 0, 0, 640, 448 }, Animation = { FramesList = {
	{ 0, 0, 64, 64 }, { 64, 0, 128, 64 }, { 128, 0, 192, 64 }, { 192, 0, 256, 64 }, { 256, 0, 320, 64 },
	{ 320, 0, 384, 64 }, { 384, 0, 448, 64 }, { 448, 0, 512, 64 }, { 512, 0, 576, 64 }, { 576, 0, 640, 64 },
	{ 0, 64, 64, 128 }, { 64, 64, 128, 128 }, { 128, 64, 192, 128 }, { 192, 64, 256, 128 }, { 256, 64, 320, 128 },
	{ 320, 64, 384, 128 }, { 384, 64, 448, 128 }, { 448, 64, 512, 128 }, { 512, 64, 576, 128 }, { 576, 64, 640, 128 },
	{ 0, 128, 64, 192 }, { 64, 128, 128, 192 }, { 128, 128, 192, 192 }, { 192, 128, 256, 192 }, { 256, 128, 320, 192 },
	{ 320, 128, 384, 192 }, { 384, 128, 448, 192 }, { 448, 128, 512, 192 }, { 512, 128, 576, 192 }, { 576, 128, 640, 192 },
	{ 0, 192, 64, 256 }, { 64, 192, 128, 256 }, { 128, 192, 192, 256 }, { 192, 192, 256, 256 }, { 256, 192, 320, 256 },
	{ 320, 192, 384, 256 }, { 384, 192, 448, 256 }, { 448, 192, 512, 256 }, { 512, 192, 576, 256 }, { 576, 192, 640, 256 },
	{ 0, 256, 64, 320 }, { 64, 256, 128, 320 }, { 128, 256, 192, 320 }, { 192, 256, 256, 320 }, { 256, 256, 320, 320 },
	{ 320, 256, 384, 320 }, { 384, 256, 448, 320 }, { 448, 256, 512, 320 }, { 512, 256, 576, 320 }, { 576, 256, 640, 320 },
	{ 0, 320, 64, 384 }, { 64, 320, 128, 384 }, { 128, 320, 192, 384 }, { 192, 320, 256, 384 }, { 256, 320, 320, 384 },
	{ 320, 320, 384, 384 }, { 384, 320, 448, 384 }, { 448, 320, 512, 384 }, { 512, 320, 576, 384 }, { 576, 320, 640, 384 },
	{ 0, 384, 64, 448 }, { 64, 384, 128, 448 }, { 128, 384, 192, 448 }, { 192, 384, 256, 448 }, { 256, 384, 320, 448 },
	{ 320, 384, 384, 448 }, { 384, 384, 448, 448 }, { 448, 384, 512, 448 }, { 512, 384, 576, 448 },
} } }

-- The upgrade shop's own block: its pictures, its window and its slots. The shop's window ("gui") holds
-- first the slots' price buttons "button0" to "button21" (the shop finds button i by its place), then
-- the slots' captions "CAPTION_1" to "CAPTION_22", the OK button and the player's money.
background = { Image = "map/shopbackground.png", SrcRect = { 0, 0, 1024, 768 } }
check = { Image = "map/shopparts.png", SrcRect = { 100, 200, 140, 236 } }
mounts = { Image = "map/shopparts.png", SrcRect = { 0, 0, 444, 150 }, Animation = { FramesCols = 3, FramesRows = 1 } }
dots = { Image = "map/shopparts.png", SrcRect = { 0, 160, 42, 174 }, Animation = { FramesCols = 3, FramesRows = 1 } }
stars = { Image = "map/shopparts.png", SrcRect = { 0, 200, 56, 228 }, Animation = { FramesCols = 2, FramesRows = 1 } }

RopeText = "Rope"
RopeLadderText = "Rope ladder"
WoodenLadderText = "Wooden ladder"
TeleportText = "Teleport"

local Ink = { 0.29, 0.17, 0.07, 1 }
local White = { 1, 1, 1, 1 }
local function Label(colour, down)
	return { Font = "font01.fnt", TextArea = { 0, down, 72, 33 + down }, Colour = colour, HAlign = "center", VAlign = "center" }
end
-- A slot's price button, green (gui/smallbuttons.png, column 0); the shop writes the price on it.
local function PriceButton(name, x, y)
	return { Type = "button", Name = name, Image = "gui/smallbuttons.png", Pos = { x, y }, Caption = "SHOP_PRICE",
		Normal = { 0, 0, 72, 36 }, Over = { 0, 36, 72, 72 }, Pressed = { 0, 72, 72, 108 }, Disabled = { 0, 108, 72, 144 },
		TextNormal = Label(White, 0), TextOver = Label({ 1, 1, 0.8, 1 }, 0), TextPressed = Label({ 0.9, 0.9, 0.8, 1 }, 3) }
end
local function Caption(name, caption, x, y)
	return { Type = "text", Name = name, Caption = caption, Font = "font04.fnt", Colour = Ink,
		TextArea = { x + 4, y + 4, x + 144, y + 24 }, HAlign = "center", VAlign = "center" }
end

gui = {
	Pos = { 0, 0 },
	PriceButton("button0", 88, 148),
	PriceButton("button1", 241, 148),
	PriceButton("button2", 394, 148),
	PriceButton("button3", 547, 148),
	PriceButton("button4", 700, 148),
	PriceButton("button5", 853, 148),
	PriceButton("button6", 88, 302),
	PriceButton("button7", 241, 302),
	PriceButton("button8", 394, 302),
	PriceButton("button9", 547, 302),
	PriceButton("button10", 700, 302),
	PriceButton("button11", 853, 302),
	PriceButton("button12", 88, 456),
	PriceButton("button13", 241, 456),
	PriceButton("button14", 394, 456),
	PriceButton("button15", 547, 456),
	PriceButton("button16", 700, 456),
	PriceButton("button17", 853, 456),
	PriceButton("button18", 88, 610),
	PriceButton("button19", 241, 610),
	PriceButton("button20", 700, 610),
	PriceButton("button21", 853, 610),
	Caption("CAPTION_1", "SHOP_GARDENER", 50, 40),
	Caption("CAPTION_2", "SHOP_STOREHOUSE", 203, 40),
	Caption("CAPTION_3", "SHOP_SHOPBOX_LEFT", 356, 40),
	Caption("CAPTION_4", "SHOP_SHOP", 509, 40),
	Caption("CAPTION_5", "SHOP_SHOPBOX_RIGHT", 662, 40),
	Caption("CAPTION_6", "SHOP_OILB", 815, 40),
	Caption("CAPTION_7", "SHOP_BOY", 50, 194),
	Caption("CAPTION_8", "SHOP_JUICER", 203, 194),
	Caption("CAPTION_9", "SHOP_TOMATOB", 356, 194),
	Caption("CAPTION_10", "SHOP_MILL", 509, 194),
	Caption("CAPTION_11", "SHOP_BAKERY", 662, 194),
	Caption("CAPTION_12", "SHOP_PACKING", 815, 194),
	Caption("CAPTION_13", "SHOP_FAIRY", 50, 348),
	Caption("CAPTION_14", "SHOP_DOUGHB", 203, 348),
	Caption("CAPTION_15", "SHOP_CONFECTIONERY", 356, 348),
	Caption("CAPTION_16", "SHOP_FRIEDPOTATOES", 509, 348),
	Caption("CAPTION_17", "SHOP_ROASTER", 662, 348),
	Caption("CAPTION_18", "SHOP_SANDWICHB", 815, 348),
	Caption("CAPTION_19", "SHOP_GARDEN", 50, 502),
	Caption("CAPTION_20", "SHOP_WATERWELL", 203, 502),
	Caption("CAPTION_21", "SHOP_ROPE", 662, 502),
	Caption("CAPTION_22", "SHOP_CAGE", 815, 502),
	{ Type = "button", Name = "MAP_SHOP_OK", Image = "gui/buttons.png", Pos = { 398, 590 }, Caption = "BUTTON_OK",
		Normal = { 0, 0, 220, 52 }, Over = { 0, 52, 220, 104 }, Pressed = { 0, 104, 220, 156 }, Disabled = { 0, 156, 220, 208 },
		TextNormal = { Font = "fonts/button22.fnt", TextArea = { 0, 0, 220, 49 }, Colour = White, SRatio = 0.86, HAlign = "center", VAlign = "center" },
		TextOver = { Font = "fonts/button22.fnt", TextArea = { 0, 0, 220, 49 }, Colour = { 1, 1, 0.8, 1 }, SRatio = 0.86, HAlign = "center", VAlign = "center" },
		TextPressed = { Font = "fonts/button22.fnt", TextArea = { 0, 3, 220, 52 }, Colour = { 0.9, 0.9, 0.8, 1 }, SRatio = 0.86, HAlign = "center", VAlign = "center" } },
	-- The money box's board (356 to 656 across, down to the OK button at 590): the title over the sum, which
	-- has the board's width for the largest purse a player can hold, ten digits of 22 pixels. A centred line
	-- is measured with the space laid after its last word, so it stands half a space left of its area's
	-- middle: each area is moved right by that half (font01's space is 5 pixels wide, font02's 13), and what
	-- is drawn stands on the board's middle, 506.
	{ Type = "text", Name = "MAP_SHOP_MONEY_TITLE", Caption = "SHOP_MONEY", Font = "font01.fnt", Colour = Ink, TextArea = { 369, 508, 649, 534 }, HAlign = "center", VAlign = "center" },
	{ Type = "text", Name = "MAP_SHOP_MONEY", Font = "font02.fnt", Colour = White, TextArea = { 373, 532, 653, 586 }, HAlign = "center", VAlign = "center" },
}

-- The slots in slot order: top-left point, first picture in "icons", upgrade steps (the cost table's), hint.
MapShopData = {
	{ Pos = { 50, 40 }, Index = 0, MaxPoints = 3, Hint = "GardenerHint" }, -- Gardener (132)
	{ Pos = { 203, 40 }, Index = 12, MaxPoints = 4, Hint = "StorehouseHint" }, -- Storehouse (10)
	{ Pos = { 356, 40 }, Index = 9, MaxPoints = 3, Hint = "ShopBoxHint" }, -- Left shelf (130)
	{ Pos = { 509, 40 }, Index = 54, MaxPoints = 5, Hint = "ShopHint" }, -- Shop (17)
	{ Pos = { 662, 40 }, Index = 9, MaxPoints = 3, Hint = "ShopBoxHint" }, -- Right shelf (131)
	{ Pos = { 815, 40 }, Index = 19, MaxPoints = 3, Hint = "OilBHint" }, -- Oil press (50)
	{ Pos = { 50, 194 }, Index = 3, MaxPoints = 3, Hint = "BoyHint" }, -- Helper boy (133)
	{ Pos = { 203, 194 }, Index = 25, MaxPoints = 3, Hint = "JuicerHint" }, -- Juicer (30)
	{ Pos = { 356, 194 }, Index = 31, MaxPoints = 3, Hint = "TomatoBHint" }, -- Tomato press (34)
	{ Pos = { 509, 194 }, Index = 16, MaxPoints = 3, Hint = "MillHint" }, -- Mill (26)
	{ Pos = { 662, 194 }, Index = 34, MaxPoints = 3, Hint = "BakeryHint" }, -- Bakery (46)
	{ Pos = { 815, 194 }, Index = 22, MaxPoints = 3, Hint = "PackingHint" }, -- Packing house (62)
	{ Pos = { 50, 348 }, Index = 6, MaxPoints = 3, Hint = "FairyHint" }, -- Fairy (134)
	{ Pos = { 203, 348 }, Index = 46, MaxPoints = 3, Hint = "DoughBHint" }, -- Dough kitchen (58)
	{ Pos = { 356, 348 }, Index = 28, MaxPoints = 3, Hint = "ConfectioneryHint" }, -- Confectionery (42)
	{ Pos = { 509, 348 }, Index = 43, MaxPoints = 3, Hint = "FriedPotatoesHint" }, -- Chip fryer (66)
	{ Pos = { 662, 348 }, Index = 37, MaxPoints = 3, Hint = "RoasterHint" }, -- Roaster (38)
	{ Pos = { 815, 348 }, Index = 40, MaxPoints = 3, Hint = "SandwichBHint" }, -- Sandwich bar (54)
	{ Pos = { 50, 502 }, Index = 49, MaxPoints = 5, Hint = "GardenHint" }, -- Garden beds (5)
	{ Pos = { 203, 502 }, Index = 59, MaxPoints = 3, Hint = "WaterwellHint" }, -- Water well (14)
	{ Pos = { 662, 502 }, Index = 62, MaxPoints = 4, Hint = "RopeHint" }, -- Rope (1)
	{ Pos = { 815, 502 }, Index = 66, MaxPoints = 3, Hint = "CageHint" }, -- Thief cage (138)
}

-- Where the map's hints place an upgrade's icon, one for each picture of "icons".
mapHintDeltas = {}
for index = 1, 70 do
	mapHintDeltas[index] = { 10, 66 }
end
