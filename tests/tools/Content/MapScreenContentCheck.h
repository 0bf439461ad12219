#pragma once
// The game's rules over the level map's screen, its hints, the achievements window and the reward pop-up:
// - "Map.lua": the landscape, sky and selection frames as pictures, the menu with "MAP_SHOP" and "MAP_MENU",
//   the four rivers (2 x 4, 2 x 5, 2 x 8, 2 x 7 points) and the pond (2 x 2); "Mill01.png", "map_whell.png";
//   "map_animal.lua" with nine animals or more; the cups' and the next level's effects;
// - "MapHint.lua": the start, plain and shop-tip hints, a "BuyStuffMapHint" and a "BuyStuffMapHintCross" for
//   every count of upgrades a level asks for, a title for every title number, the tick and a level bar for
//   every object size in use; "MapShop.lua": an icon offset for every icon;
// - "AchievementGui.lua": pictures for every entry, a view 414 high; "RewardSystem.lua": the window with its
//   text and OK, a medal for every achievement; the pop-up's effects and sounds.
// Each problem is a line naming the file and what is missing.

#include <string>
#include <vector>

std::vector<std::string> CheckMapScreenContent(const std::vector<std::string>& folders);
