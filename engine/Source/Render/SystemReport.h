#pragma once
// The start-up report in the log: the machine before the graphics device is made, the adapter after it.

namespace Corvane {

namespace Platform {
class AdapterInfoSource;
class SystemInfoSource;
} // namespace Platform

// Engine version, memory, processor and operating system.
void ReportSystem(Platform::SystemInfoSource& source);
// Adapter identity, driver version, video memory and texture limits.
void ReportAdapter(Platform::AdapterInfoSource& source);

} // namespace Corvane
