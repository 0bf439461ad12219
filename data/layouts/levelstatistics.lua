-- The end of a level: its number, the time played, the bonus with its star, the best time and who set it,
-- one after another. The window draws the cup at its top-left corner less (55, 85) (the cup's picture
-- stands in the right half below the title's plaque, (440, 120)-(568, 280) on the screen), counts the medal's extra points down in
-- ExtraPointsFont under the cup (on the screen) and writes the achievements line into LinkRect (from the
-- corner); LEV_STAT_ACHIEVEMENTS_TEXT stays hidden and only names the line's words.
LevelStatisticsWindow = Window(70, 30, 600, 480, {
	Plaque("LEV_STAT_PLAQUE", 600),
	Title("LEV_STAT_TITLE_TEXT", "LEV_STAT_TITLE", 600),
	Text("LEV_STAT_LEVEL_TEXT", "Level", 40, 80, 170, 112),
	Text("LEV_STAT_LEVEL_NUM_TEXT", "", 170, 80, 290, 112),
	Text("LEV_STAT_LEVEL_TIME_TEXT", "LEV_STAT_TIME", 40, 124, 170, 156),
	Text("LEV_STAT_LEVEL_TIME_VALUE_TEXT", "", 170, 124, 290, 156),
	Text("LEV_STAT_BONUS_TEXT", "LEV_STAT_BONUS", 40, 168, 170, 200),
	Text("LEV_STAT_BONUS_COUNT_TEXT", "", 170, 168, 290, 200),
	Picture("LEV_STAT_STAR_ICON", "gui/star.png", 292, 162),
	Text("LEV_STAT_BEST_TIME_TEXT", "LEV_STAT_BEST_TIME", 40, 300, 170, 332),
	Text("LEV_STAT_BEST_TIME_VALUE_TEXT", "", 170, 300, 290, 332),
	Text("LEV_STAT_NAME_TEXT", "", 290, 300, 560, 332),
	Text("LEV_STAT_ACHIEVEMENTS_TEXT", "LEV_STAT_ACHIEVEMENTS", 40, 344, 560, 384, "center"),
	Button("LEV_STAT_OK_BUTTON", "BUTTON_OK", 190, 398, Green),
})

ExtraPointsFont = { Font = TitleFont, Colour = White, TextArea = { 440, 282, 568, 322 }, HAlign = "center", VAlign = "center" }
LinkRect = { 40, 344, 560, 384 }
LinkFontName = BodyFont
