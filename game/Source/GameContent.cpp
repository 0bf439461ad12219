/*
 * Finds the game's content by trying candidate folders in order until one holds both media/ and
 * fsdata/. When none does, it words a message from the folders it tried. It also checks a media
 * folder's layouts one by one until one fails to build its tables.
 */
#include "GameContent.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "Platform/ProgramFolder.h"
#include "Script/LuaScript.h"

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path)
{
    // The error_code overload keeps a missing or unreadable path from throwing; such a path then
    // counts as no folder.
    std::error_code error;
    return fs::is_directory(path, error);
}

} // namespace

std::vector<std::string> ProgramContentFolders()
{
    const std::string program = Corvane::Platform::ProgramFolder();
    if (program.empty())
        return {};
    // A program folder of /usr/bin gives /usr/share/brambleton.
    const fs::path installed = (fs::path(program).parent_path() / "share" / "brambleton").lexically_normal();
    return {program, installed.string()};
}

ContentSearch FindGameContent(const std::vector<std::string>& folders)
{
    ContentSearch search;
    for (const std::string& folder : folders) {
        search.tried.push_back(folder);
        if (IsFolder(fs::path(folder) / "media") && IsFolder(fs::path(folder) / "fsdata")) {
            search.folder = folder;
            break;
        }
    }
    return search;
}

std::string NoContentMessage(const ContentSearch& search)
{
    std::string line = "no game content found in ";
    if (search.tried.empty())
        return line + "any folder (the program's own folder is unknown)";
    for (size_t i = 0; i < search.tried.size(); ++i)
        line += (i == 0 ? "" : i + 1 == search.tried.size() ? " or " : ", ") + search.tried[i];
    return line + " (each needs media/ and fsdata/)";
}

std::string FirstDamagedLayout(const std::string& mediaFolder)
{
    // The screens and windows whose layout is a script of another name: the main menu's buttons, the map's,
    // its shop, the clips' buttons, the reward pop-up and the rival's board.
    static const std::set<std::string> kScriptLayouts{"clip_gui.lua", "competeboard.lua", "map.lua",
                                                      "mapshop.lua",  "menu_button.lua",  "rewardsystem.lua"};
    std::vector<std::string> layouts;
    std::error_code error;
    // A folder that cannot be opened or read sets error and ends the loop, keeping only the
    // layouts found so far.
    for (fs::directory_iterator it(mediaFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->path().extension() == ".gui" || kScriptLayouts.count(name))
            layouts.push_back(name);
    }
    // Sorting by name makes the reported layout the same whatever order the folder lists its
    // entries in.
    std::sort(layouts.begin(), layouts.end());
    for (const std::string& layout : layouts)
        if (!Corvane::LuaScript::BuildsTables(layout))
            return layout;
    return "";
}
