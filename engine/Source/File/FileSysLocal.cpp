/*
 * Reads whole files from the local disk, taking relative names from a base folder. Read joins the
 * name to the base; only when opening fails for a missing component does it walk the path one
 * component at a time. Each component is matched against a cached, lower-cased listing of its
 * folder. ReadOpenFile then checks the open file and reads it into a FileData, and reports through
 * Hollow when the file exists but has nothing usable. Listings are shared between threads under a
 * reader-writer lock.
 */
#include "File/FileSysLocal.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "File/FileData.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Util/StringConvert.h"

namespace Corvane {

FileSysLocal::FileSysLocal(std::string baseDirectory) : mBaseDirectory(std::move(baseDirectory)) {}

const std::string& FileSysLocal::GetTypeName() const
{
    static const std::string name = "FileSysLocal";
    return name;
}

bool FileSysLocal::Read(const std::string& path, const char*, FileData& out)
{
    Hollow hollow = Hollow::No;
    return Read(path, out, hollow);
}

bool FileSysLocal::Read(const std::string& path, FileData& out, Hollow& hollow)
{
    hollow = Hollow::No;
    std::string local = path;
    std::replace(local.begin(), local.end(), '\\', '/');
    // Backslashes become slashes first, so the resolving below splits on one separator. An
    // absolute or empty path, or an empty base, is used as it stands.
    std::string full = (local.empty() || local[0] == '/' || mBaseDirectory.empty()) ? local : mBaseDirectory + "/" + local;

    // Non-blocking so that a pipe of the same name cannot hang the reader; it does nothing for plain files.
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Only a missing file or folder is worth the case-insensitive search; a permission or
        // other error fails at once.
        if (errno != ENOENT && errno != ENOTDIR)
            return false;
        std::string found;
        if (!ResolveIgnoringCase(local, found))
            return false;
        fd = ::open(found.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return false;
    }
    // The log lines name the path as asked, not the spelling found on disk.
    bool read = ReadOpenFile(fd, path, out, hollow);
    ::close(fd);
    return read;
}

bool FileSysLocal::ReadOpenFile(int fd, const std::string& path, FileData& out, Hollow& hollow)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false; // a folder (or device) of that name is not the file asked for
    if (info.st_size == 0) {
        hollow = Hollow::Empty;
        return false;
    }
    // Anything of UINT32_MAX bytes or more is refused, so the size fits the 32-bit counts FileData
    // keeps.
    if (info.st_size < 0 || uint64_t(info.st_size) >= UINT32_MAX) {
        LogWrite("File too large to read: %s", path.c_str());
        return false;
    }
    uint32_t size = uint32_t(info.st_size);
    char* block = out.Allocate(size);
    if (!block) {
        LogWrite("Not enough memory to read %s (%u bytes)", path.c_str(), size);
        return false;
    }
    uint32_t done = 0;
    // read may return fewer bytes than asked, so it is called in a loop. An interrupted call is
    // retried; an end of file or an error stops short and fails the check below.
    while (done < size) {
        ssize_t count = ::read(fd, block + done, size - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        done += uint32_t(count);
    }
    if (done != size) {
        LogWrite("Cannot read file: %s (%u of %u bytes)", path.c_str(), done, size);
        out.Free();
        return false;
    }
    // Any real file has a byte that is not zero, most often its first.
    if (std::find_if(block, block + size, [](char c) { return c != 0; }) == block + size) {
        out.Free();
        hollow = Hollow::Zeros;
        return false;
    }
    return true;
}

bool FileSysLocal::ResolveIgnoringCase(const std::string& path, std::string& found)
{
    bool absolute = !path.empty() && path[0] == '/';
    // The walk starts from the base folder, or "." when the base is empty, or the root for an
    // absolute path.
    std::string folder = absolute ? "" : (mBaseDirectory.empty() ? "." : mBaseDirectory);
    std::string actual;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string component = path.substr(start, end - start);
        start = end + 1;
        // Empty components from doubled or trailing slashes, and ".", are skipped. ".." is
        // appended as it is, since it needs no case match.
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            folder += "/..";
            continue;
        }
        // Each component is replaced by its spelling on disk, so the next folder looked in exists
        // as written; one component not found fails the whole path. Example: with base data,
        // Maps/Town.txt on a disk holding data/maps/town.TXT resolves to data/maps/town.TXT.
        if (!FindInFolder(folder.empty() ? "/" : folder, component, actual))
            return false;
        folder += "/";
        folder += actual;
    }
    found = std::move(folder);
    return !found.empty();
}

// Longer than a tick of any file system's coarse clock.
static constexpr int64_t kSettledAfter = 100'000'000; // nanoseconds

bool FileSysLocal::FindInFolder(const std::string& folder, const std::string& name, std::string& actual)
{
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    const int64_t changed = int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + int64_t(info.st_mtim.tv_nsec);
    const std::string key = ToLower(name);
    auto lookUp = [&](const Listing& listing) {
        auto it = listing.names.find(key);
        if (it == listing.names.end())
            return false;
        actual = it->second;
        return true;
    };
    {
        std::shared_lock lock(mListingsMutex);
        auto it = mListings.find(folder);
        // A cached listing serves only while it is settled and the folder's change time and inode
        // both still match; any difference lists the folder again.
        if (it != mListings.end() && it->second.settled && it->second.changed == changed &&
            it->second.inode == uint64_t(info.st_ino))
            return lookUp(it->second);
    }

    // The folder is new to the cache or has changed since it was listed: list it again.
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    Listing listing;
    listing.changed = changed;
    listing.inode = uint64_t(info.st_ino);
    // Example: a folder stamped 40 ms before this listing is not settled, so it is listed again at
    // the next lookup even if its stamp has not changed. One stamped 150 ms before is settled.
    listing.settled = int64_t(now.tv_sec) * 1'000'000'000 + int64_t(now.tv_nsec) - changed >= kSettledAfter;
    while (dirent* entry = ::readdir(dir)) {
        std::string entryName = entry->d_name;
        if (entryName == "." || entryName == "..")
            continue;
        auto [it, inserted] = listing.names.emplace(ToLower(entryName), entryName);
        // Names that differ only in case: keep the same one every time, whatever order the folder lists.
        if (!inserted && entryName < it->second)
            it->second = entryName;
    }
    ::closedir(dir);

    std::unique_lock lock(mListingsMutex);
    // The new listing replaces any earlier one for this folder.
    Listing& stored = mListings[folder] = std::move(listing);
    return lookUp(stored);
}

} // namespace Corvane
