#pragma once
// A cell of the level field grid: column i and row j.

#include <cstdint>

namespace Corvane {

struct IJ {
    int32_t i = 0;
    int32_t j = 0;

    IJ() = default;
    // Each value is truncated toward zero.
    IJ(float i_, float j_) : i(Truncate(i_)), j(Truncate(j_)) {}

    IJ& Set(float i_, float j_)
    {
        i = Truncate(i_);
        j = Truncate(j_);
        return *this;
    }

private:
    // A value from data may be NaN or out of range, which a plain conversion leaves undefined.
    static int32_t Truncate(float v)
    {
        if (!(v == v))
            return 0;
        if (v >= 2147483648.0f)
            return INT32_MAX;
        if (v <= -2147483648.0f)
            return INT32_MIN;
        return int32_t(v);
    }
};

} // namespace Corvane
