-- Played once the level is loaded: coin 3 of 6 pops up out of the ground along the fence
-- and settles (the sets are drawn 45 pixels lower than these points). It plays once, in under half a second.
MeshList = { "Pop" }
ImageList = { "sprites/coin.png" }

Pop =
{
	Image = "sprites/coin.png",
	SrcRect = { 0, 0, 48, 48 },
	NumsCell = { 2, 2 },
	MeshSize = { 96, 96 },
	Animation =
	{
		-- time, then the top-left, top-right, bottom-left and bottom-right points
		FramesList =
		{
			{ 0, 430, 600, 430, 600, 430, 600, 430, 600 },
			{ 0.16, 430, 600, 430, 600, 430, 600, 430, 600 },
			{ 0.41, 406, 528, 454, 528, 406, 576, 454, 576 },
			{ 0.56, 406, 552, 454, 552, 406, 600, 454, 600 },
		},
	},
}
