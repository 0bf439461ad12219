-- The signboard of a building for sale: frame 0 blank, then one per kind in the order of the kinds.
BuyBuilding = { Image = "buildings/buybuilding.png", SrcRect = { 0, 0, 1536, 96 }, Animation = { FramesCols = 12, FramesRows = 1 } }
