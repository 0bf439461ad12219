#pragma once
// Where the game's content is: the first folder that holds both media/ and fsdata/, of the program's own
// folder and the installed data folder (<prefix>/share/brambleton beside <prefix>/bin), so that the game
// runs the same from whatever folder it is started in.

#include <string>
#include <vector>

struct ContentSearch {
    std::string folder;             // empty when none of the folders holds the content
    std::vector<std::string> tried; // every folder looked at, in order
};

// The folders the program looks in: beside itself, then the installed data folder.
std::vector<std::string> ProgramContentFolders();
ContentSearch FindGameContent(const std::vector<std::string>& folders);
// The one line told when nothing was found.
std::string NoContentMessage(const ContentSearch& search);

// The first layout of the folder (every ".gui", by name, and the scripts that lay out a screen) that is
// damaged: it does not run to its end, or sets no table (cut short, emptied). Empty when every one is whole. Every window is built from a layout, and a
// window without one has no button to close it: the game cannot go on without any of them.
std::string FirstDamagedLayout(const std::string& mediaFolder);
