-- The tutorial of level 2: its tips' hints (a frame with one text, clicked away when the tip asks for a
-- click) and the tips themselves in "Education". iGroup is the lesson the level's rules run; within it the
-- tips come in the order below. eventType 0: the player clicks the hint away; 1: the rules move on when the
-- player has done what it asks. startTime counts down to the tip (-1: the rules arm it); lock holds the game
-- still while the tip shows. Tips 2 to 7 follow the bought bed: 2 asks for a click on it, 3 for an order
-- (with 5 coins or more the order moves on to 6 at once), 4 and 5 wait for the money, 6 for the gardener
-- at work, 7 for a click away from the bed; 8 to 10 teach the well once there are 15 coins.
HintList = { "Edu2BuyBed", "Edu2Buy", "Edu2Click", "Edu2Order", "Edu2Earn", "Edu2Wait", "Edu2Gardener", "Edu2Away", "Edu2Well", "Edu2Draw", "Edu2Water" }

local Ink = { 0.29, 0.17, 0.07, 1 }

local function Tip(caption, clickable)
	return { data = {
		delay = 1.1, isClickable = clickable and 1 or 0,
		windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 260, 78 }, AngleScrSize = { 16, 16 } },
		{ dataType = "text", name = "text", Font = "font04.fnt", Caption = caption, Colour = Ink,
			TextArea = { 10, 8, 250, 70 }, VAlign = "center" },
	} }
end

Edu2BuyBed = Tip("EDU2_BUY_BED", false)
Edu2Buy = Tip("EDU2_BUY", false)
Edu2Click = Tip("EDU2_CLICK", false)
Edu2Order = Tip("EDU2_ORDER", false)
Edu2Earn = Tip("EDU2_EARN", false)
Edu2Wait = Tip("EDU2_WAIT", false)
Edu2Gardener = Tip("EDU2_GARDENER", false)
Edu2Away = Tip("EDU2_AWAY", false)
Edu2Well = Tip("EDU2_WELL", false)
Edu2Draw = Tip("EDU2_DRAW", false)
Edu2Water = Tip("EDU2_WATER", false)

Education = {
	{ iGroup = 0, hintName = "Edu2BuyBed", eventType = 1, startTime = 1, lock = 0, hintPos = { 192, 232 } },
	{ iGroup = 0, hintName = "Edu2Buy", eventType = 1, startTime = 0, lock = 0, hintPos = { 300, 700 } },
	{ iGroup = 0, hintName = "Edu2Click", eventType = 1, startTime = 0, lock = 0, hintPos = { 192, 232 } },
	{ iGroup = 0, hintName = "Edu2Order", eventType = 1, startTime = 0, lock = 0, hintPos = { 300, 700 } },
	{ iGroup = 0, hintName = "Edu2Earn", eventType = 1, startTime = 0, lock = 0, hintPos = { 512, 40 } },
	{ iGroup = 0, hintName = "Edu2Wait", eventType = 1, startTime = 0, lock = 0, hintPos = { 512, 40 } },
	{ iGroup = 0, hintName = "Edu2Gardener", eventType = 1, startTime = 0, lock = 0, hintPos = { 192, 232 } },
	{ iGroup = 0, hintName = "Edu2Away", eventType = 1, startTime = 0, lock = 0, hintPos = { 512, 300 } },
	{ iGroup = 0, hintName = "Edu2Well", eventType = 1, startTime = -1, lock = 0, hintPos = { 576, 424 } },
	{ iGroup = 0, hintName = "Edu2Draw", eventType = 1, startTime = 0, lock = 0, hintPos = { 300, 700 } },
	{ iGroup = 0, hintName = "Edu2Water", eventType = 1, startTime = 0, lock = 0, hintPos = { 300, 700 } },
}
