#pragma once
// Data files on the local disk. The data was written for a case-insensitive file system with either slash,
// so a name that is not found as written is matched on disk component by component, ignoring case.
// Safe to use from several threads at once: it never changes the process's working folder.

#include <cstdint>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "File/FileSystem.h"

namespace Corvane {

class FileSysLocal : public FileSystem {
public:
    // Relative paths are taken from baseDirectory (an empty one means the process's working folder).
    explicit FileSysLocal(std::string baseDirectory = "");

    const std::string& GetTypeName() const override;
    // The mode is accepted for the callers' sake: files are only ever opened for reading. An empty file is
    // a broken install, read as a missing one; so is a file of zero bytes only, what a crash leaves on some
    // file systems.
    bool Read(const std::string& path, const char* mode, FileData& out) override;
    // Why a file that is there was read as missing.
    enum class Hollow { No, Empty, Zeros };
    // The same, telling the caller whether the file was there but hollow.
    bool Read(const std::string& path, FileData& out, Hollow& hollow);

private:
    // The names of one folder by lower-case name, with the folder's change stamp when they were listed.
    // A folder changed just before it was listed may change again within the same tick of the file
    // system's clock without a new stamp: such a listing is not settled and is made again when next asked.
    struct Listing {
        int64_t changed = 0; // nanoseconds
        uint64_t inode = 0;
        bool settled = false;
        std::unordered_map<std::string, std::string> names;
    };

    bool ResolveIgnoringCase(const std::string& path, std::string& found);
    bool FindInFolder(const std::string& folder, const std::string& name, std::string& actual);
    static bool ReadOpenFile(int fd, const std::string& path, FileData& out, Hollow& hollow);

    std::string mBaseDirectory;
    std::unordered_map<std::string, Listing> mListings;
    std::shared_mutex mListingsMutex;
};

} // namespace Corvane
