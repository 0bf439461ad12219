#pragma once
// The content check of the main menu, its rewards shelf and the loading screens: every picture and mesh
// the screens load exists and has the shape they draw it with, every leaf names a rectangle of its list,
// the loading sets and the thief end in time, the butterflies have somewhere to fly, and every shelf entry
// gives every key; the shelf's sound is listed, and no web address or logo ships. Each problem is a line naming the file, the table and what is wrong.

#include <set>
#include <string>
#include <vector>

class ContentEngine;

std::vector<std::string> CheckMenuContent(const std::vector<std::string>& folders);
// Path1 to Path<paths> of a flock's file each give a butterfly two points or more to fly between.
void CheckFlightPaths(ContentEngine& engine, const std::string& file, int paths, std::vector<std::string>& problems);
// The sounds "audiolist1.audio" lists with a file the content has and a volume (without one a sound plays
// silently), found through the engine's folders.
std::set<std::string> ListedSounds(ContentEngine& engine);
