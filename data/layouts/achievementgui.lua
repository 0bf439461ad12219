-- The achievements window. Its rows are drawn by the window from (65, 125), 128 pixels each, 414 pixels of
-- them in view, with the bookmarks above them at (30, 74); the scroll bar runs beside the rows.
AchievementGui = Window(192, 64, 640, 640, {
	Plaque("ACHIEV_PLAQUE", 640),
	Title("ACHIEV_TITLE_TEXT", "ACHIEV_TITLE", 640),
	ScrollBar("ACHIEV_SLIDER", 584, 125, 414),
	Text("ACHIEV_PRIZES_TEXT", "ACHIEV_PRIZES", 40, 560, 220, 600),
	Text("ACHIEV_ACHIEVEMENTS_VALUE_TEXT", "", 220, 560, 340, 600),
	Button("ACHIEV_OK_BUTTON", "BUTTON_OK", 380, 554, Green),
})

-- The achievements. The game reports progress by these ids (the events are fixed by the code); Header and
-- Description name texts of strings.xml, Prize is the points a won achievement adds to the prizes won, and
-- MaxProgress the progress that wins it. The early goals fall within the first levels: the carrots of the
-- first farm, a few sales and a few completed levels.
AchievementsData = {
	-- Every upgrade of the map shop bought to its top level.
	{ Id = 0, Header = "ACHIEV_0_HEADER", Description = "ACHIEV_0_DESCRIPTION", Prize = 500, MaxProgress = 1 },
	-- Wheat sold at the counter, by the bundle.
	{ Id = 1, Header = "ACHIEV_1_HEADER", Description = "ACHIEV_1_DESCRIPTION", Prize = 100, MaxProgress = 50 },
	-- Thieves caught.
	{ Id = 2, Header = "ACHIEV_2_HEADER", Description = "ACHIEV_2_DESCRIPTION", Prize = 75, MaxProgress = 5 },
	-- Sunflowers sold.
	{ Id = 3, Header = "ACHIEV_3_HEADER", Description = "ACHIEV_3_DESCRIPTION", Prize = 100, MaxProgress = 50 },
	-- Sales of crops, one a sale.
	{ Id = 4, Header = "ACHIEV_4_HEADER", Description = "ACHIEV_4_DESCRIPTION", Prize = 25, MaxProgress = 10 },
	-- The money held at the end of each level, added up.
	{ Id = 5, Header = "ACHIEV_5_HEADER", Description = "ACHIEV_5_DESCRIPTION", Prize = 150, MaxProgress = 100000 },
	-- Levels completed for the first time (and the finale).
	{ Id = 6, Header = "ACHIEV_6_HEADER", Description = "ACHIEV_6_DESCRIPTION", Prize = 25, MaxProgress = 3 },
	-- Carrots sold.
	{ Id = 7, Header = "ACHIEV_7_HEADER", Description = "ACHIEV_7_DESCRIPTION", Prize = 25, MaxProgress = 15 },
	-- Tomatoes sold.
	{ Id = 8, Header = "ACHIEV_8_HEADER", Description = "ACHIEV_8_DESCRIPTION", Prize = 50, MaxProgress = 40 },
	-- New best times.
	{ Id = 9, Header = "ACHIEV_9_HEADER", Description = "ACHIEV_9_DESCRIPTION", Prize = 50, MaxProgress = 5 },
	-- Potatoes sold.
	{ Id = 10, Header = "ACHIEV_10_HEADER", Description = "ACHIEV_10_DESCRIPTION", Prize = 75, MaxProgress = 40 },
	-- Thieves' bags caught before they land.
	{ Id = 11, Header = "ACHIEV_11_HEADER", Description = "ACHIEV_11_DESCRIPTION", Prize = 75, MaxProgress = 3 },
	-- Gold in every level.
	{ Id = 12, Header = "ACHIEV_12_HEADER", Description = "ACHIEV_12_DESCRIPTION", Prize = 1000, MaxProgress = 1 },
	-- A hundred sales at the counter without a level ending below them.
	{ Id = 13, Header = "ACHIEV_13_HEADER", Description = "ACHIEV_13_DESCRIPTION", Prize = 200, MaxProgress = 1 },
	-- Half an hour on one level's clock.
	{ Id = 14, Header = "ACHIEV_14_HEADER", Description = "ACHIEV_14_DESCRIPTION", Prize = 10, MaxProgress = 1 },
}
