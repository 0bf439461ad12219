#pragma once
// What the start-up report asks the graphics device once it exists: the adapter's identity, its video memory
// and its largest texture. The graphics device answers from its driver's strings.

#include <cstdint>
#include <string>

namespace Corvane::Platform {

struct AdapterIdentifier {
    std::string driver;
    std::string description;
    uint64_t driverVersion = 0; // product, version, sub-version and build, 16 bits each from the top
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
    uint32_t subSysId = 0;
    uint32_t revision = 0;
};

class AdapterInfoSource {
public:
    virtual ~AdapterInfoSource() = default;
    // False when the adapter cannot be identified.
    virtual bool GetAdapterIdentifier(AdapterIdentifier& out) = 0;
    // Local video memory in bytes; 0 when it cannot be told.
    virtual uint64_t GetLocalVideoMemory() = 0;
    virtual void GetMaxTextureSize(int& width, int& height) = 0;
};

} // namespace Corvane::Platform
