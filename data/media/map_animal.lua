-- The animals of the level map. Each entry of AllObjects is { x, y (the middle of the frame), animation,
-- pause in seconds between plays, scale }. The first three graze in the meadow below the pond once the fallen
-- tree there is cleared; 6, 7 and 8 graze on the mills' hill and leave when the sails are set. Ducks and the
-- fish keep to the pond, the others to the land, clear of the paths, the buttons and the menu.
Duck = { Image = "bk03_duck.png", SrcRect = { 0, 0, 160, 32 }, Animation = { FramesCols = 4, FramesRows = 1, Loop = 1 } }
Fish = { Image = "bk03_fish.png", SrcRect = { 0, 0, 384, 48 }, Animation = { FramesCols = 8, FramesRows = 1, Loop = 0 } }
Cow = { Image = "bk03_cow.png", SrcRect = { 0, 0, 640, 56 }, Animation = { FramesCols = 8, FramesRows = 1, Loop = 1 } }
Rabbit = { Image = "bk03_rabbit.png", SrcRect = { 0, 0, 320, 40 }, Animation = { FramesCols = 8, FramesRows = 1, Loop = 0 } }

AllObjects =
{
	{ 250, 684, "Cow" },
	{ 356, 736, "Cow", 3, 0.8 },
	{ 392, 690, "Rabbit", 5 },
	{ 250, 420, "Duck" },
	{ 330, 428, "Duck", 3, 0.9 },
	{ 290, 426, "Fish", 5 },
	{ 412, 404, "Rabbit", 4 },
	{ 452, 402, "Cow", 3, 0.7 },
	{ 424, 378, "Rabbit", 7 },
}
