#include "GameContent.h"

#include <filesystem>

#include "Platform/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

} // namespace

std::vector<std::string> ProgramContentFolders()
{
    const std::string program = Corvane::Platform::ProgramFolder();
    if (program.empty())
        return {};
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
