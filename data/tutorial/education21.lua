-- Level 21: goods can be bought; in the storehouse window the tip points at the tab of the buy page.

Lessons {
	{ iGroup = 0, hintName = "Edu21Market", caption = "EDU21_MARKET", eventType = 0, startTime = 2, lock = 0, hintPos = { 100, 360 } },
	{ iGroup = 1, hintName = "Edu21Page", caption = "EDU21_PAGE", eventType = 1, startTime = -1, lock = 0, hintPos = { 760, 86 } },
}
