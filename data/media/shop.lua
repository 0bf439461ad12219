-- The shop's pictures. The flying money's coin: eight frames of a turn, which the level's flying amounts
-- step through at 15 frames a second.
MoneyAnimatedSprite = { Image = "sprites/moneycoin.png", SrcRect = { 0, 0, 384, 28 }, Animation = { FramesCols = 8, FramesRows = 1 } }
-- The shop's pictures. The goods icons, one 40 x 40 frame per goods index (27 the money): the shelves and
-- the storehouse draw their cells' goods with them.
ShopObj = { Image = "goods/goods.png", SrcRect = { 0, 0, 280, 160 }, Animation = { FramesCols = 7, FramesRows = 4 } }
