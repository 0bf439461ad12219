-- The level loading screen's pop-up 3 of 6.
PopUp("sprites/coin.png", 48, 430, 0.16)
