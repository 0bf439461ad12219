-- The butterflies of the main menu: four of the same kind at different sizes, each with its own flowers
-- to land on (x, y, and the size factor there: near points are larger). Frames: the wings beat through
-- frames 1 to 3 in flight and rest on 1 and 3 when perched.
Butterfly1 = { Image = "decor/butterfly.png", SrcRect = { 0, 0, 128, 24 }, Animation = { FramesCols = 4 },
	V = 34, A = 18, W = 2, LandingHeight = 24,
	FrameFly2 = { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 2, 0 } }, FrameLanding2 = { { 1, 0 }, { 2, 0 } },
	FrameSit2 = { { 1, 0 }, { 3, 0 } }, FrameOff2 = { { 2, 0 } } }
Path1 = { List2 = { { 120, 560, 0.8 }, { 380, 520, 0.7 }, { 560, 600, 1.0 }, { 330, 240, 0.6 } } }
Butterfly2 = { Image = "decor/butterfly.png", SrcRect = { 0, 0, 128, 24 }, Animation = { FramesCols = 4 },
	V = 38, A = 18, W = 2, LandingHeight = 24,
	FrameFly2 = { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 2, 0 } }, FrameLanding2 = { { 1, 0 }, { 2, 0 } },
	FrameSit2 = { { 1, 0 }, { 3, 0 } }, FrameOff2 = { { 2, 0 } } }
Path2 = { List2 = { { 90, 620, 1.0 }, { 300, 470, 0.9 }, { 600, 560, 1.1 }, { 720, 660, 1.2 } } }
Butterfly3 = { Image = "decor/butterfly.png", SrcRect = { 0, 0, 128, 24 }, Animation = { FramesCols = 4 },
	V = 42, A = 18, W = 2, LandingHeight = 24,
	FrameFly2 = { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 2, 0 } }, FrameLanding2 = { { 1, 0 }, { 2, 0 } },
	FrameSit2 = { { 1, 0 }, { 3, 0 } }, FrameOff2 = { { 2, 0 } } }
Path3 = { List2 = { { 160, 700, 1.2 }, { 420, 640, 1.1 }, { 580, 520, 0.9 }, { 260, 420, 0.8 } } }
Butterfly4 = { Image = "decor/butterfly.png", SrcRect = { 0, 0, 128, 24 }, Animation = { FramesCols = 4 },
	V = 46, A = 18, W = 2, LandingHeight = 24,
	FrameFly2 = { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 2, 0 } }, FrameLanding2 = { { 1, 0 }, { 2, 0 } },
	FrameSit2 = { { 1, 0 }, { 3, 0 } }, FrameOff2 = { { 2, 0 } } }
Path4 = { List2 = { { 60, 500, 0.8 }, { 240, 610, 1.0 }, { 520, 690, 1.1 }, { 680, 580, 0.9 } } }
