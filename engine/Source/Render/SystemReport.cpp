/*
 * Writes the start-up report to the log from what a platform info source answers. ReportSystem
 * covers engine version, memory, CPU and operating system. ReportAdapter covers adapter identity,
 * the packed driver version fields and device limits. Blank lines separate the sections, and a
 * failed query falls back to empty or default values so every line is still written.
 */
#include "Render/SystemReport.h"

#include <cmath>
#include <string>

#include "Log/LogManager.h"
#include "Platform/AdapterInfoSource.h"
#include "Platform/SystemInfoSource.h"

namespace Corvane {

namespace {

constexpr size_t kBrandLength = 48;

void Blank()
{
    LogWrite("%s", "");
}

// The brand text as it is shown: at most 48 characters, from the first that is not a blank.
std::string ShownBrand(const std::string& raw)
{
    // Cut to 48 characters, then at the first NUL, then leading blanks are dropped; for example "
    // ABC\0xyz" becomes "ABC". Trailing blanks stay, and an all-blank brand becomes empty.
    std::string brand = raw.substr(0, std::min(raw.size(), kBrandLength));
    // With no NUL, find returns npos and substr keeps the whole string.
    brand = brand.substr(0, brand.find('\0'));
    const size_t start = brand.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : brand.substr(start);
}

} // namespace

void ReportSystem(Platform::SystemInfoSource& source)
{
    LogWrite("Engine Version 0.1");

    const Platform::MemoryStatus memory = source.GetMemoryStatus();
    Blank();
    LogWrite("Global memory status...");
    // Computed in float and shown with two decimals; the virtual-memory lines below shift by 20
    // instead, which truncates to whole MB (3,221,225,472 bytes gives 3072).
    LogWrite("  Total Physical Memory: %.02f MB", double(float(memory.totalPhysical) / 1048576.0f));
    LogWrite("  Available Physical Memory:  %.02f MB", double(float(memory.availablePhysical) / 1048576.0f));
    LogWrite("  Total Virtual Memory: %u MB", unsigned(memory.totalVirtual >> 20));
    LogWrite("  Available Virtual Memory:  %u MB", unsigned(memory.availableVirtual >> 20));

    Blank();
    LogWrite("Detecting CPU...");
    // Hz to GHz rounded to the nearest whole number: 2.6e9 is logged as 3GHz.
    LogWrite("  Clock: %iGHz", int(std::lround(double(source.GetCpuClockHz()) / 1e9)));
    LogWrite("  Vendor: %s", source.GetCpuVendor().c_str());
    std::string brand;
    // A failed query logs an empty brand, whatever the source left in the string.
    if (!source.GetCpuBrand(brand))
        brand.clear();
    LogWrite("  Brand: %s", ShownBrand(brand).c_str());

    const Platform::OsVersion os = source.GetOsVersion();
    Blank();
    LogWrite("Operating System...");
    // An empty type is logged as "Unknown".
    LogWrite("  Type: %s", os.type.empty() ? "Unknown" : os.type.c_str());
    LogWrite("  Version: %i.%i, build %i", os.major, os.minor, os.build);
    LogWrite("  Misc: %s", os.misc.c_str());
    Blank();
}

void ReportAdapter(Platform::AdapterInfoSource& source)
{
    Blank();
    Platform::AdapterIdentifier id;
    if (!source.GetAdapterIdentifier(id)) {
        LogWrite("Error GetAdapterIdentifier");
        // Reset so a failed query logs the default fields rather than whatever the source wrote.
        id = Platform::AdapterIdentifier{};
    }
    LogWrite("Adapter...");
    LogWrite("  Driver: %s", id.driver.c_str());
    LogWrite("  Description: %s", id.description.c_str());
    LogWrite("  Driver version info:");
    // The 64-bit driver version packs four 16-bit fields, highest first: product, version,
    // subversion, build. For example 0x0001000200030004 logs 1, 2, 3, 4.
    const uint32_t high = uint32_t(id.driverVersion >> 32);
    const uint32_t low = uint32_t(id.driverVersion);
    LogWrite("     Product: %i", int(high >> 16));
    LogWrite("     Version: %i", int(high & 0xFFFF));
    LogWrite("     SubVersion: %i", int(low >> 16));
    LogWrite("     Build: %i", int(low & 0xFFFF));
    LogWrite("     Vendor Id: %i", int(id.vendorId));
    LogWrite("     Device Id: %i", int(id.deviceId));
    LogWrite("     SubSys Id: %i", int(id.subSysId));
    LogWrite("     Revision: %i", int(id.revision));
    Blank();

    const uint64_t videoMemory = source.GetLocalVideoMemory();
    int maxWidth = 0, maxHeight = 0;
    // The return value is not checked; the sizes log as 0 unless the source sets them.
    source.GetMaxTextureSize(maxWidth, maxHeight);
    LogWrite("Device Capabilities...");
    LogWrite("  MaxTextureWidth: %i", maxWidth);
    LogWrite("  MaxTextureHeight: %i", maxHeight);
    // Decimal megabytes with no decimals, unlike the binary MB above: 4,294,967,296 bytes shows as
    // 4295Mb.
    LogWrite("  Mem: %.fMb", double(videoMemory) / 1000000.0);
}

} // namespace Corvane
