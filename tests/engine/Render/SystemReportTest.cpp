/*
 * Checks the text ReportSystem and ReportAdapter write to the log, line by line, using fake
 * sources with fixed values. FakeAdapter's identified flag switches its identifier call to fail.
 * LoggedLines gives each report a LogManager that writes "log.log" only for that call, then reads
 * the file back with the time stamps removed. The real ProcSystemInfo is checked only for how many
 * lines it produces.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Log/LogManager.h"
#include "Platform/AdapterInfoSource.h"
#include "Platform/ProcSystemInfo.h"
#include "Render/SystemReport.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {

class FakeMachine : public Platform::SystemInfoSource {
public:
    Platform::MemoryStatus GetMemoryStatus() override
    {
        // Total memory is 3 GiB (3072.00 MB) and available memory is 1 GiB plus 512 KiB (1024.50
        // MB). The virtual figures are 5 GiB and 2 GiB plus 12345 bytes, shown as whole megabytes:
        // 5120 and 2048.
        return Platform::MemoryStatus{uint64_t(3) << 30, (uint64_t(1) << 30) + (uint64_t(1) << 19), uint64_t(5) << 30,
                                      (uint64_t(2) << 30) + 12345};
    }
    // 2600000000 Hz is shown as "3GHz".
    uint64_t GetCpuClockHz() override { return 2600000000ull; }
    std::string GetCpuVendor() override { return "GenuineTest"; }
    bool GetCpuBrand(std::string& out) override
    {
        // The first 48 characters of this text are 3 blanks, 20 letters and 25 x's, and the report
        // keeps those without the blanks.
        out = "   Fancy Processor 9000" + std::string(60, 'x');
        return true;
    }
    Platform::OsVersion GetOsVersion() override { return Platform::OsVersion{"Linux", 6, 1, 76, "Debian 12"}; }
};

class FakeAdapter : public Platform::AdapterInfoSource {
public:
    bool identified = true;
    bool GetAdapterIdentifier(Platform::AdapterIdentifier& out) override
    {
        out.driver = "llvmpipe";
        out.description = "Mesa software";
        // Four 16-bit fields from the top: 23, 2, 1 and 7 are reported as Product, Version,
        // SubVersion and Build.
        out.driverVersion = (uint64_t(23) << 48) | (uint64_t(2) << 32) | (uint64_t(1) << 16) | 7;
        out.vendorId = 4098;
        out.deviceId = 17;
        out.subSysId = 3;
        out.revision = 1;
        return identified;
    }
    // 268435456 bytes is shown as "268Mb", that is, whole millions of bytes.
    uint64_t GetLocalVideoMemory() override { return 268435456; }
    void GetMaxTextureSize(int& w, int& h) override
    {
        w = 8192;
        h = 4096;
    }
};

// Runs the report with a log file and returns its lines without their time stamps.
template <typename F>
std::vector<std::string> LoggedLines(F report)
{
    {
        // The manager ends with the block, before the file is read back.
        LogManager log(LogManager::LOG_FILE);
        report();
    }
    std::istringstream text(TestSupport::ReadFile("log.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line.size() >= 10 ? line.substr(10) : line);
    return lines;
}

} // namespace

TEST(SystemReport, MachineLinesComeInOrder)
{
    FakeMachine machine;
    const std::vector<std::string> expected = {
        "Engine Version 0.1", "", "Global memory status...", "  Total Physical Memory: 3072.00 MB",
        "  Available Physical Memory:  1024.50 MB", "  Total Virtual Memory: 5120 MB",
        "  Available Virtual Memory:  2048 MB", "", "Detecting CPU...", "  Clock: 3GHz", "  Vendor: GenuineTest",
        // The brand text is 48 characters at most, without its leading blanks.
        "  Brand: Fancy Processor 9000" + std::string(48 - 23, 'x'), "", "Operating System...", "  Type: Linux",
        "  Version: 6.1, build 76", "  Misc: Debian 12", ""};
    EXPECT_EQ(LoggedLines([&] { ReportSystem(machine); }), expected);
    Platform::ProcSystemInfo proc;
    // The real source produces the same 18 lines.
    EXPECT_EQ(LoggedLines([&] { ReportSystem(proc); }).size(), 18u);
}

TEST(SystemReport, AdapterLinesComeInOrderAndAnUnidentifiedAdapterIsReported)
{
    FakeAdapter adapter;
    const std::vector<std::string> expected = {
        "", "Adapter...", "  Driver: llvmpipe", "  Description: Mesa software", "  Driver version info:",
        "     Product: 23", "     Version: 2", "     SubVersion: 1", "     Build: 7", "     Vendor Id: 4098",
        "     Device Id: 17", "     SubSys Id: 3", "     Revision: 1", "", "Device Capabilities...",
        "  MaxTextureWidth: 8192", "  MaxTextureHeight: 4096", "  Mem: 268Mb"};
    EXPECT_EQ(LoggedLines([&] { ReportAdapter(adapter); }), expected);
    adapter.identified = false;
    // When identification fails, an error line follows the opening blank, which makes 19 lines.
    // The driver prints empty even though the fake filled it in before failing.
    const auto lines = LoggedLines([&] { ReportAdapter(adapter); });
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1], "Error GetAdapterIdentifier");
    EXPECT_EQ(lines[3], "  Driver: ");
}
