#pragma once
// What the start-up report asks about the machine: memory, processor and operating system. The machine's own
// answers come from ProcSystemInfo; tests give their own.

#include <cstdint>
#include <string>

namespace Corvane::Platform {

struct MemoryStatus {
    uint64_t totalPhysical = 0;
    uint64_t availablePhysical = 0;
    uint64_t totalVirtual = 0; // memory and swap together
    uint64_t availableVirtual = 0;
};

struct OsVersion {
    std::string type; // the kernel's name; empty when unknown
    int major = 0;
    int minor = 0;
    int build = 0;
    std::string misc; // the distribution's name
};

class SystemInfoSource {
public:
    virtual ~SystemInfoSource() = default;
    virtual MemoryStatus GetMemoryStatus() = 0;
    // The processor's clock in Hz; 0 when it cannot be told.
    virtual uint64_t GetCpuClockHz() = 0;
    virtual std::string GetCpuVendor() = 0;
    // The processor's brand text as the processor gives it (it may begin with blanks); false when it has none.
    virtual bool GetCpuBrand(std::string& brand) = 0;
    virtual OsVersion GetOsVersion() = 0;
};

} // namespace Corvane::Platform
