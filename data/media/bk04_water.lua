-- The winter river, seen through the back picture's opening: one sheet of cold water with drifting ice over
-- the whole playing area (2 x 2 points 1024 x 678 apart), its picture repeated every 128 pixels. The backdrop
-- makes it flow down the picture.
river_1 = { Image = "bk04_water.jpg", NumsCell = { 2, 2 }, MeshSize = { 2048, 1356 } }
