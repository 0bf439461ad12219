/*
 * Builds and combines row-vector transforms: Scaling and Translation start from the identity given
 * by the member initializer, then overwrite the diagonal or the bottom row, which holds the offset
 * added to every point.
 */
#include "Util/Matrix4.h"

namespace Corvane {

Matrix4 Matrix4::Scaling(float x, float y, float z)
{
    Matrix4 r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

Matrix4 Matrix4::Translation(float x, float y, float z)
{
    Matrix4 r;
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix4 Matrix4::OrthoOffCenter(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4 r;
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = 1.0f / (zFar - zNear);
    // With left 0 and right 800 this is -1, so x 0 maps to -1 and x 800 to 800 × 2/800 - 1 = 1.
    r.m[3][0] = (left + right) / (left - right);
    r.m[3][1] = (top + bottom) / (bottom - top);
    r.m[3][2] = zNear / (zNear - zFar);
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[i][k] * other.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

void Matrix4::TransformPoint(float x, float y, float z, float out[3]) const
{
    for (int j = 0; j < 3; ++j)
        out[j] = x * m[0][j] + y * m[1][j] + z * m[2][j] + m[3][j];
}

} // namespace Corvane
