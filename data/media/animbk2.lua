-- Animated decorations of the summer backdrop, by the names level files give them. Each is an animated
-- sprite, or with the flag 1 in the level file an animated mesh (Grass).

-- The bush a thief comes out of.
Bush = { Image = "decor/bushes.png", SrcRect = { 0, 72, 384, 144 }, Animation = { FramesCols = 4, Speed = 3, Loop = 1 } }

-- Tall grass swaying: its top edge leans right and back over two seconds.
Grass = { Image = "decor/grass.png", SrcRect = { 0, 32, 64, 64 }, NumsCell = { 2, 2 }, MeshSize = { 128, 64 },
  Animation = { FramesList = {
    { 0, 0, 0, 64, 0, 0, 32, 64, 32 },
    { 1, 5, 0, 69, 0, 0, 32, 64, 32 },
    { 2, 0, 0, 64, 0, 0, 32, 64, 32 },
  } } }

-- Flowers in full bloom, and a butterfly.
Flowers = { Image = "decor/flowers.png", SrcRect = { 0, 0, 192, 40 }, Animation = { FramesCols = 4, Speed = 2, Loop = 1 } }
Butterfly = { Image = "decor/butterfly.png", SrcRect = { 0, 0, 128, 24 }, Animation = { FramesCols = 4, Speed = 12, Loop = 1 } }
