#pragma once
// The engine's base drawable: one quad of four vertices cut from a texture by a source rectangle, with a
// position, colour, blend mode and mirror flags. Every draw writes the corners and hands the quad to the
// render system, which batches it.

#include <cstdint>
#include <functional>
#include <string>

#include "Render/RenderData.h"
#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {

class LuaObject;
class Texture;

class NullSprite {
public:
    NullSprite();
    virtual ~NullSprite();

    NullSprite(const NullSprite&) = delete;
    NullSprite& operator=(const NullSprite&) = delete;

    // Sets the source rectangle and the texture coordinates (mirrored as the flags say).
    virtual void SetSrcRect(int left, int top, int right, int bottom);
    // The rectangle's floats truncated.
    virtual void SetSrcRect(const Rect& rect);
    virtual void SetColour(float r, float g, float b, float a);
    virtual void SetColour(const Colour& colour);

    // Shows the named image (the whole of it); a missing image is logged and leaves no texture.
    void LoadImage(const std::string& name);
    // Shows a texture made elsewhere, taking a use of it so that giving it back later balances; null is ignored.
    void SetTexture(Texture* texture);
    Texture* GetTexture() const { return mRenderData.mTexture; }
    std::string GetName() const { return mName; }

    // Reads the keys of a sprite description table.
    void LoadFromTable(const LuaObject& table);
    // Puts the whole image's texture coordinates on a quad the size of the source rectangle's far corner.
    void BuildQuad();

    void SetPosition(float x, float y) { mPosition = Vector2(x, y); }
    Vector2 GetPosition() const { return mPosition; }
    Rect GetSrcRect() const { return mSrcRect; }
    Colour GetColour() const { return mColour; }
    float GetImageWidth() const { return float(mImageWidth); }
    float GetImageHeight() const { return float(mImageHeight); }
    void SetBlendMode(uint32_t mode) { mRenderData.mBlendMode = mode; }
    uint32_t GetBlendMode() const { return mRenderData.mBlendMode; }
    void SetFilter(uint32_t filter) { mRenderData.mFilter = filter; }
    void SetAddressMode(uint32_t mode) { mRenderData.mAddressMode = mode; }
    // With apply the texture coordinates follow at once; otherwise at the next SetSrcRect.
    void SetMirrorH(bool mirror, bool apply);
    void SetMirrorV(bool mirror, bool apply);
    bool GetMirrorH() const { return mMirrorH; }
    bool GetMirrorV() const { return mMirrorV; }
    const RenderData& GetRenderData() const { return mRenderData; }

    // Top-left corner at (x, y), the size of the source rectangle.
    void Draw(int x, int y);
    void DrawAt(const Vector2& position);
    // Sets the source rectangle (it stays) and draws it at (x, y).
    void DrawRegion(const Rect& src, int x, int y);
    void DrawRegionInts(int x, int y, int left, int top, int right, int bottom);
    // Any size; the texture coordinates stay as they are.
    void DrawStretched(int x, int y, int w, int h);
    // Scaled by (sx, sy) and turned by angle radians about the pivot (x, y); (cx, cy) is the offset of the
    // quad's centre from the pivot.
    void DrawRotated(float x, float y, float sx, float sy, float angle, float cx, float cy);
    // The part of src, drawn at (x, y), that lies inside clip; the narrowed source rectangle stays set.
    void DrawClipped(const Rect& src, const Rect& clip, float x, float y);
    // DrawClipped with the sprite's own source rectangle, which is put back afterwards.
    void DrawClip(const Rect& clip, float x, float y);

protected:
    // A float from data or game code as a whole pixel, truncated towards zero; NaN gives 0 and the result
    // stays far inside int, so that differences of two never overflow.
    static int ToPixel(float value);
    // Runs a description file in a fresh script and hands its global table of that name to read; a missing
    // file is a fatal check, a missing table reads nothing.
    static void ReadDescription(const std::string& file, const std::string& table,
                                const std::function<void(const LuaObject&)>& read);
    // Gives the texture use back (to the texture manager, while one exists) and forgets the texture.
    void ReleaseTexture();
    // Takes the texture's size as the image size and the whole of it as the source rectangle.
    void AdoptTextureSize();
    // Writes the four corners of a quad whose top-left is (x, y), in the corner order, and queues it.
    void SubmitQuad(float x, float y, float w, float h);
    void Submit();

    RenderData mRenderData;
    Vector2 mPosition;
    Rect mSrcRect;
    std::string mName;
    Colour mColour;
    uint16_t mImageWidth = 1;
    uint16_t mImageHeight = 1;
    bool mMirrorH = false;
    bool mMirrorV = false;
};

} // namespace Corvane
