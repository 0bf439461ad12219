-- Level 2: the bed for sale bought, then its first order and the well. Tips 2 to 7 follow the bought bed:
-- 2 asks for a click on it, 3 for an order (with 5 coins or more the order moves on to 6 at once), 4 and 5
-- wait for the money, 6 for the gardener hired on the garden's second tab, 7 for a click away from the
-- bed; 8 to 10 teach the well once there are 15 coins.

Lessons {
	{ iGroup = 0, hintName = "Edu2BuyBed", caption = "EDU2_BUY_BED", eventType = 1, startTime = 1, lock = 0, hintPos = { 320, 470 } },
	{ iGroup = 0, hintName = "Edu2Buy", caption = "EDU2_BUY", eventType = 1, startTime = 0, lock = 0, hintPos = { 236, 701 } },
	{ iGroup = 0, hintName = "Edu2Click", caption = "EDU2_CLICK", eventType = 1, startTime = 0, lock = 0, hintPos = { 320, 470 } },
	{ iGroup = 0, hintName = "Edu2Order", caption = "EDU2_ORDER", eventType = 1, startTime = 0, lock = 0, hintPos = { 336, 701 } },
	{ iGroup = 0, hintName = "Edu2Earn", caption = "EDU2_EARN", eventType = 1, startTime = 0, lock = 0, hintPos = { 660, 30 } },
	{ iGroup = 0, hintName = "Edu2Wait", caption = "EDU2_WAIT", eventType = 1, startTime = 0, lock = 0, hintPos = { 660, 30 } },
	{ iGroup = 0, hintName = "Edu2Gardener", caption = "EDU2_GARDENER", eventType = 1, startTime = 0, lock = 0, hintPos = { 274, 650 } },
	{ iGroup = 0, hintName = "Edu2Away", caption = "EDU2_AWAY", eventType = 1, startTime = 0, lock = 0, hintPos = { 512, 300 } },
	{ iGroup = 0, hintName = "Edu2Well", caption = "EDU2_WELL", eventType = 1, startTime = -1, lock = 0, hintPos = { 262, 482 } },
	{ iGroup = 0, hintName = "Edu2Draw", caption = "EDU2_DRAW", eventType = 1, startTime = 0, lock = 0, hintPos = { 521, 701 } },
	{ iGroup = 0, hintName = "Edu2Water", caption = "EDU2_WATER", eventType = 1, startTime = 0, lock = 0, hintPos = { 521, 701 } },
}
