-- The storehouse's pictures. The door of one goods cell, hung from the middle of its top edge: it tips open
-- while goods rise into the cell or sink out of it.
BackDoor = { Image = "sprites/storedoor.png", SrcRect = { 0, 0, 40, 40 } }
