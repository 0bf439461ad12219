#pragma once
// The alignment flags shared by containers, texts and the font's drawing calls, and the layout words that
// name them ("HAlign", "VAlign"; exact and case-sensitive, any other word names none).

#include <cstdint>
#include <string_view>

namespace Corvane {

enum Alignment : uint32_t {
    ALIGN_LEFT = 1,
    ALIGN_RIGHT = 2,
    ALIGN_VCENTER = 4,
    ALIGN_HCENTER = 8,
    ALIGN_TOP = 16,
    ALIGN_BOTTOM = 32,
};

inline uint32_t HAlignFlag(std::string_view word)
{
    if (word == "center")
        return ALIGN_HCENTER;
    if (word == "left")
        return ALIGN_LEFT;
    if (word == "right")
        return ALIGN_RIGHT;
    return 0;
}

inline uint32_t VAlignFlag(std::string_view word)
{
    if (word == "center")
        return ALIGN_VCENTER;
    if (word == "top")
        return ALIGN_TOP;
    if (word == "bottom")
        return ALIGN_BOTTOM;
    return 0;
}

} // namespace Corvane
