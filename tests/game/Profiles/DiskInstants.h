#pragma once
// The per-user folder as a crash would leave it: its saves photographed before each change the game makes
// to them, to be put back in place for a new run of the game.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/DurableFile.h"
#include "TestSupport.h"

namespace DiskInstants {

using Folder = std::map<std::string, std::string>;

// The saves of the folder: neither a temporary file nor the log and the lock, which change as the game runs.
inline Folder Photograph(const std::string& folder)
{
    namespace fs = std::filesystem;
    Folder files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() != ".tmp" && entry.path().stem() != "brambleton" &&
            entry.path().filename() != "brambleton.log.1")
            files[entry.path().filename().string()] = TestSupport::ReadFile(entry.path().string());
    return files;
}

inline void PutBack(const std::string& folder, const Folder& files)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files)
        TestSupport::WriteFile(folder + "/" + name, bytes);
}

// Runs the action, photographing the folder before each change to it, and once more at its end; the names
// of the files changed go to `changed`.
inline std::vector<Folder> During(const std::string& folder, const std::function<void()>& action,
                                  std::vector<std::string>* changed = nullptr)
{
    std::vector<Folder> instants;
    Corvane::Platform::SetChangeSeam([&](const std::string& path) {
        instants.push_back(Photograph(folder));
        if (changed)
            changed->push_back(std::filesystem::path(path).filename().string());
    });
    action();
    Corvane::Platform::SetChangeSeam(nullptr);
    instants.push_back(Photograph(folder));
    return instants;
}

} // namespace DiskInstants
