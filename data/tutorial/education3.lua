-- Level 3: the rope down to the yard, its place clicked and the rope bought; and, whenever a thief hides
-- in the bushes first, the thief, the tip pointing at his bush.

Lessons {
	{ iGroup = 0, hintName = "Edu3Rope", caption = "EDU3_ROPE", eventType = 1, startTime = 0.5, lock = 0, hintPos = { 288, 250 } },
	{ iGroup = 0, hintName = "Edu3BuyRope", caption = "EDU3_BUY_ROPE", eventType = 1, startTime = 0, lock = 0, hintPos = { 236, 701 } },
	{ iGroup = 1, hintName = "Edu3Thief", caption = "EDU3_THIEF", eventType = 0, startTime = -1, lock = 1, hintPos = { 416, 252 } },
}
