-- The level's pop-up hints: each names its window (a nine-slice frame of gui/hintframe.png) and the text in
-- it, a string-table name. The objects under the pointer ask for them; the buildings bring their own.
HintList = {
	"GardenHint", "BuyTableGardenHint", "StorehouseHint", "FlagHint", "ShopHint", "ShopBoxHint",
	"WaterwellHint", "BuyTableRopeHint", "RopeHint1", "RopeHint2", "RopeHint3", "RopeHint4",
}

-- The arrow that points from a hint to its spot, one frame per corner.
hintCorners = { Image = "gui/hintcorners.png", SrcRect = { 0, 0, 160, 40 }, Animation = { FramesCols = 4, FramesRows = 1 } }

local Ink = { 0.29, 0.17, 0.07, 1 }

-- A window w x h pixels with one text in it.
local function Hint(caption, w, h)
	return { data = {
		windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { w, h }, AngleScrSize = { 16, 16 } },
		{ dataType = "text", name = "text", Font = "font04.fnt", Caption = caption, Colour = Ink,
			TextArea = { 10, 8, w - 10, h - 8 }, VAlign = "center" },
	} }
end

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
