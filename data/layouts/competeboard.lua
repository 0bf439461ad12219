-- The level map's corner boards: the competitors' race (the board's mounts, one frame per stage; the rivals'
-- badges; the line between rows; a bar's frame and the bar) and the heroine's progress bar, whose goal is the
-- caption of "WRENNA_MAX_MONEY_TEXT".
CompeteBoardMount = { Image = "gui/competeboard.png", SrcRect = { 0, 0, 750, 270 },
	Animation = { FramesList = { { 0, 0, 250, 270 }, { 250, 0, 500, 270 }, { 500, 0, 750, 270 } } } }
EmulousIcons = { Image = "gui/competeboard.png", SrcRect = { 0, 280, 200, 304 },
	Animation = { FramesCols = 5, FramesRows = 1 } }
JointBorder = { Image = "gui/competeboard.png", SrcRect = { 0, 312, 150, 316 } }
ProgressMount = { Image = "gui/competeboard.png", SrcRect = { 0, 320, 170, 344 } }
Progress = { Image = "gui/competeboard.png", SrcRect = { 0, 350, 145, 360 } }

WrennaProgressGui = {
	Pos = { 10, 10 },
	Picture("WRENNA_PANEL", "gui/competeboard.png", 0, 0, { 200, 320, 420, 400 }),
	Text("WRENNA_TITLE", "WRENNA_PROGRESS_TITLE", 12, 4, 150, 28),
	Text("WRENNA_MAX_MONEY_TEXT", "25000", 150, 4, 208, 28),
	Picture("WRENNA_PROGRESS", "gui/competeboard.png", 33, 34, { 200, 410, 353, 424 }),
	Text("WRENNA_CURRENT_MONEY_TEXT", nil, 12, 54, 208, 76, "center"),
}
