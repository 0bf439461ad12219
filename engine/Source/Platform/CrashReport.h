#pragma once
// The crash report: when the program dies of a fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), a text
// report of the signal, the faulting address and the call stack is written to a file, a line says so on
// stderr, and the signal is raised again so that the process ends as it would have without the report.
// The handler uses async-signal-safe calls only; no dialog is shown.

#include <string>

namespace Corvane::Platform {

// Installs the handlers; the file is taken relative to the working folder of this moment and replaced
// by every crash. False when a handler could not be installed.
bool InstallCrashReport(const std::string& fileName);
// Puts back the handlers that were there before.
void RemoveCrashReport();

} // namespace Corvane::Platform
