-- The water of the autumn farm. The backdrop moves the points after loading: the river's sixteen (two across
-- at each of eight rows) along the river bed, the pond's four to (0, 520)-(1023, 710). The sizes (divided by
-- the point counts) set how the picture spreads: across the river once, every 48 pixels down it; the pond's
-- 1024 x 190 at the picture's own scale. Both flow down the picture, the pond at half the river's speed.
river_1 = { Image = "water.jpg", NumsCell = { 2, 8 }, MeshSize = { 256, 384 } }
pond = { Image = "water.jpg", NumsCell = { 2, 2 }, MeshSize = { 2048, 380 } }
