#pragma once
// The content check: walks the program's content folders and reports every problem the program would
// meet only at run time, each naming the file and, inside a data file, the key:
// - no file is empty and every name on disk is lower case;
// - every picture decodes through the engine's decoders within the side a graphics device must take (a JPEG
//   also without damage, and its "_a.jpg" companion at the JPEG's size); every Ogg sound decodes whole
//   through the engine's decoder;
// - every Lua data file runs in the engine's data layer with the tables its kind needs (".fnt", ".audio",
//   ".particle", descriptions);
// - every file a data file names ("Image", "File", "Font") is found in the folders, every sound a layout
//   names ("SoundHover", "SoundPressed") is in a sound list, every caption a layout names is in "strings.xml".

#include <string>
#include <vector>

// Checks every file below every folder; the folders are searched in their order for the names data files
// give, as the program does. The problems found, each a line naming file and key.
std::vector<std::string> CheckContent(const std::vector<std::string>& folders);
