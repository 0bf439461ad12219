-- The water of the spring farm's stream and pond, seen through the back picture's openings: one sheet over
-- the whole playing area (the size is divided by the point counts: 2 x 2 points 1024 x 678 apart), its picture
-- repeated every 128 pixels. The backdrop makes it flow down the picture.
Wat1 = { Image = "water.jpg", NumsCell = { 2, 2 }, MeshSize = { 2048, 1356 } }
