-- The mill's sails on their tower; the menu turns them about this point and the mouse can spin them.
Mill = { Image = "menu/mill.png", Pos = { 480, 250 } }
