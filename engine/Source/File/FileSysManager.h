#pragma once
// Finds data files: each search folder in the order added, then the working folder, all taken from the
// folder that was current when the manager was made. Used from the main thread and the loading thread.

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
    const std::string& GetWorkDirectory() const { return mWorkDirectory; }

private:
    std::string mWorkDirectory;
    std::vector<std::string> mPaths;
    mutable std::shared_mutex mPathsMutex;
    FileSysLocal mLocal;
};

CORVANE_DECLARE_ACCESSOR(FileSysManager)

} // namespace Corvane
