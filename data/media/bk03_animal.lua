-- The animals of the autumn farm, drawn over its back picture. Each entry of AllObjects is
-- { x, y (the middle of the frame), animation, pause in seconds between plays, scale, enabled, alpha }; an
-- animation that loops plays all the time, one that does not plays once after each pause (3 to 5 s for a
-- pause of 3), facing either way, and shows only while it plays. Frames run at 7 a second.
Duck = { Image = "bk03_duck.png", SrcRect = { 0, 0, 160, 32 }, Animation = { FramesCols = 4, FramesRows = 1, Loop = 1 } }
Fish = { Image = "bk03_fish.png", SrcRect = { 0, 0, 384, 48 }, Animation = { FramesCols = 8, FramesRows = 1, Loop = 0 } }
Cow = { Image = "bk03_cow.png", SrcRect = { 0, 0, 640, 56 }, Animation = { FramesCols = 8, FramesRows = 1, Loop = 1 } }
Rabbit = { Image = "bk03_rabbit.png", SrcRect = { 0, 0, 320, 40 }, Animation = { FramesCols = 8, FramesRows = 1, Loop = 0 } }

AllObjects =
{
	{ 690, 570, "Duck" },
	{ 768, 590, "Duck", 3, 0.9 },
	{ 480, 566, "Fish", 4 },
	{ 640, 592, "Fish", 7 },
	{ 880, 372, "Cow" },
	-- The rabbit's burrow is in the picture at (110, 608).
	{ 110, 590, "Rabbit", 6 },
}
