-- Level 4: the juicer for sale clicked, bought, then its first juice ordered.

Lessons {
	{ iGroup = 0, hintName = "Edu4Juicer", caption = "EDU4_JUICER", eventType = 1, startTime = 0.5, lock = 0, hintPos = { 576, 232 } },
	{ iGroup = 0, hintName = "Edu4Buy", caption = "EDU4_BUY", eventType = 1, startTime = 0, lock = 0, hintPos = { 236, 701 } },
	{ iGroup = 0, hintName = "Edu4Order", caption = "EDU4_ORDER", eventType = 1, startTime = -1, lock = 0, hintPos = { 336, 701 } },
}
