-- Birds over the spring farm: the bird beats its wings over six frames (the backdrop counts them itself, ten
-- and eleven a second for the two birds); each path runs from beyond one side of the screen to beyond the
-- other, high over the hills, and starts again.
Bird =
{
	Image = "bird.png",
	SrcRect = { 0, 0, 192, 24 },
	Animation = { FramesCols = 6, FramesRows = 1, Loop = 1, Speed = 10 },
}
BirdPath1 = { Velocity = 46, Loop = 1, List2 = { { -40, 92 }, { 180, 60 }, { 420, 84 }, { 660, 38 }, { 880, 70 }, { 1064, 52 } } }
BirdPath2 = { Velocity = 38, Loop = 1, List2 = { { 1064, 128 }, { 860, 104 }, { 620, 140 }, { 420, 112 }, { 200, 150 }, { -40, 118 } } }
