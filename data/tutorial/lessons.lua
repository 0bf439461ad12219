-- What the tutorials share. The build writes these lines at the head of each tutorial of data/tutorial,
-- so that a tutorial is one list of its tips, in the order the tips come, each with the hint it shows.
--
-- A tip: iGroup, the lesson the level's rules run; hintName, its hint's name; caption, the hint's text
-- (a strings.xml entry); eventType 0, the player clicks the hint away, 1, the rules move on when the player
-- has done what it asks; startTime, the countdown to the tip (-1: the rules arm it); lock, 1 holds the game
-- still while the tip shows; hintPos, the point its arrow points at; pointless, a note that points at
-- nothing and has no arrow.

local Ink = { 0.29, 0.17, 0.07, 1 }

-- A tip's arrow points at its hintPos from the frame's corner nearest it: every tutorial's tips have one.
hintCorners = { Image = "gui/hintcorners.png", SrcRect = { 0, 0, 160, 40 }, Animation = { FramesCols = 4, FramesRows = 1 } }

-- A hint frame with one text, clicked away when its tip asks for a click.
local function Hint(caption, clickable, pointless)
	return { isClickable = clickable and 1 or 0, isCornered = pointless and 0 or nil, data = {
		delay = 1.1,
		windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 260, 78 }, AngleScrSize = { 16, 16 } },
		{ dataType = "text", name = "text", Font = "font04.fnt", Caption = caption, Colour = Ink,
			TextArea = { 10, 8, 250, 70 }, VAlign = "center" },
	} }
end

-- The tutorial's "HintList", its hints and its "Education" tips, from the list of tips.
local function Lessons(tips)
	HintList = {}
	Education = {}
	for _, tip in ipairs(tips) do
		table.insert(HintList, tip.hintName)
		_G[tip.hintName] = Hint(tip.caption, tip.eventType == 0, tip.pointless)
		table.insert(Education, { iGroup = tip.iGroup, hintName = tip.hintName, eventType = tip.eventType,
			startTime = tip.startTime, lock = tip.lock, hintPos = tip.hintPos })
	end
end
