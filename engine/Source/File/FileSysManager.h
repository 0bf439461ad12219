#pragma once
// Finds data files: each search folder in the order added, then the base folder itself, all taken from the
// base folder (the one that was current when the manager was made, unless a program names its own). Used
// from the main thread and the loading thread.

#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

#include "File/FileData.h"
#include "File/FileSysLocal.h"
#include "Util/Singleton.h"

namespace Corvane {

class FileSysManager : public Singleton<FileSysManager> {
public:
    FileSysManager();
    ~FileSysManager() override = default;

    // Appends a search folder unless the same text is already listed.
    void AddPath(const std::string& folder);
    // Reads the whole file into out from the first place that has it; false when none does.
    bool FindFileData(const std::string& name, const char* mode, FileData& out);
    bool FindFileData(const std::string& name, FileData& out) { return FindFileData(name, "rb", out); }

    std::vector<std::string> GetPaths() const;
    // The folder relative names are taken from. A program that keeps its data apart from the folder it was
    // started in names that folder here, before anything is read.
    void SetWorkDirectory(const std::string& folder);
    std::string GetWorkDirectory() const;
    // A name as a path on disk: taken from the base folder unless it is absolute.
    std::string LocalPath(const std::string& name) const;

    // Tells a fault of the file of that name (missing, empty, damaged): a warning (an error, when asked) the
    // first time the name is told in this run, a trace line after that. A level asks for an effect's picture
    // hundreds of times; a picture that is not there is still one warning. A fault given in words of its own
    // (a script's error message) is told once for those words, whatever was told of the file before; what
    // follows from it under the name alone (no table read) is not told again.
    void TellFault(const std::string& name, const std::string& line, bool error = false, const std::string& fault = "");

private:
    std::string mWorkDirectory;
    std::vector<std::string> mPaths;
    mutable std::shared_mutex mPathsMutex;
    std::unique_ptr<FileSysLocal> mLocal;
    std::set<std::string> mToldFaults; // lower case, with forward slashes
    std::mutex mToldMutex;
};

CORVANE_DECLARE_ACCESSOR(FileSysManager)

// TellFault through the file manager there is; with none, always a warning.
void LogFileFault(const std::string& name, const std::string& line, bool error = false, const std::string& fault = "");

} // namespace Corvane
