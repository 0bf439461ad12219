-- The tutorial of level 1: its tips' hints (a frame with one text, clicked away when the tip asks for a
-- click) and the tips themselves in "Education". iGroup is the lesson the level's rules run; within it the
-- tips come in the order below. eventType 0: the player clicks the hint away; 1: the rules move on when the
-- player has done what it asks. startTime counts down to the tip (-1: the rules arm it); lock holds the game
-- still while the tip shows.
HintList = { "Edu1Welcome", "Edu1Bed", "Edu1Order", "Edu1Store", "Edu1Customer", "Edu1Money", "Edu1Shelves" }
-- A tip's arrow points at its hintPos from the frame's corner nearest it; the notes that point at nothing
-- have none.
hintCorners = { Image = "gui/hintcorners.png", SrcRect = { 0, 0, 160, 40 }, Animation = { FramesCols = 4, FramesRows = 1 } }

local Ink = { 0.29, 0.17, 0.07, 1 }

local function Tip(caption, clickable, pointless)
	return { data = {
		delay = 1.1, isClickable = clickable and 1 or 0, isCornered = pointless and 0 or nil,
		windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 260, 78 }, AngleScrSize = { 16, 16 } },
		{ dataType = "text", name = "text", Font = "font04.fnt", Caption = caption, Colour = Ink,
			TextArea = { 10, 8, 250, 70 }, VAlign = "center" },
	} }
end

Edu1Welcome = Tip("EDU1_WELCOME", true, true)
Edu1Bed = Tip("EDU1_BED", false)
Edu1Order = Tip("EDU1_ORDER", false)
Edu1Store = Tip("EDU1_STORE", false)
Edu1Customer = Tip("EDU1_CUSTOMER", true)
Edu1Money = Tip("EDU1_MONEY", true, true)
Edu1Shelves = Tip("EDU1_SHELVES", true, true)

Education = {
	{ iGroup = 0, hintName = "Edu1Welcome", eventType = 0, startTime = 1, lock = 1, hintPos = { 512, 300 } },
	{ iGroup = 0, hintName = "Edu1Bed", eventType = 1, startTime = 0.5, lock = 0, hintPos = { 335, 470 } },
	{ iGroup = 0, hintName = "Edu1Order", eventType = 1, startTime = 0, lock = 0, hintPos = { 335, 696 } },
	{ iGroup = 0, hintName = "Edu1Store", eventType = 1, startTime = -1, lock = 0, hintPos = { 100, 360 } },
	{ iGroup = 0, hintName = "Edu1Customer", eventType = 0, startTime = -1, lock = 1, hintPos = { 380, 330 } },
	{ iGroup = 0, hintName = "Edu1Money", eventType = 0, startTime = -1, lock = 1, hintPos = { 512, 40 } },
	{ iGroup = 1, hintName = "Edu1Shelves", eventType = 0, startTime = -1, lock = 0, hintPos = { 512, 380 } },
}
