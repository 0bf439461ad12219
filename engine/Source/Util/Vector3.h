#pragma once
// Three floats: a position with depth, or a three-value record from the data.

namespace Corvane {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

} // namespace Corvane
