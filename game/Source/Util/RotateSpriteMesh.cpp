/*
 * Rotates the (u, v) of each grid vertex of a mesh by the angle speed × time about a pivot in
 * normalised texture space, writing each vertex's x and y back as they were read.
 */
#include "Util/RotateSpriteMesh.h"

#include <cmath>

#include "Render/Mesh.h"

void RotateSpriteMesh(Corvane::Mesh* mesh, float speed, float time, float fx, float fy)
{
    if (!mesh || !mesh->HasGrid())
        return;
    const float width = mesh->GetImageWidth();
    const float height = mesh->GetImageHeight();
    if (width == 0.0f || height == 0.0f)
        return;
    const float angle = speed * time;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Corvane::Rect src = mesh->GetSrcRect();
    // The pivot in normalised texture space: a source rect from 64 to 128 on a 256-wide image with
    // fx 0.5 gives pu = 0.25 + 0.125 = 0.375.
    const float pu = src.left / width + (src.right - src.left) * fx / width;
    const float pv = src.top / height + (src.bottom - src.top) * fy / height;
    for (uint16_t row = 0; row < mesh->GetRows(); ++row) {
        for (uint16_t col = 0; col < mesh->GetColumns(); ++col) {
            float x = 0.0f, y = 0.0f, u = 0.0f, v = 0.0f;
            mesh->GetVertex(row, col, &x, &y, &u, &v);
            const float a = u - pu;
            const float b = v - pv;
            mesh->SetVertex(row, col, x, y, a * c - b * s + pu, b * c + a * s + pv);
        }
    }
}
