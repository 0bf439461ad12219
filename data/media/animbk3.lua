-- Animated decorations of the autumn backdrop, by the names level files give them. Each is an animated
-- sprite, or with the flag 1 in the level file an animated mesh (Grass).

-- The bush a thief comes out of.
Bush = { Image = "decor/bushes.png", SrcRect = { 0, 144, 384, 216 }, Animation = { FramesCols = 4, Speed = 3, Loop = 1 } }

-- Tall grass swaying: its top edge leans right and back over two seconds.
Grass = { Image = "decor/grass.png", SrcRect = { 0, 64, 64, 96 }, NumsCell = { 2, 2 }, MeshSize = { 128, 64 },
  Animation = { FramesList = {
    { 0, 0, 0, 64, 0, 0, 32, 64, 32 },
    { 1, 5, 0, 69, 0, 0, 32, 64, 32 },
    { 2, 0, 0, 64, 0, 0, 32, 64, 32 },
  } } }

-- Pumpkins by the field, and a leaf drifting down.
Pumpkins = { Image = "decor/pumpkins.png", SrcRect = { 0, 0, 160, 48 }, Animation = { FramesCols = 2, Speed = 0.5, Loop = 1 } }
Leaf = { Image = "decor/leaves.png", SrcRect = { 0, 0, 192, 48 }, Animation = { FramesCols = 4, Speed = 2, Loop = 1 } }
