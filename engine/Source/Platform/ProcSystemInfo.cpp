/*
 * Answers each system-info query by scanning a text file for the first line whose key matches
 * whole and returning the text after the separator. Memory figures come from /proc/meminfo in kB
 * and are scaled to bytes. The OS version combines uname with PRETTY_NAME from /etc/os-release.
 */
#include "Platform/ProcSystemInfo.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace Corvane::Platform {

namespace {

// The value after "key:" on the first line of the file that starts with key; empty when there is none.
std::string FindField(const char* path, const std::string& key, char separator = ':')
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        // A line shorter than the key also fails this prefix test.
        if (line.compare(0, key.size(), key) != 0)
            continue;
        const size_t sep = line.find(separator, key.size());
        if (sep == std::string::npos)
            continue;
        // The key must be whole: "cpu MHz" must not match "cpu MHz max".
        const std::string between = line.substr(key.size(), sep - key.size());
        if (between.find_first_not_of(" \t") != std::string::npos)
            continue;
        // A key followed only by blanks gives an empty string, the same as no match.
        size_t start = line.find_first_not_of(" \t", sep + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return std::string();
}

// A missing field parses as 0; "MemTotal: 16384 kB" gives 16384 * 1024 = 16777216 bytes.
uint64_t MemInfoBytes(const char* key)
{
    // Values are in kB.
    return std::strtoull(FindField("/proc/meminfo", key).c_str(), nullptr, 10) * 1024;
}

} // namespace

MemoryStatus ProcSystemInfo::GetMemoryStatus()
{
    MemoryStatus m;
    m.totalPhysical = MemInfoBytes("MemTotal");
    m.availablePhysical = MemInfoBytes("MemAvailable");
    // Virtual figures are physical plus swap, so without swap both pairs are equal.
    m.totalVirtual = m.totalPhysical + MemInfoBytes("SwapTotal");
    m.availableVirtual = m.availablePhysical + MemInfoBytes("SwapFree");
    return m;
}

uint64_t ProcSystemInfo::GetCpuClockHz()
{
    const std::string mhz = FindField("/proc/cpuinfo", "cpu MHz");
    // Only the first core's line is read: "2400.000" gives 2400000000 Hz, and a missing field
    // gives 0.
    return uint64_t(std::strtod(mhz.c_str(), nullptr) * 1e6);
}

std::string ProcSystemInfo::GetCpuVendor()
{
    return FindField("/proc/cpuinfo", "vendor_id");
}

bool ProcSystemInfo::GetCpuBrand(std::string& brand)
{
    brand = FindField("/proc/cpuinfo", "model name");
    return !brand.empty();
}

OsVersion ProcSystemInfo::GetOsVersion()
{
    OsVersion os;
    utsname names{};
    if (uname(&names) == 0) {
        os.type = names.sysname;
        // A release such as "5.4.2-foo" fills 5, 4 and 2; fields sscanf cannot read keep their
        // defaults.
        std::sscanf(names.release, "%d.%d.%d", &os.major, &os.minor, &os.build);
        os.misc = names.version;
    }
    std::string pretty = FindField("/etc/os-release", "PRETTY_NAME", '=');
    // Strips surrounding double quotes; a lone quote character stays as it is.
    if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"')
        pretty = pretty.substr(1, pretty.size() - 2);
    if (!pretty.empty())
        os.misc = pretty;
    return os;
}

} // namespace Corvane::Platform
