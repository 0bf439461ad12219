#pragma once
// The per-user folder where a program keeps its own files (profiles, saves, its lock).

#include <string>

namespace Corvane::Platform {

// $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, made (with any missing parents, readable by the user
// only) when it does not exist yet. Paths are joined with '/'. Empty when no home is known or the folder
// cannot be made.
std::string UserDataFolder(const std::string& name);
// Where that folder is, whether or not it exists or can be made; empty when no home is known.
std::string UserDataPath(const std::string& name);

} // namespace Corvane::Platform
