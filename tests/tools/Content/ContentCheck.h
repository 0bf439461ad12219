#pragma once
// The content check: walks the program's content folders and reports every problem the program would
// meet only at run time, each naming the file and, inside a data file, the key:
// - no file is empty and every name on disk is lower case;
// - every picture decodes through the engine's decoders within the side a graphics device must take (a JPEG
//   also without damage, and its "_a.jpg" companion at the JPEG's size); every Ogg sound decodes whole
//   through the engine's decoder;
// - every Lua data file runs in the engine's data layer with the tables its kind needs (".fnt", ".audio",
//   ".particle", descriptions);
// - every file a data file names ("Image", "File", "Font") is found in the folders, and so is every picture
//   of the lists "List" (the pre-cache list) and "ImageList" (a mesh set's pictures); every "MeshList" entry
//   is a table of its own file; every sound a layout names ("SoundHover", "SoundPressed") is in a sound list;
// - every caption a data file names ("Caption") is in "strings.xml", and each of its characters has a glyph
//   in every font the file names.

#include <string>
#include <vector>

struct lua_State;

// Checks every file below every folder; the folders are searched in their order for the names data files
// give, as the program does. The problems found, each a line naming file and key.
std::vector<std::string> CheckContent(const std::vector<std::string>& folders);

// A string a data file gives, with the keys that lead to it from the file's global table ("Menu.Play.Caption").
struct NamedValue {
    std::string key;
    std::string value;
};

// The captions ("Caption", string-table names) and the fonts ("Font") that the tables of a Lua data file
// name, wherever they lie in them, in the order Lua walks them. Empty captions name no text and are left out.
struct DataFileTexts {
    std::vector<NamedValue> captions;
    std::vector<NamedValue> fonts;
};

// Of the given global tables of a data file already run in L.
DataFileTexts ListDataFileTexts(lua_State* L, const std::vector<std::string>& tables);
// Runs the Lua data file at path as the engine's data layer does (a file that does not run is a
// Tools::ToolError) and lists the texts of every global table it makes.
DataFileTexts ListDataFileTexts(const std::string& path);
