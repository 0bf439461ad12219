/*
 * Implements the base sprite: one four-vertex quad cut from a texture. Textures come from the
 * texture manager by name or are adopted with an extra use. ReleaseTexture gives that use back on
 * every replacement and in the destructor. Source rectangles in pixels become texture coordinates
 * by division by the image size, and the mirror flags swap edges. Each draw writes the corner
 * positions in the order bottom-left, bottom-right, top-right, top-left and submits the quad.
 * LoadFromTable applies a description table's keys in a fixed order.
 */
#include "Render/NullSprite.h"

#include <algorithm>
#include <cmath>

#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Util/Clip.h"
#include "Util/WholeNumber.h"

namespace Corvane {

namespace {

// The image size divides the texture coordinates: never 0, and within what a u16 holds.
uint16_t ImageSide(float side)
{
    // int truncates, then the clamp keeps the value in 1 to 65535: a side of 0 gives 1 and one of
    // 70000 gives 65535.
    return uint16_t(std::clamp(int(side), 1, 0xFFFF));
}

} // namespace

int NullSprite::ToPixel(float value)
{
    return ToWholePixel(value);
}

NullSprite::NullSprite()
{
    // The one quad that every draw rewrites and submits.
    mRenderData.Allocate(4);
    mRenderData.mFilter = RenderData::FILTER_LINEAR;
    mRenderData.mAddressMode = RenderData::ADDRESS_WRAP;
    mRenderData.mBlendMode = RenderData::BLEND_ALPHA;
}

NullSprite::~NullSprite()
{
    ReleaseTexture();
}

void NullSprite::ReleaseTexture()
{
    if (!mRenderData.mTexture)
        return;
    // Without a texture manager every texture is already gone with it.
    if (TextureManager* textures = TextureManager::GetSingletonPtr())
        textures->UnloadTexture(mRenderData.mTexture);
    // Cleared, so a second release, as in the destructor, does nothing.
    mRenderData.mTexture = nullptr;
}

void NullSprite::AdoptTextureSize()
{
    const Texture* texture = mRenderData.mTexture;
    mSrcRect = Rect(0.0f, 0.0f, texture->GetWidth(), texture->GetHeight());
    mImageWidth = ImageSide(texture->GetWidth());
    mImageHeight = ImageSide(texture->GetHeight());
}

void NullSprite::LoadImage(const std::string& name)
{
    // The new texture is taken before the old one is given back, so that reloading the image a sprite
    // already shows does not free and decode it again.
    TextureManager* textures = TextureManager::GetSingletonPtr();
    Texture* texture = textures ? textures->GetTexture(name) : nullptr;
    ReleaseTexture();
    // The requested name is kept even when loading fails.
    mName = name;
    // The texture manager has told why, once; a sprite of a missing picture is made again and again.
    if (!texture) {
        LogTrace("NullSprite::LoadImage is NULL %s", name.c_str());
        return;
    }
    // On failure, mSrcRect and the image size keep their previous values, because only
    // AdoptTextureSize changes them.
    mRenderData.mTexture = texture;
    AdoptTextureSize();
}

void NullSprite::SetTexture(Texture* texture)
{
    if (!texture)
        return;
    // The sprite gives its texture back when it goes; a texture it only borrows must survive that.
    if (TextureManager* textures = TextureManager::GetSingletonPtr())
        textures->AddUse(texture);
    // AddUse comes before the release, so handing in the texture already shown never drops its
    // count to zero in between.
    ReleaseTexture();
    // An empty name marks a texture that was not loaded by name.
    mName.clear();
    mRenderData.mTexture = texture;
    AdoptTextureSize();
    BuildQuad();
}

void NullSprite::BuildQuad()
{
    // The quad's size is the rectangle's far corner; for a whole image at the origin that equals
    // its size.
    const float w = std::trunc(mSrcRect.right);
    const float h = std::trunc(mSrcRect.bottom);
    mRenderData.SetData(0, 0.0f, 0.0f, 0.5f, 0.0f, 1.0f);
    mRenderData.SetData(1, w, 0.0f, 0.5f, 1.0f, 1.0f);
    mRenderData.SetData(2, w, h, 0.5f, 1.0f, 0.0f);
    mRenderData.SetData(3, 0.0f, h, 0.5f, 0.0f, 0.0f);
}

void NullSprite::SetSrcRect(int left, int top, int right, int bottom)
{
    mSrcRect = Rect(float(left), float(top), float(right), float(bottom));
    // With a 256-wide image, left 64 and right 128 give u from 0.25 to 0.5.
    float uL = float(left) / float(mImageWidth);
    float uR = float(right) / float(mImageWidth);
    float vT = float(top) / float(mImageHeight);
    float vB = float(bottom) / float(mImageHeight);
    if (mMirrorH)
        std::swap(uL, uR);
    if (mMirrorV)
        std::swap(vT, vB);
    Vertex* v = mRenderData.mVertexData;
    v[0].u = uL;
    // Corners 0 and 1 are the bottom ones, as SubmitQuad places them, so they take the bottom
    // edge.
    v[0].v = vB;
    v[1].u = uR;
    v[1].v = vB;
    v[2].u = uR;
    v[2].v = vT;
    v[3].u = uL;
    v[3].v = vT;
}

void NullSprite::SetSrcRect(const Rect& rect)
{
    SetSrcRect(ToPixel(rect.left), ToPixel(rect.top), ToPixel(rect.right), ToPixel(rect.bottom));
}

void NullSprite::SetColour(float r, float g, float b, float a)
{
    mColour = Colour(r, g, b, a);
    const uint32_t packed = mColour.GetARGB();
    // Packed once, then written into all four corners.
    for (uint32_t i = 0; i < 4; ++i)
        mRenderData.mVertexData[i].colour = packed;
}

void NullSprite::SetColour(const Colour& colour)
{
    // A virtual call, so a subclass override of the float version handles it.
    SetColour(colour.r, colour.g, colour.b, colour.a);
}

void NullSprite::SetMirrorH(bool mirror, bool apply)
{
    mMirrorH = mirror;
    // Recomputes the texture coordinates from the current rectangle, whose floats are truncated
    // again.
    if (apply)
        SetSrcRect(mSrcRect);
}

void NullSprite::SetMirrorV(bool mirror, bool apply)
{
    mMirrorV = mirror;
    if (apply)
        SetSrcRect(mSrcRect);
}

void NullSprite::Submit()
{
    // Without a render system the draw is dropped silently.
    if (RenderSystem* render = _GetRenderSystem())
        render->Draw(&mRenderData);
}

void NullSprite::SubmitQuad(float x, float y, float w, float h)
{
    Vertex* v = mRenderData.mVertexData;
    v[0].x = x;
    v[0].y = y + h;
    v[1].x = x + w;
    v[1].y = y + h;
    v[2].x = x + w;
    v[2].y = y;
    v[3].x = x;
    v[3].y = y;
    Submit();
}

void NullSprite::Draw(int x, int y)
{
    mPosition = Vector2(float(x), float(y));
    // The size comes from the rectangle's extents, so a rectangle set with right less than left
    // gives a negative width.
    SubmitQuad(float(x), float(y), mSrcRect.right - mSrcRect.left, mSrcRect.bottom - mSrcRect.top);
}

void NullSprite::DrawAt(const Vector2& position)
{
    Draw(ToPixel(position.x), ToPixel(position.y));
}

void NullSprite::DrawRegion(const Rect& src, int x, int y)
{
    SetSrcRect(src);
    Draw(x, y);
}

void NullSprite::DrawRegionInts(int x, int y, int left, int top, int right, int bottom)
{
    SetSrcRect(left, top, right, bottom);
    Draw(x, y);
}

void NullSprite::DrawStretched(int x, int y, int w, int h)
{
    mPosition = Vector2(float(x), float(y));
    // Only the positions change, so the current texture coordinates are stretched over the new
    // size.
    SubmitQuad(float(x), float(y), float(w), float(h));
}

void NullSprite::DrawRotated(float x, float y, float sx, float sy, float angle, float cx, float cy)
{
    mPosition = Vector2(x, y);
    int w = int(mSrcRect.right - mSrcRect.left);
    int h = int(mSrcRect.bottom - mSrcRect.top);
    // Even sizes keep the half sizes whole, so an unturned quad lands on whole pixels.
    if (w % 2 != 0)
        ++w;
    if (h % 2 != 0)
        ++h;
    // For example, a 15 × 10 rectangle becomes 16 × 10, giving half sizes 8 and 5 before scaling.
    const float hw = float(w) * 0.5f * sx;
    const float hh = float(h) * 0.5f * sy;
    const float xl = cx - hw, xr = cx + hw, yt = cy - hh, yb = cy + hh;
    const float px[4] = {xl, xr, xr, xl};
    // Bottom, bottom, top, top, the same corner order as SubmitQuad.
    const float py[4] = {yb, yb, yt, yt};
    Vertex* v = mRenderData.mVertexData;
    // A zero angle skips the trigonometry and gives the unturned corners exactly.
    if (angle == 0.0f) {
        for (int i = 0; i < 4; ++i) {
            v[i].x = x + px[i];
            v[i].y = y + py[i];
        }
    } else {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        for (int i = 0; i < 4; ++i) {
            // Each offset is rotated about the pivot and then moved to it: at a quarter turn the
            // offset (hw, 0) becomes (0, hw).
            v[i].x = x + px[i] * c - py[i] * s;
            v[i].y = y + px[i] * s + py[i] * c;
        }
    }
    Submit();
}

void NullSprite::DrawClipped(const Rect& src, const Rect& clip, float x, float y)
{
    Rect narrowed = src;
    // When nothing of src lies inside clip, nothing is drawn and the source rectangle is left as
    // it was.
    if (!ClipToArea(narrowed, clip, x, y))
        return;
    SetSrcRect(narrowed);
    Draw(ToPixel(x), ToPixel(y));
}

void NullSprite::DrawClip(const Rect& clip, float x, float y)
{
    // A copy, because DrawClipped overwrites mSrcRect with the narrowed rectangle.
    const Rect own = mSrcRect;
    DrawClipped(own, clip, x, y);
    SetSrcRect(own);
}

void NullSprite::ReadDescription(const std::string& file, const std::string& table,
                                 const std::function<void(const LuaObject&)>& read)
{
    LuaScript::ReadTable(file, table, read);
}

void NullSprite::LoadFromTable(const LuaObject& table)
{
    // The guard puts the Lua stack back when reading ends.
    LuaStackGuard guard(table.GetState());
    LuaObject image = table.GetByName("Image");
    if (image.IsString())
        LoadImage(image.GetString());
    // The quad follows LoadImage, so it takes the new texture's size, and comes before SrcRect, so
    // it does not overwrite the rectangle's texture coordinates.
    BuildQuad();

    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    LuaObject pos = table.GetByName("Pos");
    if (pos.IsTable() && pos.GetNumbers2(a, b))
        mPosition = Vector2(a, b);

    LuaObject src = table.GetByName("SrcRect");
    if (src.IsTable()) {
        // A SrcRect table without four numbers gives an empty rectangle; an absent key leaves the
        // rectangle as it was.
        if (src.GetNumbers4(a, b, c, d))
            SetSrcRect(Rect(a, b, c, d));
        else
            SetSrcRect(Rect(0.0f, 0.0f, 0.0f, 0.0f));
    }

    LuaObject colour = table.GetByName("Colour");
    if (colour.IsTable()) {
        // A Colour table without four numbers gives opaque white; an absent key leaves the colour
        // as it was.
        if (colour.GetNumbers4(a, b, c, d))
            SetColour(Colour(a, b, c, d));
        else
            SetColour(Colour(1.0f, 1.0f, 1.0f, 1.0f));
    }

    LuaObject blend = table.GetByName("BlendMode");
    if (blend.IsString()) {
        const std::string word = blend.GetString();
        // Any word other than "add" or "alpha" selects the colour blend.
        mRenderData.mBlendMode = word == "add"     ? RenderData::BLEND_ADD
                                 : word == "alpha" ? RenderData::BLEND_ALPHA
                                                   : RenderData::BLEND_COLOUR;
    }

    LuaObject mirrorH = table.GetByName("MirrorH");
    // A positive number turns mirroring on and applies it at once, after the source rectangle has
    // been read.
    if (mirrorH.IsNumber())
        SetMirrorH(mirrorH.GetNumber() > 0.0f, true);
    LuaObject mirrorV = table.GetByName("MirrorV");
    if (mirrorV.IsNumber())
        SetMirrorV(mirrorV.GetNumber() > 0.0f, true);
}

} // namespace Corvane
