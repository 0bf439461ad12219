#pragma once
// Floats from data or game code turned into whole numbers without the undefined behaviour of a plain
// conversion: a NaN, an infinity or a value far outside int must never reach one.

namespace Corvane {

// Truncated towards zero; NaN gives 0, and the result stays within +-2^24, far inside int, so that the
// difference of two never overflows. Positions and pixel sizes use it.
inline int ToWholePixel(float value)
{
    constexpr float kLimit = float(1 << 24);
    if (!(value > -kLimit))
        return value < 0.0f ? -(1 << 24) : 0;
    return value < kLimit ? int(value) : (1 << 24);
}

} // namespace Corvane
