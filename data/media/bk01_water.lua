-- The water of the spring farm's stream and pond, seen through the back picture's openings on its left: one
-- sheet from the screen's corner over the part of the picture they lie in (the size is divided by the point
-- counts: 2 x 2 points 400 x 630 apart), its picture repeated every 128 pixels. It is no larger than the
-- openings need, since every pixel of it is drawn each frame. The backdrop makes it flow down the picture.
Wat1 = { Image = "water.jpg", NumsCell = { 2, 2 }, MeshSize = { 800, 1260 } }
