-- The shop's pictures. The flying money's coin: eight frames of a turn, which the level's flying amounts
-- step through at 15 frames a second.
MoneyAnimatedSprite = { Image = "sprites/moneycoin.png", SrcRect = { 0, 0, 384, 28 }, Animation = { FramesCols = 8, FramesRows = 1 } }
