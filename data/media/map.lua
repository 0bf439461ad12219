-- The level map's items and level buttons with their pictures.
-- "items": a scenery picture each (frame n of "item_icons" is item n), shown or hidden as levels are won:
-- Effect 0 blinks, 1 wipes away, 2 fades; Z greater is further back; AddFunctional switches the mill (2), the
-- wheel (3, 4) or the animals (5). Items 28 and 29 show in a new game.
-- "buttons": one per level in level order, along the painted path; Type picks six frames of "button_icons".
-- The first two rows keep right of the corner boards (the rivals' board covers 250 x 270 from (10, 10)).
-- The landscape over the sky and the water (clear where they show through), the drifting sky, the frames over
-- a button under the mouse (plain, and for a button with a cup), and the two menu buttons: the upgrade shop
-- (from the third level on) and back to the main menu.
background = { Image = "map/background.png", SrcRect = { 0, 0, 1024, 768 }, Pos = { 0, 0 } }
sky = { Image = "map/sky.jpg", SrcRect = { 0, 0, 1024, 240 }, Pos = { 0, 0 }, Animation = { FramesCols = 1, FramesRows = 2, Loop = 1, Speed = 0.25 } }
button_selection = { Image = "map/selection.png", SrcRect = { 0, 0, 36, 44 } }
cup_selection = { Image = "map/selection.png", SrcRect = { 36, 0, 72, 44 } }
local function MenuButton(name, caption, x, column)
	local left = column * 72
	local function Label(colour, down)
		return { Font = "font01.fnt", TextArea = { 0, down, 72, 33 + down }, Colour = colour, HAlign = "center", VAlign = "center" }
	end
	return { Type = "button", Name = name, Image = "gui/smallbuttons.png", Pos = { x, 0 }, Caption = caption,
		Normal = { left, 0, left + 72, 36 }, Over = { left, 36, left + 72, 72 }, Pressed = { left, 72, left + 72, 108 },
		Disabled = { left, 108, left + 72, 144 }, TextNormal = Label({ 1, 1, 1, 1 }, 0), TextOver = Label({ 1, 1, 0.8, 1 }, 0),
		TextPressed = Label({ 0.9, 0.9, 0.8, 1 }, 3) }
end
-- The shop's button sits where the shop's first tip points (845, 610), between the last two rows.
menu_buttons = { Pos = { 764, 612 }, MenuButton("MAP_SHOP", "MAP_SHOP_BUTTON", 84, 1), MenuButton("MAP_MENU", "MAP_MENU_BUTTON", 0, 0) }

-- The water under the landscape: the map lays each mesh's points on the painted banks (2 points across, the
-- rows along the stream) and scrolls the picture down it.
river_1 = { Image = "water.jpg", NumsCell = { 2, 4 }, MeshSize = { 64, 256 } }
river_2 = { Image = "water.jpg", NumsCell = { 2, 5 }, MeshSize = { 64, 320 } }
river_3 = { Image = "water.jpg", NumsCell = { 2, 8 }, MeshSize = { 64, 512 } }
river_4 = { Image = "water.jpg", NumsCell = { 2, 7 }, MeshSize = { 64, 448 } }
pond = { Image = "water.jpg", NumsCell = { 2, 2 }, MeshSize = { 256, 128 } }

item_icons = { Image = "map/mapitems.png", SrcRect = { 0, 0, 480, 400 }, Animation = { FramesCols = 6, FramesRows = 5 } }
button_icons = { Image = "map/buttonicons.png", SrcRect = { 0, 0, 216, 44 }, Animation = { FramesCols = 6, FramesRows = 1 } }

items = {
	{ Effect = 0, TimeEffect = 1.5, Pos = { 284, 40 }, Draw = 0, Z = 200 }, -- item 0
	{ Effect = 2, TimeEffect = 1.5, Pos = { 722, 40 }, Draw = 0, Z = 200 }, -- item 1
	{ Effect = 2, TimeEffect = 1.5, Pos = { 0, 340 }, Draw = 0, Z = 200 }, -- item 2
	{ Effect = 0, TimeEffect = 1.5, Pos = { 410, 442 }, Draw = 0, Z = 200 }, -- item 3
	{ Effect = 2, TimeEffect = 1.5, Pos = { 896, 466 }, Draw = 0, Z = 200 }, -- item 4
	{ Effect = 2, TimeEffect = 1.5, Pos = { 620, 694 }, Draw = 0, Z = 200 }, -- item 5
	{ Effect = 0, TimeEffect = 1.5, Pos = { 656, 352 }, Draw = 0, Z = 320 }, -- item 6
	{ Effect = 2, TimeEffect = 1.5, Pos = { 950, 142 }, Draw = 0, Z = 320 }, -- item 7
	{ Effect = 2, TimeEffect = 1.5, Pos = { 500, 142 }, Draw = 0, Z = 320 }, -- item 8
	{ Effect = 0, TimeEffect = 1.5, Pos = { 224, 274 }, Draw = 0, Z = 320, AddFunctional = 2 }, -- item 9
	{ Effect = 2, TimeEffect = 1.5, Pos = { 158, 514 }, Draw = 0, Z = 320 }, -- item 10
	{ Effect = 2, TimeEffect = 1.5, Pos = { 950, 694 }, Draw = 0, Z = 320 }, -- item 11
	{ Effect = 0, TimeEffect = 1.5, Pos = { 440, 682 }, Draw = 0, Z = 440 }, -- item 12
	{ Effect = 2, TimeEffect = 1.5, Pos = { 806, 256 }, Draw = 0, Z = 440 }, -- item 13
	{ Effect = 2, TimeEffect = 1.5, Pos = { 734, 496 }, Draw = 0, Z = 440, AddFunctional = 4 }, -- item 14
	{ Effect = 0, TimeEffect = 1.5, Pos = { 0, 532 }, Draw = 0, Z = 440 }, -- item 15
	{ Effect = 2, TimeEffect = 1.5, Pos = { 542, 544 }, Draw = 0, Z = 440 }, -- item 16
	{ Effect = 2, TimeEffect = 1.5, Pos = { 860, 40 }, Draw = 0, Z = 440 }, -- item 17
	{ Effect = 0, TimeEffect = 1.5, Pos = { 362, 154 }, Draw = 0, Z = 560 }, -- item 18
	{ Effect = 2, TimeEffect = 1.5, Pos = { 596, 232 }, Draw = 0, Z = 560 }, -- item 19
	{ Effect = 2, TimeEffect = 1.5, Pos = { 956, 352 }, Draw = 0, Z = 560 }, -- item 20
	{ Effect = 0, TimeEffect = 1.5, Pos = { 284, 478 }, Draw = 0, Z = 560 }, -- item 21
	{ Effect = 2, TimeEffect = 1.5, Pos = { 422, 40 }, Draw = 0, Z = 560 }, -- item 22
	{ Effect = 2, TimeEffect = 1.5, Pos = { 782, 382 }, Draw = 0, Z = 560 }, -- item 23
	{ Effect = 0, TimeEffect = 1.5, Pos = { 746, 154 }, Draw = 0, Z = 680 }, -- item 24
	{ Effect = 2, TimeEffect = 1.5, Pos = { 956, 574 }, Draw = 0, Z = 680 }, -- item 25
	{ Effect = 2, TimeEffect = 1.5, Pos = { 338, 334 }, Draw = 0, Z = 680 }, -- item 26
	{ Effect = 0, TimeEffect = 1.5, Pos = { 698, 256 }, Draw = 0, Z = 680 }, -- item 27
	{ Effect = 1, TimeEffect = 1.5, Pos = { 420, 650 }, Draw = 1, Z = 680 }, -- item 28
	{ Effect = 1, TimeEffect = 1.5, Pos = { 200, 630 }, Draw = 1, Z = 680, AddFunctional = 5 }, -- item 29
}

buttons = {
	{ Type = 0, Pos = { 280, 110 } }, -- level 1
	{ Type = 0, Pos = { 340, 124 } }, -- level 2
	{ Type = 0, Pos = { 400, 127 } }, -- level 3
	{ Type = 0, Pos = { 460, 117 } }, -- level 4
	{ Type = 0, Pos = { 520, 102 } }, -- level 5
	{ Type = 0, Pos = { 580, 92 } }, -- level 6
	{ Type = 0, Pos = { 640, 96 } }, -- level 7
	{ Type = 0, Pos = { 700, 110 } }, -- level 8
	{ Type = 0, Pos = { 760, 124 } }, -- level 9
	{ Type = 0, Pos = { 820, 127 } }, -- level 10
	{ Type = 0, Pos = { 880, 117 } }, -- level 11
	{ Type = 0, Pos = { 940, 101 } }, -- level 12
	{ Type = 0, Pos = { 940, 220 } }, -- level 13
	{ Type = 0, Pos = { 880, 234 } }, -- level 14
	{ Type = 0, Pos = { 820, 237 } }, -- level 15
	{ Type = 0, Pos = { 760, 227 } }, -- level 16
	{ Type = 0, Pos = { 700, 212 } }, -- level 17
	{ Type = 0, Pos = { 640, 202 } }, -- level 18
	{ Type = 0, Pos = { 580, 206 } }, -- level 19
	{ Type = 0, Pos = { 520, 220 } }, -- level 20
	{ Type = 0, Pos = { 460, 234 } }, -- level 21
	{ Type = 0, Pos = { 400, 237 } }, -- level 22
	{ Type = 0, Pos = { 340, 227 } }, -- level 23
	{ Type = 0, Pos = { 280, 211 } }, -- level 24
	{ Type = 0, Pos = { 60, 330 } }, -- level 25
	{ Type = 0, Pos = { 140, 344 } }, -- level 26
	{ Type = 0, Pos = { 220, 347 } }, -- level 27
	{ Type = 0, Pos = { 300, 337 } }, -- level 28
	{ Type = 0, Pos = { 380, 322 } }, -- level 29
	{ Type = 0, Pos = { 460, 312 } }, -- level 30
	{ Type = 0, Pos = { 540, 316 } }, -- level 31
	{ Type = 0, Pos = { 620, 330 } }, -- level 32
	{ Type = 0, Pos = { 700, 344 } }, -- level 33
	{ Type = 0, Pos = { 780, 347 } }, -- level 34
	{ Type = 0, Pos = { 860, 337 } }, -- level 35
	{ Type = 0, Pos = { 940, 321 } }, -- level 36
	{ Type = 0, Pos = { 940, 440 } }, -- level 37
	{ Type = 0, Pos = { 860, 454 } }, -- level 38
	{ Type = 0, Pos = { 780, 457 } }, -- level 39
	{ Type = 0, Pos = { 700, 447 } }, -- level 40
	{ Type = 0, Pos = { 620, 432 } }, -- level 41
	{ Type = 0, Pos = { 540, 422 } }, -- level 42
	{ Type = 0, Pos = { 460, 426 } }, -- level 43
	{ Type = 0, Pos = { 380, 440 } }, -- level 44
	{ Type = 0, Pos = { 300, 454 } }, -- level 45
	{ Type = 0, Pos = { 220, 457 } }, -- level 46
	{ Type = 0, Pos = { 140, 447 } }, -- level 47
	{ Type = 0, Pos = { 60, 431 } }, -- level 48
	{ Type = 0, Pos = { 60, 550 } }, -- level 49
	{ Type = 0, Pos = { 140, 564 } }, -- level 50
	{ Type = 0, Pos = { 220, 567 } }, -- level 51
	{ Type = 0, Pos = { 300, 557 } }, -- level 52
	{ Type = 0, Pos = { 380, 542 } }, -- level 53
	{ Type = 0, Pos = { 460, 532 } }, -- level 54
	{ Type = 0, Pos = { 540, 536 } }, -- level 55
	{ Type = 0, Pos = { 620, 550 } }, -- level 56
	{ Type = 0, Pos = { 700, 564 } }, -- level 57
	{ Type = 0, Pos = { 780, 567 } }, -- level 58
	{ Type = 0, Pos = { 860, 557 } }, -- level 59
	{ Type = 0, Pos = { 940, 541 } }, -- level 60
	{ Type = 0, Pos = { 940, 660 } }, -- level 61
	{ Type = 0, Pos = { 860, 674 } }, -- level 62
	{ Type = 0, Pos = { 780, 677 } }, -- level 63
	{ Type = 0, Pos = { 700, 667 } }, -- level 64
	{ Type = 0, Pos = { 620, 652 } }, -- level 65
	{ Type = 0, Pos = { 540, 642 } }, -- level 66
	{ Type = 0, Pos = { 460, 646 } }, -- level 67
}
