#pragma once
// A shape of the image generator, described by its signed distance: negative inside, positive outside, in
// pixels. Painting from distances gives smooth edges and inner strokes of any width for every kind alike.

#include <vector>

namespace Tools {

struct Bounds {
    float left, top, right, bottom;
};

class Shape {
public:
    static Shape RoundedRect(float x, float y, float w, float h, float radius);
    static Shape Ellipse(float cx, float cy, float rx, float ry);
    // A straight stroke with round ends.
    static Shape Line(float x0, float y0, float x1, float y1, float width);
    // Corners in order; the polygon may be concave (even-odd rule).
    static Shape Polygon(std::vector<float> corners);

    float Distance(float x, float y) const;
    const Bounds& Box() const { return mBox; }

private:
    enum class Kind { RoundedRect, Ellipse, Line, Polygon };
    Shape(Kind kind, Bounds box) : mKind(kind), mBox(box) {}

    Kind mKind;
    Bounds mBox;
    float mA[6] = {}; // the kind's own numbers
    std::vector<float> mCorners;
};

} // namespace Tools
