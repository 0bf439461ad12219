/*
 * Keeps file changes whole across a crash by writing a temporary file beside the target, flushing
 * it, renaming it over the target and then flushing the folder. ReplaceFile runs all of these
 * steps itself, while CreateTemporaryFile and PlaceTemporaryFile offer the same steps on plain
 * strings. Reads take a whole regular file or nothing. The two test seams live in globals behind
 * one mutex. Each seam is copied out under the lock and called after the lock is released, so a
 * seam may replace itself without deadlock.
 */
#include "Platform/DurableFile.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane::Platform {

namespace {

std::mutex gSeamMutex;
WriteSeam gSeam;
ChangeSeam gChangeSeam;

// Returns a copy, so WriteAll calls the seam with the mutex released, and a seam set during a
// write takes effect only from the next ReplaceFile.
WriteSeam CurrentSeam()
{
    std::lock_guard<std::mutex> lock(gSeamMutex);
    return gSeam;
}

void BeforeChange(const std::string& path)
{
    ChangeSeam seam;
    {
        std::lock_guard<std::mutex> lock(gSeamMutex);
        seam = gChangeSeam;
    }
    if (seam)
        seam(path);
}

// For example, "saves/slot.dat" gives "saves", "/slot.dat" gives "/" and a bare "slot.dat" gives
// ".", so SyncFolder and MakeFolder always get a folder name.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of size bytes or fails; the seam may shorten or refuse a write to stand for a full disk.
bool WriteAll(int fd, const uint8_t* data, size_t size, const WriteSeam& seam)
{
    size_t done = 0;
    while (done < size) {
        size_t want = size - done;
        // The seam's answer is capped at what remains: with size 10 and a seam allowing 4 each
        // time, it is asked with (0,10), (4,6) and (8,2), and writes 4, 4 and then 2.
        size_t allowed = seam ? std::min(seam(done, want), want) : want;
        if (allowed == 0)
            return false;
        ssize_t count = ::write(fd, data + done, allowed);
        // An interrupted write is retried, and the seam is asked again for the same span.
        if (count < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin without progress.
        if (count <= 0)
            return false;
        done += size_t(count);
    }
    return true;
}

bool SyncFolder(const char* folder)
{
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync a folder
    ::close(fd);
    return synced;
}

} // namespace

ReadResult ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out)
{
    out.clear();
    // O_NONBLOCK keeps open from waiting on a FIFO that has no writer; the S_ISREG check below
    // then rejects it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Missing : ReadResult::Error;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadResult::Error;
    }
    if (info.st_size < 0 || uint64_t(info.st_size) > maxBytes) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    out.resize(size_t(info.st_size));
    size_t done = 0;
    while (done < out.size()) {
        ssize_t count = ::read(fd, out.data() + done, out.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        // A read that ends early, because the file shrank, leaves done short and is reported as
        // Error below.
        if (count <= 0)
            break;
        done += size_t(count);
    }
    // One byte more would mean the file grew while it was read: take it as unreadable rather than cut.
    uint8_t extra;
    ssize_t more = done == out.size() ? ::read(fd, &extra, 1) : 0;
    ::close(fd);
    if (done != out.size() || more != 0) {
        out.clear();
        return ReadResult::Error;
    }
    return ReadResult::Ok;
}

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

int CreateTemporaryFile(const char* temporary)
{
    // Removing a name never follows it; then only a file made here and now is opened.
    if (::unlink(temporary) != 0 && errno != ENOENT)
        return -1;
    // If something appears at the name between the unlink and this open, O_EXCL makes the open
    // fail with EEXIST rather than reuse that entry.
    return ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

PlaceResult PlaceTemporaryFile(int fd, bool written, const char* temporary, const char* path, const char* folder)
{
    int error = 0;
    // When the write failed, its errno is kept as the reason; EIO is used only when errno is 0.
    if (!written)
        error = errno ? errno : EIO;
    // The flush comes before the rename, so the name never points at data that is still only in
    // memory.
    if (!error && ::fsync(fd) != 0)
        error = errno;
    // A failed close counts too, but it never hides an earlier error.
    if (::close(fd) != 0 && !error)
        error = errno;
    PlaceResult result = error ? PlaceResult::NotWritten : PlaceResult::Placed;
    if (!error && ::rename(temporary, path) != 0) {
        error = errno;
        result = PlaceResult::NotRenamed;
    }
    // errno is set again after the unlink, so the caller sees the first failure and not the
    // cleanup's.
    if (result != PlaceResult::Placed) {
        ::unlink(temporary);
        errno = error;
        return result;
    }
    // The new name is in place; a folder that cannot be flushed does not undo that.
    SyncFolder(folder);
    return result;
}

bool ReplaceFile(const std::string& path, const void* data, size_t size)
{
    // The seam runs before the temporary exists, so a test that stops here finds the disk
    // untouched.
    BeforeChange(path);
    const std::string temporary = TemporaryPathFor(path);
    // A temporary left by an interrupted earlier write is simply replaced.
    const int fd = CreateTemporaryFile(temporary.c_str());
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, static_cast<const uint8_t*>(data), size, CurrentSeam());
    return PlaceTemporaryFile(fd, written, temporary.c_str(), path.c_str(), FolderOf(path).c_str()) ==
           PlaceResult::Placed;
}

void SetWriteSeam(WriteSeam seam)
{
    std::lock_guard<std::mutex> lock(gSeamMutex);
    gSeam = std::move(seam);
}

void SetChangeSeam(ChangeSeam seam)
{
    std::lock_guard<std::mutex> lock(gSeamMutex);
    gChangeSeam = std::move(seam);
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool RemoveFile(const std::string& path)
{
    struct stat info;
    // lstat looks at the name itself, so a dangling link is still removed. When nothing is at the
    // name, the function returns true without running the change seam.
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT)
        return true;
    BeforeChange(path);
    // ENOENT here means the name vanished between the check and the unlink, which still leaves it
    // gone.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool RenameFile(const std::string& from, const std::string& to)
{
    BeforeChange(from);
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool MakeFolder(const std::string& path)
{
    struct stat info;
    if (path.empty())
        return false;
    // An existing entry gives the answer at once: true only when it is a folder.
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    std::string parent = FolderOf(path);
    // The recursion stops at "." and "/". For example, "a/b/c" makes "a", then "a/b", then
    // "a/b/c".
    if (parent != path && parent != "." && parent != "/" && !MakeFolder(parent))
        return false;
    // EEXIST also counts as success, as when the folder appeared after the stat above.
    return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

std::vector<std::string> ListFolder(const std::string& path)
{
    std::vector<std::string> names;
    DIR* folder = ::opendir(path.c_str());
    if (!folder)
        return names;
    // Names come in the order readdir gives them, unsorted.
    while (dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(folder);
    return names;
}

} // namespace Corvane::Platform
