#pragma once
// The folder the running program's file is in, whatever folder it was started from.

#include <string>

namespace Corvane::Platform {

// An absolute path without the closing '/'; empty when the system cannot tell.
std::string ProgramFolder();

} // namespace Corvane::Platform
