-- The animals of the level map. Each entry of AllObjects is { x, y (the middle of the frame), animation,
-- pause in seconds between plays, scale }. The first three graze in the meadow below the pond once the fallen
-- tree there is cleared; 6, 7 and 8 graze where the mill will stand and leave when it is built. Ducks and the
-- fish keep to the pond, the others to the land, clear of the paths, the buttons and the menu.
Duck = { Image = "bk03_duck.png", SrcRect = { 0, 0, 160, 32 }, Animation = { FramesCols = 4, FramesRows = 1, Loop = 1 } }
Fish = { Image = "bk03_fish.png", SrcRect = { 0, 0, 384, 48 }, Animation = { FramesCols = 8, FramesRows = 1, Loop = 0 } }
Cow = { Image = "bk03_cow.png", SrcRect = { 0, 0, 640, 56 }, Animation = { FramesCols = 8, FramesRows = 1, Loop = 1 } }
Rabbit = { Image = "bk03_rabbit.png", SrcRect = { 0, 0, 320, 40 }, Animation = { FramesCols = 8, FramesRows = 1, Loop = 0 } }

AllObjects =
{
	{ 180, 690, "Cow" },
	{ 262, 722, "Cow", 3, 0.8 },
	{ 336, 684, "Rabbit", 5 },
	{ 200, 420, "Duck" },
	{ 300, 460, "Duck", 3, 0.9 },
	{ 240, 440, "Fish", 5 },
	{ 440, 402, "Rabbit", 4 },
	{ 492, 405, "Cow", 3, 0.7 },
	{ 420, 378, "Rabbit", 7 },
}
