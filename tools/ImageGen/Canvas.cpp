/*
 * Builds a picture in premultiplied float RGBA and turns it into 8-bit straight-alpha RGBA at the
 * end. Shapes are drawn from their distance function with gradient or erasing paint, optionally
 * swung about a pivot set by SetTurn. Glyph sheets and pictures are copied in at whole pixels or
 * resampled. Each drawing call shifts positions by the canvas origin and hands Blend or Erase only
 * pixels inside the clip rectangle set by SetClip. ToImage un-premultiplies, then spreads colour
 * into clear pixels next to drawn ones.
 */
#include "ImageGen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Tools {

// The clip starts as the whole canvas, and every channel starts at zero, a clear picture.
Canvas::Canvas(int width, int height)
    : mWidth(width), mHeight(height), mClipRight(width), mClipBottom(height), mPixels(size_t(width) * size_t(height) * 4, 0.0f)
{
}

void Canvas::SetClip(int left, int top, int right, int bottom)
{
    // Each edge is kept inside the canvas, and right and bottom never fall below left and top:
    // SetClip(10, 0, 5, 8) leaves an empty clip from x 10 to 10.
    mClipLeft = std::clamp(left, 0, mWidth);
    mClipTop = std::clamp(top, 0, mHeight);
    mClipRight = std::clamp(right, mClipLeft, mWidth);
    mClipBottom = std::clamp(bottom, mClipTop, mHeight);
}

void Canvas::SetTurn(float degrees, float x, float y)
{
    // A turn of 0 degrees leaves cos 1 and sin 0, which Draw treats as no turn.
    const float radians = degrees * 3.14159265f / 180.0f;
    mTurnCos = std::cos(radians);
    mTurnSin = std::sin(radians);
    mPivotX = x;
    mPivotY = y;
}

void Canvas::Blend(int x, int y, float r, float g, float b, float a)
{
    // There is no bounds check here; callers pass only pixels inside the clip. The colour
    // arguments must already be multiplied by a, as the source-over rule needs.
    float* p = &mPixels[(size_t(y) * size_t(mWidth) + size_t(x)) * 4];
    float keep = 1.0f - a;
    p[0] = r + p[0] * keep;
    p[1] = g + p[1] * keep;
    p[2] = b + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::Erase(int x, int y, float a)
{
    // Premultiplied: scaling all four channels keeps the colour of what stays.
    float* p = &mPixels[(size_t(y) * size_t(mWidth) + size_t(x)) * 4];
    float keep = 1.0f - a;
    for (int c = 0; c < 4; ++c)
        p[c] *= keep;
}

void Canvas::Draw(const Shape& shape, const Paint& paint, float strokeWidth)
{
    // The shape is measured in its own coordinates: each pixel is taken back by the origin.
    const Bounds& box = shape.Box();
    const bool turned = mTurnSin != 0.0f || mTurnCos != 1.0f;
    // A turned shape may land anywhere its box reaches when swung about the pivot.
    const float reach = turned ? std::hypot(std::max(std::abs(box.left - mPivotX), std::abs(box.right - mPivotX)),
                                            std::max(std::abs(box.top - mPivotY), std::abs(box.bottom - mPivotY)))
                               : 0.0f;
    const Bounds area = turned ? Bounds{mPivotX - reach, mPivotY - reach, mPivotX + reach, mPivotY + reach} : box;
    // One extra pixel on each side leaves room for the edge smoothing, and the range is then cut
    // to the clip.
    int x0 = std::max(mClipLeft, int(std::floor(area.left + mOriginX)) - 1);
    int y0 = std::max(mClipTop, int(std::floor(area.top + mOriginY)) - 1);
    int x1 = std::min(mClipRight - 1, int(std::ceil(area.right + mOriginX)) + 1);
    int y1 = std::min(mClipBottom - 1, int(std::ceil(area.bottom + mOriginY)) + 1);
    float spanX = std::max(box.right - box.left, 1.0f);
    float spanY = std::max(box.bottom - box.top, 1.0f);
    float middleX = (box.left + box.right) * 0.5f, middleY = (box.top + box.bottom) * 0.5f;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float px = float(x) + 0.5f - mOriginX, py = float(y) + 0.5f - mOriginY;
            if (turned) {
                // The pixel taken back through the turn into the shape's own coordinates.
                const float qx = px - mPivotX, qy = py - mPivotY;
                // Turns the pixel by the opposite angle, giving the point of the unturned shape it
                // comes from.
                px = mPivotX + qx * mTurnCos + qy * mTurnSin;
                py = mPivotY - qx * mTurnSin + qy * mTurnCos;
            }
            float d = shape.Distance(px, py);
            // A pixel is covered by how far its centre lies inside the edge, over one pixel of smoothing.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (strokeWidth > 0.0f)
                cover -= std::clamp(0.5f - (d + strokeWidth), 0.0f, 1.0f);
            if (cover <= 0.0f)
                continue;
            float t = 0.0f;
            switch (paint.direction) {
            case Paint::Direction::Vertical: t = (py - box.top) / spanY; break;
            case Paint::Direction::Horizontal: t = (px - box.left) / spanX; break;
            // Radial t reaches 1 on the ellipse inscribed in the box.
            case Paint::Direction::Radial: t = std::hypot((px - middleX) / (spanX * 0.5f), (py - middleY) / (spanY * 0.5f)); break;
            }
            t = std::clamp(t, 0.0f, 1.0f);
            // Only alpha takes the cover; the colour is multiplied by alpha in the Blend call
            // below.
            float a = (paint.from.a + (paint.to.a - paint.from.a) * t) * cover;
            float r = paint.from.r + (paint.to.r - paint.from.r) * t;
            float g = paint.from.g + (paint.to.g - paint.from.g) * t;
            float b = paint.from.b + (paint.to.b - paint.from.b) * t;
            if (paint.erase)
                Erase(x, y, a);
            else
                Blend(x, y, r * a, g * a, b * a, a);
        }
    }
}

void Canvas::Blit(const RgbaImage& source, int sx, int sy, int w, int h, int dx, int dy, const Rgba& tint)
{
    // Whole pixels keep the glyphs sharp.
    dx += int(std::lround(mOriginX));
    // The origin is rounded so glyph pixels land on whole canvas pixels. Pixels outside the source
    // or the clip are skipped one by one.
    dy += int(std::lround(mOriginY));
    for (int y = 0; y < h; ++y) {
        int ty = dy + y, fy = sy + y;
        if (ty < mClipTop || ty >= mClipBottom || fy < 0 || fy >= source.height)
            continue;
        for (int x = 0; x < w; ++x) {
            int tx = dx + x, fx = sx + x;
            if (tx < mClipLeft || tx >= mClipRight || fx < 0 || fx >= source.width)
                continue;
            const uint8_t* s = source.At(fx, fy);
            // Source bytes are straight alpha. The tint scales colour and alpha, and the product
            // is premultiplied before blending.
            float a = float(s[3]) / 255.0f * tint.a;
            if (a <= 0.0f)
                continue;
            Blend(tx, ty, float(s[0]) / 255.0f * tint.r * a, float(s[1]) / 255.0f * tint.g * a, float(s[2]) / 255.0f * tint.b * a, a);
        }
    }
}

// The picture's premultiplied colour at (u, v), between its four nearest pixels, kept inside [left, right) x
// [top, bottom) so that a cell of a sheet never takes colour from the cells around it.
static void SampleBilinear(const RgbaImage& image, float u, float v, float left, float top, float right, float bottom, float out[4])
{
    u = std::clamp(u - 0.5f, left, right - 1.0f);
    v = std::clamp(v - 0.5f, top, bottom - 1.0f);
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    // At the rectangle's last column or row, both samples are the same pixel.
    const int x1 = std::min(x0 + 1, int(right) - 1), y1 = std::min(y0 + 1, int(bottom) - 1);
    const float fx = u - float(x0), fy = v - float(y0);
    const int xs[2] = {x0, x1}, ys[2] = {y0, y1};
    const float wx[2] = {1.0f - fx, fx}, wy[2] = {1.0f - fy, fy};
    for (int c = 0; c < 4; ++c)
        out[c] = 0.0f;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const uint8_t* p = image.At(xs[i], ys[j]);
            const float w = wx[i] * wy[j], a = float(p[3]) / 255.0f;
            // Each texel's colour is weighted by its own alpha, so clear texels add no colour.
            out[0] += w * a * float(p[0]) / 255.0f;
            out[1] += w * a * float(p[1]) / 255.0f;
            out[2] += w * a * float(p[2]) / 255.0f;
            out[3] += w * a;
        }
}

void Canvas::BlitScaled(const RgbaImage& source, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh)
{
    // Keep to the picture.
    const float left = std::max(sx, 0.0f), top = std::max(sy, 0.0f);
    const float right = std::min(sx + sw, float(source.width)), bottom = std::min(sy + sh, float(source.height));
    // Nothing is drawn when less than one source pixel remains or the target has no area.
    if (right - left < 1.0f || bottom - top < 1.0f || dw <= 0.0f || dh <= 0.0f)
        return;
    // Same size at whole positions: a Blit with a white tint copies the exact pixels.
    if (sw == dw && sh == dh && sx == std::floor(sx) && sy == std::floor(sy) && dx == std::floor(dx) && dy == std::floor(dy) &&
        sw == std::floor(sw) && sh == std::floor(sh)) {
        Blit(source, int(sx), int(sy), int(sw), int(sh), int(dx), int(dy), Rgba{1.0f, 1.0f, 1.0f, 1.0f});
        return;
    }
    const float x0 = dx + mOriginX, y0 = dy + mOriginY;
    const int px0 = std::max(mClipLeft, int(std::floor(x0))), py0 = std::max(mClipTop, int(std::floor(y0)));
    const int px1 = std::min(mClipRight, int(std::ceil(x0 + dw))), py1 = std::min(mClipBottom, int(std::ceil(y0 + dh)));
    const float su = sw / dw, sv = sh / dh;
    constexpr int kSamples = 4;
    for (int y = py0; y < py1; ++y)
        for (int x = px0; x < px1; ++x) {
            float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i) {
                    // Each target pixel is sampled at 16 points on a 4x4 grid. Points outside the
                    // target rectangle are skipped but still counted in the average below, so a
                    // pixel half covered by the rectangle gets half the alpha.
                    const float tx = float(x) + (float(i) + 0.5f) / kSamples, ty = float(y) + (float(j) + 0.5f) / kSamples;
                    if (tx < x0 || ty < y0 || tx >= x0 + dw || ty >= y0 + dh)
                        continue;
                    float sample[4];
                    SampleBilinear(source, sx + (tx - x0) * su, sy + (ty - y0) * sv, left, top, right, bottom, sample);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += sample[c];
                }
            const float n = float(kSamples * kSamples);
            if (sum[3] > 0.0f)
                Blend(x, y, sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n);
        }
}

Rgba Canvas::Pixel(int x, int y) const
{
    const float* p = &mPixels[(size_t(y) * size_t(mWidth) + size_t(x)) * 4];
    // A clear pixel has no colour to recover, so it reads as transparent black.
    if (p[3] <= 0.0f)
        return Rgba{0.0f, 0.0f, 0.0f, 0.0f};
    return Rgba{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

RgbaImage Canvas::ToImage() const
{
    RgbaImage image(mWidth, mHeight);
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            Rgba c = Pixel(x, y);
            uint8_t* out = image.At(x, y);
            out[0] = uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
            out[1] = uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
            out[2] = uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
            out[3] = uint8_t(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
        }
    }
    // Clear pixels next to drawn ones take their neighbours' colour, so that filtering in the engine does not
    // draw a dark fringe around shapes.
    RgbaImage source = image;
    // Neighbours are read from the copy, only fully clear pixels change, and only drawn neighbours
    // count. A clear pixel beside two drawn ones with red 200 and 100 gets red 150 and keeps alpha
    // 0.
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            if (source.At(x, y)[3] != 0)
                continue;
            int sum[3] = {0, 0, 0}, count = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(mHeight - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(mWidth - 1, x + 1); ++nx) {
                    const uint8_t* n = source.At(nx, ny);
                    if (n[3] == 0)
                        continue;
                    sum[0] += n[0], sum[1] += n[1], sum[2] += n[2], ++count;
                }
            }
            if (count > 0) {
                uint8_t* out = image.At(x, y);
                for (int c = 0; c < 3; ++c)
                    out[c] = uint8_t(sum[c] / count);
            }
        }
    }
    return image;
}

} // namespace Tools
