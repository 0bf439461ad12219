-- The achievements window. Its rows are drawn by the window from (65, 125), 128 pixels each, 414 pixels of
-- them in view, with the bookmarks above them at (30, 74); the scroll bar runs beside the rows. The window
-- rests at (192, 64), so the screen places below are those plus the window's place.
AchievementGui = Window(192, 64, 640, 640, {
	Plaque("ACHIEV_PLAQUE", 640),
	Title("ACHIEV_TITLE_TEXT", "ACHIEV_TITLE", 640),
	ScrollBar("ACHIEV_SLIDER", 584, 125, 414),
	Text("ACHIEV_PRIZES_TEXT", "ACHIEV_PRIZES", 40, 560, 220, 600),
	Text("ACHIEV_ACHIEVEMENTS_VALUE_TEXT", "", 220, 560, 340, 600),
	Button("ACHIEV_OK_BUTTON", "BUTTON_OK", 380, 554, Green),
})

-- The rows' parts (gui/achievrows.png) and fonts; the fonts' text areas are from a row's top-left corner.
EnabledItemMount = { Image = "gui/achievrows.png", SrcRect = { 0, 0, 500, 120 } }
DisabledItemMount = { Image = "gui/achievrows.png", SrcRect = { 0, 120, 500, 240 } }
DisabledItemQuad = { Image = "gui/achievrows.png", SrcRect = { 0, 240, 480, 350 } }
BackProgressSprite = { Image = "gui/achievrows.png", SrcRect = { 0, 352, 176, 370 } }
ProgressSprite = { Image = "gui/achievrows.png", SrcRect = { 0, 372, 170, 390 } }
ItemHeaderFont = { Font = "font01.fnt", Colour = Ink, TextArea = { 130, 8, 400, 34 }, VAlign = "center" }
ItemDescriptionFont = { Font = "font04.fnt", Colour = Ink, TextArea = { 130, 36, 490, 90 }, VAlign = "center" }
ItemProgressFont = { Font = "font04.fnt", Colour = Ink, TextArea = { 130, 94, 290, 118 }, VAlign = "center" }
ItemPrizeFont = { Font = "font01.fnt", Colour = Ink, TextArea = { 400, 8, 490, 34 }, HAlign = "right", VAlign = "center" }

-- The three bookmarks above the rows: all, won, not won. Each mark is drawn at the same place and lights
-- its own tab; a bookmark is chosen by pressing inside its area (screen places).
FullPreviewMark = { Image = "gui/achievtabs.png", SrcRect = { 0, 0, 450, 40 } }
EnabledPreviewMark = { Image = "gui/achievtabs.png", SrcRect = { 0, 40, 450, 80 } }
DisabledPreviewMark = { Image = "gui/achievtabs.png", SrcRect = { 0, 80, 450, 120 } }
FullPreviewFont = { Font = "font01.fnt", Caption = "ACHIEV_ALL", Colour = Ink, TextArea = { 30, 74, 180, 114 }, HAlign = "center", VAlign = "center" }
EnabledPreviewFont = { Font = "font01.fnt", Caption = "ACHIEV_WON", Colour = Ink, TextArea = { 180, 74, 330, 114 }, HAlign = "center", VAlign = "center" }
DisabledPreviewFont = { Font = "font01.fnt", Caption = "ACHIEV_NOT_WON", Colour = Ink, TextArea = { 330, 74, 480, 114 }, HAlign = "center", VAlign = "center" }
FullPreviewArea = { 222, 138, 372, 178 }
EnabledPreviewArea = { 372, 138, 522, 178 }
DisabledPreviewArea = { 522, 138, 672, 178 }
ViewClipArea = { 257, 189, 767, 603 }

-- The achievements. The game reports progress by these ids (the events are fixed by the code); Header and
-- Description name texts of strings.xml, Prize is the points a won achievement adds to the prizes won, and
-- MaxProgress the progress that wins it. The early goals fall within the first levels: the carrots of the
-- first farm, a few sales and a few completed levels.
-- A medal of a picture sheet (96 x 96, five a row) by achievement id.
local function Medal(id, image)
	local left, top = (id % 5) * 96, math.floor(id / 5) * 96
	return { Image = image, SrcRect = { left, top, left + 96, top + 96 } }
end

AchievementsData = {
	-- Every upgrade of the map shop bought to its top level.
	{ Id = 0, Header = "ACHIEV_0_HEADER", Description = "ACHIEV_0_DESCRIPTION", Prize = 500, MaxProgress = 1,
		Image = { Enabled = Medal(0, "gui/rewards.png"), Disabled = Medal(0, "gui/rewardsgrey.png") }, useProgress = 0 },
	-- Wheat sold at the counter, by the bundle.
	{ Id = 1, Header = "ACHIEV_1_HEADER", Description = "ACHIEV_1_DESCRIPTION", Prize = 100, MaxProgress = 50,
		Image = { Enabled = Medal(1, "gui/rewards.png"), Disabled = Medal(1, "gui/rewardsgrey.png") } },
	-- Thieves caught.
	{ Id = 2, Header = "ACHIEV_2_HEADER", Description = "ACHIEV_2_DESCRIPTION", Prize = 75, MaxProgress = 5,
		Image = { Enabled = Medal(2, "gui/rewards.png"), Disabled = Medal(2, "gui/rewardsgrey.png") } },
	-- Sunflowers sold.
	{ Id = 3, Header = "ACHIEV_3_HEADER", Description = "ACHIEV_3_DESCRIPTION", Prize = 100, MaxProgress = 50,
		Image = { Enabled = Medal(3, "gui/rewards.png"), Disabled = Medal(3, "gui/rewardsgrey.png") } },
	-- Sales of crops, one a sale.
	{ Id = 4, Header = "ACHIEV_4_HEADER", Description = "ACHIEV_4_DESCRIPTION", Prize = 25, MaxProgress = 10,
		Image = { Enabled = Medal(4, "gui/rewards.png"), Disabled = Medal(4, "gui/rewardsgrey.png") } },
	-- The money held at the end of each level, added up.
	{ Id = 5, Header = "ACHIEV_5_HEADER", Description = "ACHIEV_5_DESCRIPTION", Prize = 150, MaxProgress = 100000,
		Image = { Enabled = Medal(5, "gui/rewards.png"), Disabled = Medal(5, "gui/rewardsgrey.png") } },
	-- Levels completed for the first time (and the finale).
	{ Id = 6, Header = "ACHIEV_6_HEADER", Description = "ACHIEV_6_DESCRIPTION", Prize = 25, MaxProgress = 3,
		Image = { Enabled = Medal(6, "gui/rewards.png"), Disabled = Medal(6, "gui/rewardsgrey.png") } },
	-- Carrots sold.
	{ Id = 7, Header = "ACHIEV_7_HEADER", Description = "ACHIEV_7_DESCRIPTION", Prize = 25, MaxProgress = 15,
		Image = { Enabled = Medal(7, "gui/rewards.png"), Disabled = Medal(7, "gui/rewardsgrey.png") } },
	-- Tomatoes sold.
	{ Id = 8, Header = "ACHIEV_8_HEADER", Description = "ACHIEV_8_DESCRIPTION", Prize = 50, MaxProgress = 40,
		Image = { Enabled = Medal(8, "gui/rewards.png"), Disabled = Medal(8, "gui/rewardsgrey.png") } },
	-- New best times.
	{ Id = 9, Header = "ACHIEV_9_HEADER", Description = "ACHIEV_9_DESCRIPTION", Prize = 50, MaxProgress = 5,
		Image = { Enabled = Medal(9, "gui/rewards.png"), Disabled = Medal(9, "gui/rewardsgrey.png") } },
	-- Potatoes sold.
	{ Id = 10, Header = "ACHIEV_10_HEADER", Description = "ACHIEV_10_DESCRIPTION", Prize = 75, MaxProgress = 40,
		Image = { Enabled = Medal(10, "gui/rewards.png"), Disabled = Medal(10, "gui/rewardsgrey.png") } },
	-- Thieves' bags caught before they land.
	{ Id = 11, Header = "ACHIEV_11_HEADER", Description = "ACHIEV_11_DESCRIPTION", Prize = 75, MaxProgress = 3,
		Image = { Enabled = Medal(11, "gui/rewards.png"), Disabled = Medal(11, "gui/rewardsgrey.png") } },
	-- Gold in every level.
	{ Id = 12, Header = "ACHIEV_12_HEADER", Description = "ACHIEV_12_DESCRIPTION", Prize = 1000, MaxProgress = 1,
		Image = { Enabled = Medal(12, "gui/rewards.png"), Disabled = Medal(12, "gui/rewardsgrey.png") }, useProgress = 0 },
	-- A hundred sales at the counter without a level ending below them.
	{ Id = 13, Header = "ACHIEV_13_HEADER", Description = "ACHIEV_13_DESCRIPTION", Prize = 200, MaxProgress = 1,
		Image = { Enabled = Medal(13, "gui/rewards.png"), Disabled = Medal(13, "gui/rewardsgrey.png") }, useProgress = 0 },
	-- Half an hour on one level's clock.
	{ Id = 14, Header = "ACHIEV_14_HEADER", Description = "ACHIEV_14_DESCRIPTION", Prize = 10, MaxProgress = 1,
		Image = { Enabled = Medal(14, "gui/rewards.png"), Disabled = Medal(14, "gui/rewardsgrey.png") }, useProgress = 0 },
}
