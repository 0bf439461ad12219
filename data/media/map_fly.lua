-- The butterflies of the level map: three kinds (the first flies twice), each pair of paths over its own
-- meadow, away from the river and the pond: x, y, and the size factor there (near points, lower on the
-- screen, are larger). Frames: the wings beat through frames 1 to 3 in flight and rest on 1 and 3 when
-- perched. The map draws them small, a quarter of the picture and up.
Butterfly1 = { Image = "decor/butterfly.png", SrcRect = { 0, 0, 128, 24 }, Animation = { FramesCols = 4 },
	V = 30, A = 12, W = 2, LandingHeight = 16,
	FrameFly2 = { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 2, 0 } }, FrameLanding2 = { { 1, 0 }, { 2, 0 } },
	FrameSit2 = { { 1, 0 }, { 3, 0 } }, FrameOff2 = { { 2, 0 } } }
Butterfly2 = { Image = "decor/butterfly.png", SrcRect = { 0, 0, 128, 24 }, Animation = { FramesCols = 4 },
	V = 34, A = 14, W = 2, LandingHeight = 18,
	FrameFly2 = { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 2, 0 } }, FrameLanding2 = { { 1, 0 }, { 2, 0 } },
	FrameSit2 = { { 1, 0 }, { 3, 0 } }, FrameOff2 = { { 2, 0 } } }
Butterfly3 = { Image = "decor/butterfly.png", SrcRect = { 0, 0, 128, 24 }, Animation = { FramesCols = 4 },
	V = 38, A = 16, W = 2, LandingHeight = 20,
	FrameFly2 = { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 2, 0 } }, FrameLanding2 = { { 1, 0 }, { 2, 0 } },
	FrameSit2 = { { 1, 0 }, { 3, 0 } }, FrameOff2 = { { 2, 0 } } }
Path1 = { List2 = { { 380, 300, 0.9 }, { 440, 340, 1.0 }, { 330, 360, 1.0 }, { 420, 280, 0.9 } } }
Path2 = { List2 = { { 700, 330, 1.0 }, { 780, 300, 0.9 }, { 740, 400, 1.1 }, { 820, 380, 1.0 } } }
Path3 = { List2 = { { 120, 560, 1.2 }, { 60, 640, 1.3 }, { 200, 620, 1.3 }, { 150, 500, 1.1 } } }
Path4 = { List2 = { { 760, 600, 1.3 }, { 700, 680, 1.4 }, { 640, 600, 1.3 }, { 820, 560, 1.2 } } }
