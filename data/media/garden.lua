-- The garden's pictures. garden01 to garden05: the look of each upgrade level, one picture of six parts
-- (fence, sign post, tools with a gardener, then the same without): the frames the game puts on the
-- parts of the level's mesh set "gardenN.mesh". BuyGarden: the board of a garden for sale, drawn at
-- Pos from the garden's cell, the price written on its plaque at (66, 61)-(122, 83).
garden01 = { Image = "garden/garden1.png", SrcRect = { 0, 0, 208, 128 }, Animation = { FramesList = { { 0, 0, 144, 48 }, { 144, 0, 176, 64 }, { 176, 0, 208, 64 }, { 0, 64, 144, 112 }, { 144, 64, 176, 128 }, { 176, 64, 208, 128 } } } }
garden02 = { Image = "garden/garden2.png", SrcRect = { 0, 0, 208, 128 }, Animation = { FramesList = { { 0, 0, 144, 48 }, { 144, 0, 176, 64 }, { 176, 0, 208, 64 }, { 0, 64, 144, 112 }, { 144, 64, 176, 128 }, { 176, 64, 208, 128 } } } }
garden03 = { Image = "garden/garden3.png", SrcRect = { 0, 0, 208, 128 }, Animation = { FramesList = { { 0, 0, 144, 48 }, { 144, 0, 176, 64 }, { 176, 0, 208, 64 }, { 0, 64, 144, 112 }, { 144, 64, 176, 128 }, { 176, 64, 208, 128 } } } }
garden04 = { Image = "garden/garden4.png", SrcRect = { 0, 0, 208, 128 }, Animation = { FramesList = { { 0, 0, 144, 48 }, { 144, 0, 176, 64 }, { 176, 0, 208, 64 }, { 0, 64, 144, 112 }, { 144, 64, 176, 128 }, { 176, 64, 208, 128 } } } }
garden05 = { Image = "garden/garden5.png", SrcRect = { 0, 0, 208, 128 }, Animation = { FramesList = { { 0, 0, 144, 48 }, { 144, 0, 176, 64 }, { 176, 0, 208, 64 }, { 0, 64, 144, 112 }, { 144, 64, 176, 128 }, { 176, 64, 208, 128 } } } }
BuyGarden = { Image = "garden/buygarden.png", SrcRect = { 0, 0, 128, 90 }, Pos = { -64, -84 } }
