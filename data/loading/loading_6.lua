-- The level loading screen's pop-up 6 of 6.
PopUp("sprites/carrot.png", 64, 910, 0.4)
