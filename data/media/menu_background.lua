-- The main menu's scenery: the sky, the garden in front of it, and the covers over the screen's edges
-- that the butterflies fly behind (the tree trunk, a post, two clumps of grass).
Sky = { Image = "menu/sky.jpg", Pos = { 0, 0 } }
Background = { Image = "menu/background.jpg", Pos = { 0, 260 } }
LeftHide = { Image = "menu/covers.png", SrcRect = { 0, 0, 120, 400 }, Pos = { -20, 0 } }
RightHide = { Image = "menu/covers.png", SrcRect = { 120, 0, 180, 400 }, Pos = { 990, 440 } }
BottomLeftHide = { Image = "menu/covers.png", SrcRect = { 180, 300, 420, 400 }, Pos = { 0, 668 } }
BottomRightHide = { Image = "menu/covers.png", SrcRect = { 420, 300, 660, 400 }, Pos = { 784, 668 } }
