#include <gtest/gtest.h>

#include <cstdio>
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
    bool hasBrand = true;
    std::string brand = "   Fancy Processor 9000";

    Platform::MemoryStatus GetMemoryStatus() override
    {
        return Platform::MemoryStatus{uint64_t(3) << 30, (uint64_t(1) << 30) + (uint64_t(1) << 19),
                                      uint64_t(5) << 30, (uint64_t(2) << 30) + 12345};
    }
    uint64_t GetCpuClockHz() override { return 2600000000ull; }
    std::string GetCpuVendor() override { return "GenuineTest"; }
    bool GetCpuBrand(std::string& out) override
    {
        out = brand;
        return hasBrand;
    }
    Platform::OsVersion GetOsVersion() override { return Platform::OsVersion{"Linux", 6, 1, 76, "Debian 12"}; }
};

class FakeAdapter : public Platform::AdapterInfoSource {
public:
    bool identified = true;
    bool GetAdapterIdentifier(Platform::AdapterIdentifier& out) override
    {
        if (!identified)
            return false;
        out.driver = "llvmpipe";
        out.description = "Mesa software";
        out.driverVersion = (uint64_t(23) << 48) | (uint64_t(2) << 32) | (uint64_t(1) << 16) | 7;
        out.vendorId = 4098;
        out.deviceId = 17;
        out.subSysId = 3;
        out.revision = 1;
        return true;
    }
    uint64_t GetLocalVideoMemory() override { return identified ? 268435456 : 0; }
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
        LogManager log(LogManager::LOG_FILE);
        report();
    }
    std::istringstream text(TestSupport::ReadFile("log.log"));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line))
        lines.push_back(line.size() >= 10 ? line.substr(10) : line);
    return lines;
}

} // namespace

TEST(SystemReport, MachineLinesComeInOrder)
{
    FakeMachine machine;
    const auto lines = LoggedLines([&] { ReportSystem(machine); });
    const std::vector<std::string> expected = {
        "Engine Version 0.1",
        "",
        "Global memory status...",
        "  Total Physical Memory: 3072.00 MB",
        "  Available Physical Memory:  1024.50 MB",
        "  Total Virtual Memory: 5120 MB",
        "  Available Virtual Memory:  2048 MB",
        "",
        "Detecting CPU...",
        "  Clock: 3GHz",
        "  Vendor: GenuineTest",
        "  Brand: Fancy Processor 9000",
        "",
        "Operating System...",
        "  Type: Linux",
        "  Version: 6.1, build 76",
        "  Misc: Debian 12",
        "",
    };
    EXPECT_EQ(lines, expected);
}

TEST(SystemReport, ProcessorWithoutBrandLogsAnEmptyBrand)
{
    FakeMachine machine;
    machine.hasBrand = false;
    auto lines = LoggedLines([&] { ReportSystem(machine); });
    ASSERT_GT(lines.size(), 11u);
    EXPECT_EQ(lines[11], "  Brand: ");

    machine.hasBrand = true;
    machine.brand = std::string(60, 'x');
    lines = LoggedLines([&] { ReportSystem(machine); });
    EXPECT_EQ(lines[11], "  Brand: " + std::string(48, 'x')) << "the brand text is 48 characters at most";
}

TEST(SystemReport, AdapterLinesComeInOrder)
{
    FakeAdapter adapter;
    const auto lines = LoggedLines([&] { ReportAdapter(adapter); });
    const std::vector<std::string> expected = {
        "",
        "Adapter...",
        "  Driver: llvmpipe",
        "  Description: Mesa software",
        "  Driver version info:",
        "     Product: 23",
        "     Version: 2",
        "     SubVersion: 1",
        "     Build: 7",
        "     Vendor Id: 4098",
        "     Device Id: 17",
        "     SubSys Id: 3",
        "     Revision: 1",
        "",
        "Device Capabilities...",
        "  MaxTextureWidth: 8192",
        "  MaxTextureHeight: 4096",
        "  Mem: 268Mb",
    };
    EXPECT_EQ(lines, expected);
}

TEST(SystemReport, UnidentifiedAdapterIsReportedAndTheReportGoesOn)
{
    FakeAdapter adapter;
    adapter.identified = false;
    const auto lines = LoggedLines([&] { ReportAdapter(adapter); });
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1], "Error GetAdapterIdentifier");
    EXPECT_EQ(lines[3], "  Driver: ");
    EXPECT_EQ(lines[6], "     Product: 0");
    EXPECT_EQ(lines[18], "  Mem: 0Mb");
}

TEST(SystemReport, ThisMachineAnswersFromProc)
{
    Platform::ProcSystemInfo machine;
    const auto memory = machine.GetMemoryStatus();
    EXPECT_GT(memory.totalPhysical, 0u);
    EXPECT_LE(memory.availablePhysical, memory.totalPhysical);
    EXPECT_GE(memory.totalVirtual, memory.totalPhysical);
    const auto os = machine.GetOsVersion();
    EXPECT_EQ(os.type, "Linux");
    EXPECT_GT(os.major, 0);
    const auto lines = LoggedLines([&] { ReportSystem(machine); });
    EXPECT_EQ(lines.size(), 18u);
}
