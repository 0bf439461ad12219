#pragma once
// A 4x4 transform for row vectors (p' = p x M), with the few builders the projection needs.

namespace Corvane {

struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return Matrix4(); }
    static Matrix4 Scaling(float x, float y, float z);
    static Matrix4 Translation(float x, float y, float z);
    // Maps the box left..right, bottom..top, zNear..zFar to x, y in -1..1 and z in 0..1 (left-handed).
    static Matrix4 OrthoOffCenter(float left, float right, float bottom, float top, float zNear, float zFar);

    // Applies this transform first, then the other.
    Matrix4 operator*(const Matrix4& other) const;

    // Transforms the point (x, y, z, 1); w is always 1 for the affine transforms built here.
    void TransformPoint(float x, float y, float z, float out[3]) const;
};

} // namespace Corvane
