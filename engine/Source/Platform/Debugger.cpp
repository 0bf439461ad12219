/*
 * Detects a tracer through the process status file and stops at a breakpoint by raising SIGTRAP.
 */
#include "Platform/Debugger.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Corvane::Platform {

bool IsDebuggerAttached()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return false;
    char line[256];
    bool traced = false;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            // TracerPid is 0 when untraced. A file that cannot be opened, or a missing line,
            // counts as no debugger.
            traced = std::atoi(line + 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return traced;
}

void BreakIntoDebugger()
{
    std::raise(SIGTRAP);
}

} // namespace Corvane::Platform
