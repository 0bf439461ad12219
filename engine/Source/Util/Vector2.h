/*
 * A plain two-float vector with component-wise arithmetic, exact equality, and a length and
 * normalisation that leave the zero vector alone.
 */
#pragma once
// A position, size or direction in pixels.

#include <cmath>

namespace Corvane {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    Vector2() = default;
    Vector2(float x_, float y_) : x(x_), y(y_) {}

    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator!=(const Vector2& o) const { return x != o.x || y != o.y; }
    // == is defined through !=, so both compare exactly. A NaN component makes a vector unequal
    // even to itself.
    bool operator==(const Vector2& o) const { return !(*this != o); }

    float Length() const { return std::sqrt(x * x + y * y); }
    Vector2& Normalise()
    {
        float length = std::sqrt(x * x + y * y);
        // A zero vector stays zero instead of turning into NaN through 1/0.
        if (length == 0.0f)
            return *this;
        float inverse = 1.0f / length;
        x *= inverse;
        y *= inverse;
        return *this;
    }
};

} // namespace Corvane
