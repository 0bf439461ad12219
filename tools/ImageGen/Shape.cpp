/*
 * Builds shapes as a bounding box plus numbers kept in mA, or a corner list for polygons. Distance
 * answers the signed distance from a point to the shape's edge: negative inside, zero on the edge,
 * positive outside.
 */
#include "ImageGen/Shape.h"

#include <algorithm>
#include <cmath>

namespace Tools {

namespace {
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    float dx = bx - ax, dy = by - ay;
    float lengthSquared = dx * dx + dy * dy;
    // Projects the point onto the segment, clamped to its ends. A zero-length segment measures to
    // its single point.
    float t = lengthSquared > 0.0f ? std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}
} // namespace

Shape Shape::RoundedRect(float x, float y, float w, float h, float radius)
{
    Shape s(Kind::RoundedRect, {x, y, x + w, y + h});
    // The radius is limited to half the shorter side. For example, w 20, h 10, radius 8 gives r 5,
    // so the short ends become half circles.
    float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    s.mA[0] = x + w * 0.5f, s.mA[1] = y + h * 0.5f, s.mA[2] = w * 0.5f, s.mA[3] = h * 0.5f, s.mA[4] = r;
    return s;
}

Shape Shape::Ellipse(float cx, float cy, float rx, float ry)
{
    Shape s(Kind::Ellipse, {cx - rx, cy - ry, cx + rx, cy + ry});
    // Tiny radii are raised to 0.01 so Distance never divides by zero.
    s.mA[0] = cx, s.mA[1] = cy, s.mA[2] = std::max(rx, 0.01f), s.mA[3] = std::max(ry, 0.01f);
    return s;
}

Shape Shape::Line(float x0, float y0, float x1, float y1, float width)
{
    float h = width * 0.5f;
    // The box grows by half the width on every side to hold the line's thickness.
    Shape s(Kind::Line, {std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h});
    s.mA[0] = x0, s.mA[1] = y0, s.mA[2] = x1, s.mA[3] = y1, s.mA[4] = h;
    return s;
}

Shape Shape::Polygon(std::vector<float> corners)
{
    // The box starts at the first corner; callers must pass at least one corner pair.
    Bounds box{corners[0], corners[1], corners[0], corners[1]};
    for (size_t i = 0; i + 1 < corners.size(); i += 2) {
        box.left = std::min(box.left, corners[i]), box.right = std::max(box.right, corners[i]);
        box.top = std::min(box.top, corners[i + 1]), box.bottom = std::max(box.bottom, corners[i + 1]);
    }
    Shape s(Kind::Polygon, box);
    s.mCorners = std::move(corners);
    return s;
}

float Shape::Distance(float x, float y) const
{
    switch (mKind) {
    case Kind::RoundedRect: {
        float r = mA[4];
        float qx = std::fabs(x - mA[0]) - (mA[2] - r);
        float qy = std::fabs(y - mA[1]) - (mA[3] - r);
        // Rounded-box distance: the box is shrunk by r, measured from its corners or sides, and r
        // is taken off again.
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    }
    case Kind::Ellipse: {
        // Scaled circle distance: exact for circles, close enough at an ellipse's edge for smoothing.
        float nx = (x - mA[0]) / mA[2], ny = (y - mA[1]) / mA[3];
        return (std::hypot(nx, ny) - 1.0f) * std::min(mA[2], mA[3]);
    }
    case Kind::Line:
        // A line is the set of points within half its width of the segment.
        return SegmentDistance(x, y, mA[0], mA[1], mA[2], mA[3]) - mA[4];
    case Kind::Polygon: {
        size_t n = mCorners.size() / 2;
        float nearest = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float ax = mCorners[i * 2], ay = mCorners[i * 2 + 1];
            float bx = mCorners[j * 2], by = mCorners[j * 2 + 1];
            nearest = std::min(nearest, SegmentDistance(x, y, ax, ay, bx, by));
            // Even-odd crossing test: a ray to the right flips inside at each edge it crosses, so
            // self-crossing polygons leave their overlaps empty.
            if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    }
    }
    return 1e30f;
}

} // namespace Tools
