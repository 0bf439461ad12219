-- Level 1: the bed, a carrot ordered, stored and shelved, the first customer and the money; in the
-- storehouse window, its own lesson about the shelves.

Lessons {
	{ iGroup = 0, hintName = "Edu1Welcome", caption = "EDU1_WELCOME", eventType = 0, startTime = 1, lock = 1, hintPos = { 512, 300 }, pointless = true },
	{ iGroup = 0, hintName = "Edu1Bed", caption = "EDU1_BED", eventType = 1, startTime = 0.5, lock = 0, hintPos = { 335, 470 } },
	{ iGroup = 0, hintName = "Edu1Order", caption = "EDU1_ORDER", eventType = 1, startTime = 0, lock = 0, hintPos = { 336, 701 } },
	{ iGroup = 0, hintName = "Edu1Store", caption = "EDU1_STORE", eventType = 1, startTime = -1, lock = 0, hintPos = { 100, 360 } },
	{ iGroup = 0, hintName = "Edu1Customer", caption = "EDU1_CUSTOMER", eventType = 0, startTime = -1, lock = 1, hintPos = { 902, 422 } },
	{ iGroup = 0, hintName = "Edu1Money", caption = "EDU1_MONEY", eventType = 0, startTime = -1, lock = 1, hintPos = { 512, 40 }, pointless = true },
	{ iGroup = 1, hintName = "Edu1Shelves", caption = "EDU1_SHELVES", eventType = 0, startTime = -1, lock = 0, hintPos = { 512, 380 }, pointless = true },
}
