#pragma once
// The content check of the main menu, its rewards shelf and the loading screens: every picture and mesh
// the screens load exists and has the shape they draw it with, every leaf names a rectangle of its list,
// the loading sets and the thief end in time, the butterflies have somewhere to fly, and every shelf entry
// gives every key. Each problem is a line naming the file, the table and what is wrong.

#include <string>
#include <vector>

std::vector<std::string> CheckMenuContent(const std::vector<std::string>& folders);
