/*
 * Works out the per-user data path from XDG_DATA_HOME, or HOME when that is unset or relative, and
 * makes the folder with any missing parents.
 */
#include "Platform/UserFolder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace Corvane::Platform {

namespace {

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir -p: each missing component in turn.
bool MakeFolders(const std::string& path)
{
    // The search starts at index 1 so a leading '/' yields no empty part: "/a/b" tries "/a", then
    // "/a/b" once find returns npos.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // EEXIST passes for parents that already exist, and also for a file in the way, which the
        // IsFolder check at the end catches.
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    return IsFolder(path);
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string UserDataPath(const std::string& name)
{
    // The XDG base-directory rules say a relative path there is to be ignored.
    std::string base = Variable("XDG_DATA_HOME");
    if (base.empty() || base[0] != '/') {
        const std::string home = Variable("HOME");
        if (home.empty() || home[0] != '/')
            return "";
        base = home + "/.local/share";
    }
    // For example, "/home/u/data//" becomes "/home/u/data"; the size check keeps a bare "/" from
    // being emptied.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/" + name;
}

std::string UserDataFolder(const std::string& name)
{
    const std::string folder = UserDataPath(name);
    return !folder.empty() && MakeFolders(folder) ? folder : "";
}

} // namespace Corvane::Platform
