-- The level loading screen's pop-up 4 of 6.
PopUp("effects/star.png", 32, 590, 0.24)
