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
