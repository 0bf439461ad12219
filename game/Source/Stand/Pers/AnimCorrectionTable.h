#pragma once
// Stand-in for the table that places carried goods in a character's hand, per animation and goods frame:
// nothing is read, so there is no correction for anything.

#include <cstdint>
#include <string>

class AnimCorrectionTable {
public:
    struct CorrectionRecord {
        float angle = 0.0f;
        float sX = 0.0f;
        float sY = 0.0f;
        float pX = 0.0f;
        float pY = 0.0f;
    };

    void Load(const std::string& file, const std::string& table) {}
    const CorrectionRecord* Find(const std::string& name, int32_t id) const { return nullptr; }
};
