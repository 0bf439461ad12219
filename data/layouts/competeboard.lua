-- The level map's corner boards: the competitors' race (the board's mounts, one frame per stage, each with
-- its rows' places and the race's name; the rivals' badges; the line between rows; a bar's frame and the
-- bar) and the heroine's progress bar, whose goal is the caption of "WRENNA_MAX_MONEY_TEXT".
CompeteBoardMount = { Image = "gui/competeboard.png", SrcRect = { 0, 0, 750, 280 },
	Animation = { FramesList = { { 0, 0, 250, 280 }, { 250, 0, 500, 280 }, { 500, 0, 750, 280 } } } }
EmulousIcons = { Image = "gui/competeboard.png", SrcRect = { 0, 290, 200, 314 },
	Animation = { FramesCols = 5, FramesRows = 1 } }
JointBorder = { Image = "gui/competeboard.png", SrcRect = { 0, 322, 150, 326 } }
ProgressMount = { Image = "gui/competeboard.png", SrcRect = { 0, 330, 170, 354 } }
Progress = { Image = "gui/competeboard.png", SrcRect = { 0, 360, 145, 370 } }

WrennaProgressGui = {
	Pos = { 10, 10 },
	Picture("WRENNA_PANEL", "gui/competeboard.png", 0, 0, { 200, 330, 420, 410 }),
	Text("WRENNA_TITLE", "WRENNA_PROGRESS_TITLE", 12, 4, 150, 28),
	Text("WRENNA_MAX_MONEY_TEXT", "25000", 150, 4, 208, 28),
	Picture("WRENNA_PROGRESS", "gui/competeboard.png", 33, 34, { 200, 420, 353, 434 }),
	Text("WRENNA_CURRENT_MONEY_TEXT", nil, 12, 54, 208, 76, "center"),
}
