#pragma once
// Whether a debugger watches the process, and a breakpoint for it.

namespace Corvane::Platform {

bool IsDebuggerAttached();
void BreakIntoDebugger();

} // namespace Corvane::Platform
