-- The shop's pictures. The flying money's coin: eight frames of a turn, which the level's flying amounts
-- step through at 15 frames a second.
MoneyAnimatedSprite = { Image = "sprites/moneycoin.png", SrcRect = { 0, 0, 384, 28 }, Animation = { FramesCols = 8, FramesRows = 1 } }
-- The shop's pictures. The goods icons, one 40 x 40 frame per goods index (27 the money): the shelves and
-- the storehouse draw their cells' goods with them.
ShopObj = { Image = "goods/goods.png", SrcRect = { 0, 0, 280, 160 }, Animation = { FramesCols = 7, FramesRows = 4 } }
-- The counter itself: the front and the wall behind the heroine a frame per upgrade 0 to 4 (the wall shows
-- from upgrade 1), a shelf box a frame per upgrade, the board over a closed row of a box, and the footing
-- that stands where there is no right box.
Shop = { Image = "shop/front.png", SrcRect = { 0, 0, 700, 190 }, Animation = { FramesCols = 5, FramesRows = 1 } }
Back = { Image = "shop/back.png", SrcRect = { 0, 0, 700, 150 }, Animation = { FramesCols = 5, FramesRows = 1 } }
MainBox = { Image = "shop/box.png", SrcRect = { 0, 0, 450, 130 }, Animation = { FramesCols = 5, FramesRows = 1 } }
LockDoor = { Image = "shop/lockdoor.png", SrcRect = { 0, 0, 70, 30 }, Animation = { FramesCols = 1, FramesRows = 1 } }
FoundationStoreShop = { Image = "shop/foundation.png", SrcRect = { 0, 0, 110, 40 }, Animation = { FramesCols = 1, FramesRows = 1 } }
-- Where the front stands at upgrade 0 to 4 and the wall at 1 to 4, from the shop's cell; the boxes'
-- places left and right of the counter.
ShopOffset1 = { -13, -180 }
ShopOffset2 = { -13, -180 }
ShopOffset3 = { -13, -180 }
ShopOffset4 = { -13, -180 }
ShopOffset5 = { -13, -180 }
BackOffset2 = { -13, -150 }
BackOffset3 = { -13, -150 }
BackOffset4 = { -13, -150 }
BackOffset5 = { -13, -150 }
MainBoxOffsetL = { -100, -120 }
MainBoxOffsetR = { 128, -120 }
