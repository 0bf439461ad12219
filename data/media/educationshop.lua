-- The upgrade shop's tutorial: when the player opens the shop at the third level without a rope, a tip
-- points at the rope's slot. The shop stands dimmed and still under it until it is clicked away.
HintList = { "_shopEdu_1" }
local Ink = { 0.29, 0.17, 0.07, 1 }
-- The tip's arrow, from the frame's corner nearest the slot. The tip stands up and right of the rope's card,
-- over the empty row above it, so that the money box and the cards' captions stay in sight.
hintCorners = { Image = "gui/hintcorners.png", SrcRect = { 0, 0, 160, 40 }, Animation = { FramesCols = 4, FramesRows = 1 } }
_shopEdu_1 = { isClickable = 1, cornerType = 1, data = { windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 230, 60 }, AngleScrSize = { 16, 16 } },
	{ dataType = "text", name = "text", Font = "font04.fnt", Caption = "SHOP_EDU_ROPE", Colour = Ink, TextArea = { 10, 6, 220, 54 }, VAlign = "center" },
} }
Education = {
	{ iGroup = 0, eventType = 0, hintPos = { 700, 500 }, hintName = "_shopEdu_1", startTime = 0.5, lock = 0 },
}
