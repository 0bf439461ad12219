#pragma once
// The machine's answers for the start-up report, read from /proc, uname and /etc/os-release.

#include "Platform/SystemInfoSource.h"

namespace Corvane::Platform {

class ProcSystemInfo : public SystemInfoSource {
public:
    MemoryStatus GetMemoryStatus() override;
    uint64_t GetCpuClockHz() override;
    std::string GetCpuVendor() override;
    bool GetCpuBrand(std::string& brand) override;
    OsVersion GetOsVersion() override;
};

} // namespace Corvane::Platform
