-- The customers' signpost, one frame per backdrop kind (spring, summer, autumn, winter): the level draws the
-- frame of its backdrop, mirrored where the board must point the other way.
BuyersArrow = { Image = "sprites/buyersarrow.png", SrcRect = { 0, 0, 256, 72 }, Animation = { FramesCols = 4, FramesRows = 1 } }
