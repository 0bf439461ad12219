-- The level map's pop-up hints. For now only the plain one a level button shows: the level's number and its
-- best time with the name of the player who set it (the map fills "levelNum", "bestTimeValue" and
-- "bestTimeUserName"). The hints of the levels that need the shop's upgrades come with the map.
HintList = { "NormalMapHint" }

hintCorners = { Image = "gui/hintcorners.png", SrcRect = { 0, 0, 160, 40 }, Animation = { FramesCols = 4, FramesRows = 1 } }

local Ink = { 0.29, 0.17, 0.07, 1 }

NormalMapHint = { data = {
	windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 190, 66 }, AngleScrSize = { 16, 16 } },
	{ dataType = "text", name = "levelTitle", Font = "font01.fnt", Caption = "HINT_MAP_LEVEL", Colour = Ink,
		TextArea = { 10, 6, 90, 28 }, VAlign = "center" },
	{ dataType = "text", name = "levelNum", Font = "font01.fnt", Colour = Ink, TextArea = { 90, 6, 180, 28 }, VAlign = "center" },
	{ dataType = "text", name = "bestTimeTitle", Font = "font04.fnt", Caption = "HINT_MAP_BEST_TIME", Colour = Ink,
		TextArea = { 10, 30, 90, 46 }, VAlign = "center" },
	{ dataType = "text", name = "bestTimeValue", Font = "font04.fnt", Colour = Ink, TextArea = { 90, 30, 180, 46 }, VAlign = "center" },
	{ dataType = "text", name = "bestTimeUserName", Font = "font04.fnt", Colour = Ink, TextArea = { 10, 46, 180, 62 }, VAlign = "center" },
} }
