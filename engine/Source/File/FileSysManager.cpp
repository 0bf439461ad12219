/*
 * Searches for data files through one FileSysLocal rooted at the base folder: each search folder
 * first, then the base folder itself. File faults are logged once per name. One reader-writer lock
 * guards the folder list, the base folder and the reader together, so SetWorkDirectory cannot
 * replace the reader while a search holds it. A separate mutex guards the set of names already
 * told.
 */
#include "File/FileSysManager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unistd.h>

#include "Log/LogManager.h"
#include "Util/StringConvert.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(FileSysManager)

static std::string CurrentDirectory()
{
    std::string buffer(256, '\0');
    // getcwd fails with ERANGE while the buffer is too small, so the buffer doubles until it fits:
    // 256, 512, 1024 and so on.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            LogWrite("FileSysManager: cannot read the working folder (%s)", std::strerror(errno));
            return std::string(); // relative paths then follow the process's working folder
        }
        buffer.resize(buffer.size() * 2);
    }
    // Trims the buffer to the text getcwd wrote.
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

// The start-up folder is kept as an absolute path rather than returned to with chdir before each search:
// two threads search at once, and the process's working folder is shared by both.
FileSysManager::FileSysManager()
    : mWorkDirectory(CurrentDirectory()), mLocal(std::make_unique<FileSysLocal>(mWorkDirectory))
{
}

void FileSysManager::SetWorkDirectory(const std::string& folder)
{
    std::unique_lock lock(mPathsMutex);
    mWorkDirectory = folder;
    // Replaced under the exclusive lock, so no search is still reading through the old reader.
    mLocal = std::make_unique<FileSysLocal>(folder);
}

std::string FileSysManager::GetWorkDirectory() const
{
    std::shared_lock lock(mPathsMutex);
    return mWorkDirectory;
}

std::string FileSysManager::LocalPath(const std::string& name) const
{
    std::shared_lock lock(mPathsMutex);
    // Joins by the same rule as FileSysLocal::Read, except that backslashes are not turned into
    // slashes here.
    if (name.empty() || name[0] == '/' || mWorkDirectory.empty())
        return name;
    return mWorkDirectory + "/" + name;
}

void FileSysManager::AddPath(const std::string& folder)
{
    std::unique_lock lock(mPathsMutex);
    if (std::find(mPaths.begin(), mPaths.end(), folder) == mPaths.end())
        mPaths.push_back(folder);
}

std::vector<std::string> FileSysManager::GetPaths() const
{
    std::shared_lock lock(mPathsMutex);
    return mPaths;
}

bool FileSysManager::FindFileData(const std::string& name, const char*, FileData& out)
{
    // The shared lock is held through every attempt, so the folder list and the reader stay the
    // same for the whole search.
    std::shared_lock lock(mPathsMutex);
    // An empty file, or one of zero bytes only, is a broken install, the same fault as a missing one: a
    // later folder's copy serves.
    auto read = [&](const std::string& path) {
        FileSysLocal::Hollow hollow = FileSysLocal::Hollow::No;
        if (mLocal->Read(path, out, hollow))
            return true;
        if (hollow != FileSysLocal::Hollow::No)
            TellFault(name, "Empty file, taken as missing: " + path +
                                (hollow == FileSysLocal::Hollow::Zeros ? " (only zero bytes)" : ""));
        return false;
    };
    std::string path;
    for (const std::string& folder : mPaths) {
        // A relative search folder is itself taken from the base folder by the reader. The name is
        // tried under each folder in turn, and last on its own.
        path.assign(folder).append("/").append(name);
        if (read(path))
            return true;
    }
    return read(name);
}

void FileSysManager::TellFault(const std::string& name, const std::string& line, bool error, const std::string& fault)
{
    std::string key = ToLower(name);
    std::replace(key.begin(), key.end(), '\\', '/');
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(mToldMutex);
        if (fault.empty()) {
            first = mToldFaults.insert(std::move(key)).second;
        } else {
            // With words of its own, the first telling is decided by the name and the words
            // together. The name alone is recorded too, so a later fault told by name only is a
            // trace line. Example: two different script errors for one file each warn once, and a
            // plain missing-file report after them is a trace.
            first = mToldFaults.insert(key + '\n' + fault).second;
            mToldFaults.insert(std::move(key));
        }
    }
    if (!first)
        LogTrace("%s", line.c_str());
    else if (error)
        LogError("%s", line.c_str());
    else
        LogWarning("%s", line.c_str());
}

void LogFileFault(const std::string& name, const std::string& line, bool error, const std::string& fault)
{
    // Without a manager there is no record of what was told, so every call logs at full level.
    if (FileSysManager* files = FileSysManager::GetSingletonPtr())
        files->TellFault(name, line, error, fault);
    else if (error)
        LogError("%s", line.c_str());
    else
        LogWarning("%s", line.c_str());
}

} // namespace Corvane
