#pragma once
// Stand-in for the tutorial holder: no tutorial runs yet; its on/off flag is kept for the settings.

#include <cstdint>

class EducationManager {
public:
    void Update(float) {}
    void SetEnabled(uint8_t enabled) { mEnabled = enabled; }
    uint8_t IsEnabled() const { return mEnabled; }

private:
    uint8_t mEnabled = 1;
};
