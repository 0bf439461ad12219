#pragma once
// The crash report: when the program dies of a fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), a text
// report of the signal, the faulting address (or, for a signal sent, its sender) and the call stack is
// written to a new file that then takes the report's name, a line on stderr says whether that worked (a
// stderr that has no room, a full pipe nobody reads, is given up on after a moment), and the process ends by
// the signal as it would have without the report. A further fatal signal meanwhile
// changes neither. The handler uses async-signal-safe calls only; it runs on the crashed thread's own signal
// stack (Platform/Thread.h), so that a thread that overflowed its stack is reported too. When asked, the "Dump" box follows the
// report: no box can be shown from the crashed process, so a fresh copy of the program, started as an
// ordinary one (no blocked signals, the usual priority), shows it, and the crashed one waits.

#include <string>

namespace Corvane::Platform {

// Installs the handlers; the file is taken relative to the working folder of this moment and replaced
// by every crash that can write its report. An empty name: there is no folder for the report, and a crash
// says so and goes on to the box. With the box, the program's own file (as it is now, whatever is put at
// its path later) is started afresh to show it, so its main must first hand its arguments to
// ShowCrashBoxIfAsked. False when a handler could not be installed.
bool InstallCrashReport(const std::string& fileName, bool withBox = false);
// In a copy of the program started for the box: shows it (through AskOkCancel, so with no display only
// on stderr) and returns true, and the program ends. False for any other start.
bool ShowCrashBoxIfAsked(int argc, char** argv);
// Puts back the handlers that were there before.
void RemoveCrashReport();

} // namespace Corvane::Platform
