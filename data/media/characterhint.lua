-- The customers' hints, one per kind in kind order (139 to 152): the portrait panel and the level task
-- window show them by their place in this list, so its order is the kinds' order. Each shows the
-- customer's portrait from gui/portraits.png beside a title and a line about them: a title of one line and a
-- text of three at most (the body font's lines are 17 px).
HintList = {
	"PeasantHint", "GirlHint", "PrinceHint", "SleeperHint", "GeneralHint", "SmellyHint", "ProfessorHint", "MusicianHint", "GentlemanHint", "PrincessHint", "SmellyHint2", "LadHint", "CountessHint", "GrandmaHint",
}

hintCorners = { Image = "gui/hintcorners.png", SrcRect = { 0, 0, 160, 40 }, Animation = { FramesCols = 4, FramesRows = 1 } }

local Ink = { 0.29, 0.17, 0.07, 1 }
local Title = { 0.55, 0.22, 0.02, 1 }

-- The hint of the customer kind whose portrait is frame `frame`.
local function Customer(frame, title, caption)
	return { data = {
		windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 260, 84 }, AngleScrSize = { 16, 16 } },
		{ dataType = "image", name = "portrait", Image = "gui/portraits.png", Pos = { 10, 22 },
			SrcRect = { frame * 40, 0, frame * 40 + 40, 40 } },
		{ dataType = "text", name = "title", Font = "font01.fnt", Caption = title, Colour = Title,
			TextArea = { 58, 4, 252, 24 }, VAlign = "center" },
		{ dataType = "text", name = "text", Font = "font04.fnt", Caption = caption, Colour = Ink,
			TextArea = { 58, 24, 252, 80 }, VAlign = "center" },
	} }
end

PeasantHint = Customer(0, "HINT_CUSTOMER_139_TITLE", "HINT_CUSTOMER_139")
GirlHint = Customer(1, "HINT_CUSTOMER_140_TITLE", "HINT_CUSTOMER_140")
PrinceHint = Customer(2, "HINT_CUSTOMER_141_TITLE", "HINT_CUSTOMER_141")
SleeperHint = Customer(3, "HINT_CUSTOMER_142_TITLE", "HINT_CUSTOMER_142")
GeneralHint = Customer(4, "HINT_CUSTOMER_143_TITLE", "HINT_CUSTOMER_143")
SmellyHint = Customer(5, "HINT_CUSTOMER_144_TITLE", "HINT_CUSTOMER_144")
ProfessorHint = Customer(6, "HINT_CUSTOMER_145_TITLE", "HINT_CUSTOMER_145")
MusicianHint = Customer(7, "HINT_CUSTOMER_146_TITLE", "HINT_CUSTOMER_146")
GentlemanHint = Customer(8, "HINT_CUSTOMER_147_TITLE", "HINT_CUSTOMER_147")
PrincessHint = Customer(9, "HINT_CUSTOMER_148_TITLE", "HINT_CUSTOMER_148")
SmellyHint2 = Customer(10, "HINT_CUSTOMER_149_TITLE", "HINT_CUSTOMER_149")
LadHint = Customer(11, "HINT_CUSTOMER_150_TITLE", "HINT_CUSTOMER_150")
CountessHint = Customer(12, "HINT_CUSTOMER_151_TITLE", "HINT_CUSTOMER_151")
GrandmaHint = Customer(13, "HINT_CUSTOMER_152_TITLE", "HINT_CUSTOMER_152")

-- The finger over a customer who pauses on his way, bobbing (frames of images/chars/finger.png.txt).
characterFinger = { Image = "chars/finger.png", SrcRect = { 0, 0, 128, 48 }, Animation = { FramesCols = 4, FramesRows = 1, NumFrames = 4 } }
