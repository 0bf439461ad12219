#pragma once
// Stand-in: the tutorial holder's on/off flag.

#include <cstdint>

class EducationManager {
public:
    void SetEnabled(uint8_t enabled) { mEnabled = enabled; }
    uint8_t IsEnabled() const { return mEnabled; }
    uint8_t mEnabled = 1;
};
