-- The girl of the main menu. Her skirt, apron and body are 4 x 4 point meshes (the points stand a third
-- of the picture apart) that the menu sways; her eyes blink through three frames; her hair holds a
-- few ribbon leaves.
Skirt = { Image = "menu/girl.png", SrcRect = { 90, 90, 240, 210 }, NumsCell = { 4, 4 }, MeshSize = { 200, 160 }, Pos = { 95, 470 } }
Apron = { Image = "menu/girl.png", SrcRect = { 240, 90, 324, 180 }, NumsCell = { 4, 4 }, MeshSize = { 112, 120 }, Pos = { 128, 478 } }
Body = { Image = "menu/girl.png", SrcRect = { 0, 90, 90, 186 }, NumsCell = { 4, 4 }, MeshSize = { 120, 128 }, Pos = { 125, 384 } }
Head = { Image = "menu/girl.png", SrcRect = { 0, 0, 90, 90 }, Pos = { 125, 300 } }
Tail1 = { Image = "menu/girl.png", SrcRect = { 330, 0, 352, 84 }, Pos = { 112, 330 } }
Tail2 = { Image = "menu/girl.png", SrcRect = { 330, 0, 352, 84 }, Pos = { 208, 330 } }
Flower = { Image = "menu/girl.png", SrcRect = { 360, 0, 388, 28 }, Pos = { 186, 296 } }
Eyes = { Image = "menu/girl.png", SrcRect = { 90, 0, 234, 14 }, Pos = { 146, 332 }, Animation = { FramesCols = 3 } }
HairPap = { Image = "menu/leaves.png", Velocity = 0.08,
	SrcRectList = { { 48, 0, 64, 16, 7, 0 } },
	LeavesList = {
		{ 136, 312, 0.4, 1, 0, 1, 1, 1, 1 },
		{ 154, 300, 1.2, 1, 0, 1, 1, 1, 1 },
		{ 206, 318, 2.4, 1, 0, 1, 1, 1, 1 },
	} }
