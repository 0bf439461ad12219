-- The main menu's buttons in their box, the greeting with the player's name, and the link above the box
-- that opens the choice of player (UserLink..., on the screen; the box is drawn over it, so it stays clear
-- of the box).
MenuBox = Window(620, 144, 380, 480, {
	Plaque("MAINMENU_PLAQUE", 380),
	Title("MAINMENU_TITLE_TEXT", "MAINMENU_TITLE", 380),
	Text("MAINMENU_HELLO_TEXT", "MAINMENU_HELLO", 30, 76, 350, 106, "center"),
	Text("MAINMENU_HELLO_USER_TEXT", "", 30, 76, 350, 106, "center"),
	Button("MAINMENU_PLAY", "MAINMENU_PLAY", 80, 150, Green),
	Button("MAINMENU_OPTIONS", "MAINMENU_OPTIONS", 80, 212, Blue),
	Button("MAINMENU_ACHIEVEMENTS", "MAINMENU_ACHIEVEMENTS", 80, 274, Blue),
	Button("MAINMENU_ABOUT", "MAINMENU_ABOUT", 80, 336, Blue),
	Button("MAINMENU_EXIT", "MAINMENU_EXIT", 80, 398, Red),
})

UserLinkRect = { 680, 110, 990, 136 }
UserLinkNormalColour = { 0.345, 0.169, 0.008, 1 }
UserLinkHoverColour = { 0.545, 0.369, 0.208, 1 }
UserLinkPressedColour = { 0.388, 0.416, 0.631, 1 }
UserLinkCaption = "MAINMENU_CHANGE_PLAYER"
UserLinkFontName = BodyFont
UserLinkSizeW = 1
UserLinkSizeH = 1
UserLinkSRatio = 1
UserLinkHRatio = 1
