-- Played once the level is loaded: star 4 of 6 pops up out of the ground along the fence
-- and settles (the sets are drawn 45 pixels lower than these points). It plays once, in under half a second.
MeshList = { "Pop" }
ImageList = { "effects/star.png" }

Pop =
{
	Image = "effects/star.png",
	SrcRect = { 0, 0, 32, 32 },
	NumsCell = { 2, 2 },
	MeshSize = { 64, 64 },
	Animation =
	{
		-- time, then the top-left, top-right, bottom-left and bottom-right points
		FramesList =
		{
			{ 0, 590, 600, 590, 600, 590, 600, 590, 600 },
			{ 0.24, 590, 600, 590, 600, 590, 600, 590, 600 },
			{ 0.49, 574, 544, 606, 544, 574, 576, 606, 576 },
			{ 0.64, 574, 568, 606, 568, 574, 600, 606, 600 },
		},
	},
}
