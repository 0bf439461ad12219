-- The tutorial of level 3: its tips' hints (a frame with one text, clicked away when the tip asks for a
-- click) and the tips themselves in "Education". iGroup is the lesson the level's rules run; within it the
-- tips come in the order below. eventType 0: the player clicks the hint away; 1: the rules move on when the
-- player has done what it asks. startTime counts down to the tip (-1: the rules arm it); lock holds the game
-- still while the tip shows.
HintList = { "Edu3Rope", "Edu3BuyRope", "Edu3Thief" }

local Ink = { 0.29, 0.17, 0.07, 1 }

local function Tip(caption, clickable)
	return { data = {
		delay = 1.1, isClickable = clickable and 1 or 0,
		windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 260, 78 }, AngleScrSize = { 16, 16 } },
		{ dataType = "text", name = "text", Font = "font04.fnt", Caption = caption, Colour = Ink,
			TextArea = { 10, 8, 250, 70 }, VAlign = "center" },
	} }
end

Edu3Rope = Tip("EDU3_ROPE", false)
Edu3BuyRope = Tip("EDU3_BUY_ROPE", false)
Edu3Thief = Tip("EDU3_THIEF", true)

Education = {
	{ iGroup = 0, hintName = "Edu3Rope", eventType = 1, startTime = 0.5, lock = 0, hintPos = { 64, 328 } },
	{ iGroup = 0, hintName = "Edu3BuyRope", eventType = 1, startTime = 0, lock = 0, hintPos = { 300, 700 } },
	{ iGroup = 1, hintName = "Edu3Thief", eventType = 0, startTime = -1, lock = 1, hintPos = { 512, 300 } },
}
