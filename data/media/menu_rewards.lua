-- The rewards shelf of the main menu: one 40 x 40 frame of "Rewards" per achievement, standing on the
-- two shelves of the garden. Every entry gives every key: its achievement (Key), its frame, where it
-- stands, its three effects, how long it takes to appear, and the place the mouse previews it in.
Rewards = { Image = "menu/rewards.png", SrcRect = { 0, 0, 600, 40 }, Animation = { FramesCols = 15 } }

items =
{
	{ Key = 0, NFrame = 0, Pos = { 304, 604 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 304, 604, 344, 644 } },
	{ Key = 1, NFrame = 1, Pos = { 345, 604 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 345, 604, 385, 644 } },
	{ Key = 2, NFrame = 2, Pos = { 386, 604 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 386, 604, 426, 644 } },
	{ Key = 3, NFrame = 3, Pos = { 427, 604 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 427, 604, 467, 644 } },
	{ Key = 4, NFrame = 4, Pos = { 468, 604 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 468, 604, 508, 644 } },
	{ Key = 5, NFrame = 5, Pos = { 509, 604 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 509, 604, 549, 644 } },
	{ Key = 6, NFrame = 6, Pos = { 550, 604 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 550, 604, 590, 644 } },
	{ Key = 7, NFrame = 7, Pos = { 591, 604 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 591, 604, 631, 644 } },
	{ Key = 8, NFrame = 8, Pos = { 324, 679 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 324, 679, 364, 719 } },
	{ Key = 9, NFrame = 9, Pos = { 365, 679 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 365, 679, 405, 719 } },
	{ Key = 10, NFrame = 10, Pos = { 406, 679 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 406, 679, 446, 719 } },
	{ Key = 11, NFrame = 11, Pos = { 447, 679 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 447, 679, 487, 719 } },
	{ Key = 12, NFrame = 12, Pos = { 488, 679 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 488, 679, 528, 719 } },
	{ Key = 13, NFrame = 13, Pos = { 529, 679 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 529, 679, 569, 719 } },
	{ Key = 14, NFrame = 14, Pos = { 570, 679 }, particleNameAdd = "menu_Small_Add", particleNameSelect = "menu_Small_Select",
		particleNameShine = "Shine1", TimeEffect = 1.5, HitRect = { 570, 679, 610, 719 } },
}
