-- Played once the level is loaded: apple 5 of 6 pops up out of the ground along the fence
-- and settles (the sets are drawn 45 pixels lower than these points). It plays once, in under half a second.
MeshList = { "Pop" }
ImageList = { "sprites/apple.png" }

Pop =
{
	Image = "sprites/apple.png",
	SrcRect = { 0, 0, 64, 64 },
	NumsCell = { 2, 2 },
	MeshSize = { 128, 128 },
	Animation =
	{
		-- time, then the top-left, top-right, bottom-left and bottom-right points
		FramesList =
		{
			{ 0, 750, 600, 750, 600, 750, 600, 750, 600 },
			{ 0.32, 750, 600, 750, 600, 750, 600, 750, 600 },
			{ 0.57, 718, 512, 782, 512, 718, 576, 782, 576 },
			{ 0.72, 718, 536, 782, 536, 718, 600, 782, 600 },
		},
	},
}
