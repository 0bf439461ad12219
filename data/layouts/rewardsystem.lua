-- The pop-up that announces an achievement; its picture drops in above the window.
RewardGui = Window(282, 500, 460, 230, {
	Plaque("REWARD_PLAQUE", 460),
	Title("REWARD_TITLE_TEXT", "REWARD_TITLE", 460),
	Text("REWARD_DESCRIPTION_TEXT", "", 30, 72, 430, 150, "center"),
	Button("REWARD_OK_BUTTON", "BUTTON_OK", 120, 156, Green),
})

-- The achievements' medals: frame n drops in for achievement n.
Rewards = { Image = "gui/rewards.png", SrcRect = { 0, 0, 480, 288 }, Animation = { FramesCols = 5, FramesRows = 3 } }
