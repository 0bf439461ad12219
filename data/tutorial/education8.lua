-- Level 8: a customer waiting for goods the shop lacks; the rules point the tip at the customer.

Lessons {
	{ iGroup = 0, hintName = "Edu8Buyer", caption = "EDU8_BUYER", eventType = 0, startTime = -1, lock = 0, hintPos = { 512, 300 } },
}
