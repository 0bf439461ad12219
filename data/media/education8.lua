-- The tutorial of level 8: its tips' hints (a frame with one text, clicked away when the tip asks for a
-- click) and the tips themselves in "Education". iGroup is the lesson the level's rules run; within it the
-- tips come in the order below. eventType 0: the player clicks the hint away; 1: the rules move on when the
-- player has done what it asks. startTime counts down to the tip (-1: the rules arm it); lock holds the game
-- still while the tip shows.
HintList = { "Edu8Buyer" }

local Ink = { 0.29, 0.17, 0.07, 1 }

local function Tip(caption, clickable)
	return { data = {
		delay = 1.1, isClickable = clickable and 1 or 0,
		windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 260, 78 }, AngleScrSize = { 16, 16 } },
		{ dataType = "text", name = "text", Font = "font04.fnt", Caption = caption, Colour = Ink,
			TextArea = { 10, 8, 250, 70 }, VAlign = "center" },
	} }
end

Edu8Buyer = Tip("EDU8_BUYER", true)

Education = {
	{ iGroup = 0, hintName = "Edu8Buyer", eventType = 0, startTime = -1, lock = 0, hintPos = { 512, 300 } },
}
