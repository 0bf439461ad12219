-- The level loading screen's pop-up 2 of 6.
PopUp("sprites/carrot.png", 64, 270, 0.08)
