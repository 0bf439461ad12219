-- The winter river, seen through the back picture's opening on its left: one sheet of cold water with
-- drifting ice from the screen's corner over the part of the picture the river lies in (2 x 2 points
-- 400 x 678 apart), its picture repeated every 128 pixels. It is no larger than the opening needs, since every
-- pixel of it is drawn each frame. The backdrop makes it flow down the picture.
river_1 = { Image = "bk04_water.jpg", NumsCell = { 2, 2 }, MeshSize = { 800, 1356 } }
