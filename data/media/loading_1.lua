-- Played once the level is loaded: apple 1 of 6 pops up out of the ground along the fence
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
			{ 0, 110, 600, 110, 600, 110, 600, 110, 600 },
			{ 0.25, 78, 512, 142, 512, 78, 576, 142, 576 },
			{ 0.4, 78, 536, 142, 536, 78, 600, 142, 600 },
		},
	},
}
