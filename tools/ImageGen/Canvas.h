#pragma once
// The image generator's drawing surface: shapes filled or stroked with a colour or a two-colour gradient,
// and tinted glyphs, each laid over what is there. Pixels are kept premultiplied in floats until the end.

#include <vector>

#include "ImageGen/Shape.h"
#include "ToolKit/RgbaImage.h"
#include "ToolKit/Rgba.h"

namespace Tools {

struct Paint {
    Rgba from;
    Rgba to;           // equal to `from` for a plain colour
    bool horizontal = false; // the gradient runs left to right instead of top to bottom

    static Paint Plain(const Rgba& colour) { return Paint{colour, colour, false}; }
};

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // Fills the shape (strokeWidth 0) or strokes a band of that width just inside its edge. The gradient
    // spans the shape's box.
    void Draw(const Shape& shape, const Paint& paint, float strokeWidth = 0.0f);
    // Lays the rectangle (sx, sy, w, h) of a picture at (dx, dy), its colours multiplied by the tint.
    void Blit(const RgbaImage& source, int sx, int sy, int w, int h, int dx, int dy, const Rgba& tint);

    Rgba Pixel(int x, int y) const; // straight alpha, for checks
    RgbaImage ToImage() const;

private:
    void Blend(int x, int y, float r, float g, float b, float a);

    int mWidth;
    int mHeight;
    std::vector<float> mPixels; // premultiplied R, G, B, A
};

} // namespace Tools
