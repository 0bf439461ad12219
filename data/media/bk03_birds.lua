-- Birds far off over the autumn farm, flying south (the backdrop draws them at half size): the bird beats its
-- wings over six frames, counted by the backdrop at ten and eleven a second; each path crosses the screen
-- high over the hills and starts again.
Bird =
{
	Image = "bird.png",
	SrcRect = { 0, 0, 192, 24 },
	Animation = { FramesCols = 6, FramesRows = 1, Loop = 1, Speed = 10 },
}
BirdPath1 = { Velocity = 30, Loop = 1, List2 = { { 1040, 60 }, { 760, 48 }, { 480, 70 }, { 200, 52 }, { -20, 64 } } }
BirdPath2 = { Velocity = 28, Loop = 1, List2 = { { 1060, 78 }, { 780, 66 }, { 500, 88 }, { 220, 72 }, { -20, 84 } } }
