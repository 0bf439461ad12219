-- The storehouse's pictures. The file layer finds this file as "Storehouse.lua" and "StoreHouse.lua" alike.
-- Storehouse: the barn with its rack of cells. Roof and Foundation: a frame per upgrade stage 0 to 3.
-- LockDoor: the board over a closed row, a frame per stage 0 to 2. Pillar: the flag's pole. Flag: the
-- flag's swing, a short swing from frame 0, a long one from frame 10.
Storehouse = { Image = "storehouse/house.png", SrcRect = { 0, 0, 140, 150 } }
Roof = { Image = "storehouse/roof.png", SrcRect = { 0, 0, 544, 40 }, Animation = { FramesCols = 4, FramesRows = 1 } }
Foundation = { Image = "storehouse/foundation.png", SrcRect = { 0, 0, 520, 18 }, Animation = { FramesCols = 4, FramesRows = 1 } }
LockDoor = { Image = "storehouse/lockdoor.png", SrcRect = { 0, 0, 336, 34 }, Animation = { FramesCols = 3, FramesRows = 1 } }
Pillar = { Image = "storehouse/pillar.png", SrcRect = { 0, 0, 32, 120 }, Animation = { FramesCols = 1, FramesRows = 1 } }
Flag = { Image = "storehouse/flag.png", SrcRect = { 0, 0, 672, 80 }, Animation = { FramesCols = 12, FramesRows = 2 } }
-- The door of one goods cell, hung from the middle of its top edge: it tips open while goods rise into the
-- cell or sink out of it.
BackDoor = { Image = "sprites/storedoor.png", SrcRect = { 0, 0, 40, 40 } }
