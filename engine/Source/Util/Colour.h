#pragma once
// A tint as four floats in 0..1, packed on demand into the A8R8G8B8 vertex colour.

#include <cstdint>

namespace Corvane {

struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    Colour() = default;
    Colour(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    uint32_t GetARGB() const;
};

} // namespace Corvane
