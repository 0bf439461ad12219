#pragma once
// The image generator's drawing surface: shapes filled or stroked with a colour or a two-colour gradient,
// and tinted glyphs, each laid over what is there, all shifted by the current origin (so that a command can
// be drawn again elsewhere). Pixels are kept premultiplied in floats until the end.

#include <vector>

#include "ImageGen/Shape.h"
#include "ToolKit/RgbaImage.h"
#include "ToolKit/Rgba.h"

namespace Tools {

struct Paint {
    // Top to bottom, left to right, or from the middle of the shape's box out to its edge (an ellipse
    // fitted to the box), which makes soft round spots and glows.
    enum class Direction { Vertical, Horizontal, Radial };

    Rgba from;
    Rgba to; // equal to `from` for a plain colour
    Direction direction = Direction::Vertical;
    // Takes the paint's cover off what is there instead of laying colour over it, by the paint's alpha: the
    // clear openings of a picture (its sky, its water) cut out of what was drawn before.
    bool erase = false;

    static Paint Plain(const Rgba& colour) { return Paint{colour, colour}; }
};

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // Where the point (0, 0) of the next shapes and blits lies; (0, 0) at first.
    void SetOrigin(float x, float y) { mOriginX = x, mOriginY = y; }
    float OriginX() const { return mOriginX; }
    float OriginY() const { return mOriginY; }
    // Only pixels in [left, right) x [top, bottom) are painted (a frame of a sheet keeps to its own cell);
    // the whole canvas at first.
    void SetClip(int left, int top, int right, int bottom);
    // The next shapes turned by that many degrees (clockwise on the screen) about the point (x, y) of
    // their own coordinates; 0 turns nothing. Glyphs and blits are never turned.
    void SetTurn(float degrees, float x, float y);
    void ClearClip() { SetClip(0, 0, mWidth, mHeight); }

    // Fills the shape (strokeWidth 0) or strokes a band of that width just inside its edge. The gradient
    // spans the shape's box.
    void Draw(const Shape& shape, const Paint& paint, float strokeWidth = 0.0f);
    // Lays the rectangle (sx, sy, w, h) of a picture at (dx, dy), its colours multiplied by the tint.
    void Blit(const RgbaImage& source, int sx, int sy, int w, int h, int dx, int dy, const Rgba& tint);
    // Lays the rectangle (sx, sy, sw, sh) of a picture over the rectangle (dx, dy, dw, dh), resampled: each
    // pixel averages 4 x 4 samples of its footprint, so a shrunk picture keeps its thin lines, and nothing
    // outside the source rectangle bleeds in. Whole pixels at the picture's own size are copied as they are.
    void BlitScaled(const RgbaImage& source, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh);

    Rgba Pixel(int x, int y) const; // straight alpha, for checks
    RgbaImage ToImage() const;

private:
    void Blend(int x, int y, float r, float g, float b, float a);
    void Erase(int x, int y, float a);

    int mWidth;
    int mHeight;
    float mOriginX = 0.0f;
    float mOriginY = 0.0f;
    float mTurnCos = 1.0f;
    float mTurnSin = 0.0f;
    float mPivotX = 0.0f;
    float mPivotY = 0.0f;
    int mClipLeft = 0;
    int mClipTop = 0;
    int mClipRight;
    int mClipBottom;
    std::vector<float> mPixels; // premultiplied R, G, B, A
};

} // namespace Tools
