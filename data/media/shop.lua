-- The shop's pictures. The goods icons, one 40 x 40 frame per goods index (27 the money): the shelves and
-- the storehouse draw their cells' goods with them.
ShopObj = { Image = "goods/goods.png", SrcRect = { 0, 0, 280, 160 }, Animation = { FramesCols = 7, FramesRows = 4 } }
