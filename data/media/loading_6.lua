-- Played once the level is loaded: carrot 6 of 6 pops up out of the ground along the fence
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
			{ 0, 910, 600, 910, 600, 910, 600, 910, 600 },
			{ 0.4, 910, 600, 910, 600, 910, 600, 910, 600 },
			{ 0.65, 878, 512, 942, 512, 878, 576, 942, 576 },
			{ 0.8, 878, 536, 942, 536, 878, 600, 942, 600 },
		},
	},
}
