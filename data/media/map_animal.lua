-- The animals of the level map. Each entry of AllObjects is { x, y (the middle of the frame), animation,
-- pause in seconds between plays, scale }. The first three graze by the animals' item and go with it; 6, 7
-- and 8 leave when the mill is built.
Duck = { Image = "bk03_duck.png", SrcRect = { 0, 0, 160, 32 }, Animation = { FramesCols = 4, FramesRows = 1, Loop = 1 } }
Fish = { Image = "bk03_fish.png", SrcRect = { 0, 0, 384, 48 }, Animation = { FramesCols = 8, FramesRows = 1, Loop = 0 } }
Cow = { Image = "bk03_cow.png", SrcRect = { 0, 0, 640, 56 }, Animation = { FramesCols = 8, FramesRows = 1, Loop = 1 } }
Rabbit = { Image = "bk03_rabbit.png", SrcRect = { 0, 0, 320, 40 }, Animation = { FramesCols = 8, FramesRows = 1, Loop = 0 } }

AllObjects =
{
	{ 900, 640, "Cow" },
	{ 960, 660, "Cow", 3, 0.8 },
	{ 860, 690, "Rabbit", 5 },
	{ 200, 420, "Duck" },
	{ 300, 460, "Duck", 3, 0.9 },
	{ 240, 440, "Fish", 5 },
	{ 470, 500, "Rabbit", 4 },
	{ 610, 500, "Cow", 3, 0.8 },
	{ 660, 520, "Rabbit", 7 },
}
