-- The level loading screen's pop-up 1 of 6.
PopUp("sprites/apple.png", 64, 110, 0)
