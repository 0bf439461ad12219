-- The seeds on a sown bed, drawn about their middle and faded out as the bed's water soaks in.
Seeds = { Image = "crops/seeds.png", SrcRect = { 0, 0, 32, 16 }, Animation = { FramesCols = 1, FramesRows = 1 } }
