-- The level loading screen's pop-up 5 of 6.
PopUp("sprites/apple.png", 64, 750, 0.32)
