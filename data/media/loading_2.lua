-- Played once the level is loaded: carrot 2 of 6 pops up out of the ground along the fence
-- and settles (the sets are drawn 45 pixels lower than these points). It plays once, in under half a second.
MeshList = { "Pop" }
ImageList = { "sprites/carrot.png" }

Pop =
{
	Image = "sprites/carrot.png",
	SrcRect = { 0, 0, 64, 64 },
	NumsCell = { 2, 2 },
	MeshSize = { 128, 128 },
	Animation =
	{
		-- time, then the top-left, top-right, bottom-left and bottom-right points
		FramesList =
		{
			{ 0, 270, 600, 270, 600, 270, 600, 270, 600 },
			{ 0.08, 270, 600, 270, 600, 270, 600, 270, 600 },
			{ 0.33, 238, 512, 302, 512, 238, 576, 302, 576 },
			{ 0.48, 238, 536, 302, 536, 238, 600, 302, 600 },
		},
	},
}
