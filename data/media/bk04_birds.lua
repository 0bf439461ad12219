-- Crows over the winter farm: the bird beats its wings over six frames, counted by the backdrop at ten and
-- eleven a second; each path dips toward the fields and climbs again, and starts again beyond the screen.
Bird =
{
	Image = "bird.png",
	SrcRect = { 0, 0, 192, 24 },
	Animation = { FramesCols = 6, FramesRows = 1, Loop = 1, Speed = 10 },
}
BirdPath1 = { Velocity = 52, Loop = 1, List2 = { { -40, 70 }, { 240, 120 }, { 460, 180 }, { 640, 110 }, { 860, 60 }, { 1064, 90 } } }
BirdPath2 = { Velocity = 44, Loop = 1, List2 = { { 1064, 40 }, { 820, 96 }, { 600, 60 }, { 360, 140 }, { 160, 90 }, { -40, 50 } } }
