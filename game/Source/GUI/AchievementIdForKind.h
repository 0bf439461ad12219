#pragma once
// The achievement that a sale at the shop counter advances, by the goods code sold: 84 -> 7, 85 -> 8,
// 86 -> 10, 87 -> 3, 88 -> 1; 0 for every other code, whose sales count towards no achievement at all.

#include <cstdint>

uint32_t AchievementIdForKind(uint32_t code);
