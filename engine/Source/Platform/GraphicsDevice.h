#pragma once
// The graphics device as the render system and the textures see it: buffers, A8R8G8B8 textures and
// render-target textures, scenes on the back buffer or a texture, the few draw states the engine uses,
// indexed triangle lists and line lists. Implemented over OpenGL and, for tests, by a recording device.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/AdapterInfoSource.h"
#include "Util/Matrix4.h"
#include "Util/Vertex.h"

namespace Corvane::Platform {

// What the lost-device test reports.
enum class DeviceState {
    Ready,
    Lost,     // the device cannot be used yet
    NotReset, // the device can be used again once it is reset
};

// The destination blend factor; the source factor is always the source alpha.
enum class DestBlend { InvSrcAlpha, InvSrcColour, One };
enum class TextureFilter { Point, Linear };
enum class TextureAddress { Wrap, Clamp };
enum class TextureUsage { Static, RenderTarget };

struct DisplayMode {
    int width = 0;
    int height = 0;
};

// Writable pixels of a locked texture area: rows of 32-bit A8R8G8B8 texels, pitch bytes apart.
struct LockedRect {
    uint8_t* bits = nullptr;
    int pitch = 0;
};

// A rectangle of texels, right and bottom exclusive.
struct TextureArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
    DeviceTexture(const DeviceTexture&) = delete;
    DeviceTexture& operator=(const DeviceTexture&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    TextureUsage Usage() const { return mUsage; }

    // Locks an area (the whole texture when null) for writing; the texels reach the texture on Unlock.
    // False for an area outside the texture or a texture that is already locked.
    virtual bool Lock(const TextureArea* area, LockedRect& out) = 0;
    virtual void Unlock() = 0;

protected:
    DeviceTexture(int width, int height, TextureUsage usage) : mWidth(width), mHeight(height), mUsage(usage) {}

private:
    int mWidth;
    int mHeight;
    TextureUsage mUsage;
};

// The dynamic vertex buffer: written between Lock and Unlock, drawn from while unlocked.
class DeviceVertexBuffer {
public:
    virtual ~DeviceVertexBuffer() = default;
    DeviceVertexBuffer(const DeviceVertexBuffer&) = delete;
    DeviceVertexBuffer& operator=(const DeviceVertexBuffer&) = delete;

    uint32_t Capacity() const { return mCapacity; }
    // With discard the previous contents are no longer needed (drawing from them has been issued).
    virtual Vertex* Lock(bool discard) = 0;
    virtual void Unlock() = 0;

protected:
    explicit DeviceVertexBuffer(uint32_t capacity) : mCapacity(capacity) {}

private:
    uint32_t mCapacity;
};

// The static buffer of 16-bit indices, written once after creation.
class DeviceIndexBuffer {
public:
    virtual ~DeviceIndexBuffer() = default;
    DeviceIndexBuffer(const DeviceIndexBuffer&) = delete;
    DeviceIndexBuffer& operator=(const DeviceIndexBuffer&) = delete;

    uint32_t Capacity() const { return mCapacity; }
    virtual uint16_t* Lock() = 0;
    virtual void Unlock() = 0;

protected:
    explicit DeviceIndexBuffer(uint32_t capacity) : mCapacity(capacity) {}

private:
    uint32_t mCapacity;
};

// Buffers and textures must be destroyed before the device that made them. The device draws with
// "texture times vertex colour" in colour and alpha, no culling, no lighting and no depth buffer; a
// missing texture counts as opaque white. Pixel centres lie at half-integer coordinates, so a projection
// needs no half-pixel shift. The device also answers the start-up report's questions about the adapter.
class GraphicsDevice : public AdapterInfoSource {
public:
    ~GraphicsDevice() override = default;
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Lost-device protocol: Present reports a loss, the test says when a reset may succeed, Reset brings
    // the device back (buffers and render-target textures must then be made again by their owners).
    DeviceState TestCooperativeLevel();
    // The back-buffer size is what the owner asked for, and its picture is stretched to the window; a device
    // whose back buffer is the window's own (OpenGL's) takes the window's size instead, whenever it changes.
    bool Reset(int backBufferWidth, int backBufferHeight);
    // Shows the back buffer in the window; Lost when the device was lost.
    DeviceState Present();
    // Test hook: the device is lost from now on; the lost-device test reports Lost that many more times,
    // then NotReset until Reset.
    void InjectLoss(int lostTests = 1);

    // Whether Present waits for the display's refresh (a swap interval of 1 asked for, accepted and seen to
    // hold), and the refresh period in seconds. A device that shows nothing has nothing to wait for.
    virtual bool PresentWaitsForRefresh() const { return true; }
    virtual double RefreshPeriod() const { return 1.0 / 60.0; }

    // The desktop's size in pixels; false when it cannot be read.
    virtual bool GetDisplayMode(DisplayMode& out) = 0;
    // The window's client area in pixels (0 x 0 while minimised).
    virtual void GetClientSize(int& width, int& height) = 0;
    // The longest side a texture may have.
    virtual int MaxTextureSize() = 0;
    // The report's form of the same limit: textures are square-limited on every device we have.
    void GetMaxTextureSize(int& width, int& height) final { width = height = MaxTextureSize(); }

    // Null when the resource cannot be made.
    virtual std::unique_ptr<DeviceVertexBuffer> CreateVertexBuffer(uint32_t vertexCount) = 0;
    virtual std::unique_ptr<DeviceIndexBuffer> CreateIndexBuffer(uint32_t indexCount) = 0;
    // Uninitialised texels. A render target reads alpha as 1 wherever it is sampled.
    virtual std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, TextureUsage usage) = 0;
    // A static texture holding these texels (width x height, rows top to bottom, 0xAARRGGBB), or null. Made
    // empty and written through Lock unless the device can take the texels as it makes the texture, which
    // spares clearing it and a staging copy.
    virtual std::unique_ptr<DeviceTexture> CreateFilledTexture(int width, int height, const uint32_t* texels);
    virtual void SetStreamSource(DeviceVertexBuffer* buffer) = 0;
    virtual void SetIndices(DeviceIndexBuffer* buffer) = 0;

    // A render-target texture, or null for the back buffer. The viewport becomes the whole target; on a
    // texture the picture is stored so that v = 0 samples the row drawn at the top.
    virtual bool SetRenderTarget(DeviceTexture* target) = 0;
    // Pictures drawn into the back buffer come out as they would in a render texture of its size: an edge
    // through pixel centres takes the same side of them in both.
    virtual bool BackBufferDrawsAsTexture() const { return true; }
    virtual DeviceTexture* GetRenderTarget() = 0;
    // Fills the whole target with a 0xAARRGGBB colour.
    virtual void Clear(uint32_t argb) = 0;
    // A scene on the back buffer covers it as it is when the scene begins, whatever size it had when it
    // last became the target.
    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    // Maps vertex positions to the target: x and y in -1..1 (y up), z in 0..1.
    virtual void SetProjection(const Matrix4& projection) = 0;

    virtual void SetTexture(DeviceTexture* texture) = 0;
    virtual void SetBlendEnabled(bool enabled) = 0;
    virtual void SetDestBlend(DestBlend factor) = 0;
    // When enabled, a pixel whose alpha (0..255) is below the reference is discarded.
    virtual void SetAlphaTest(bool enabled, uint8_t reference) = 0;
    virtual void SetFilter(TextureFilter filter) = 0;
    virtual void SetAddressMode(TextureAddress mode) = 0;

    // Triangles from the index buffer over the first vertexCount vertices of the vertex buffer.
    virtual void DrawIndexedTriangles(uint32_t vertexCount, uint32_t startIndex, uint32_t triangleCount) = 0;
    // Lines from consecutive vertex pairs of the vertex buffer.
    virtual void DrawLines(uint32_t startVertex, uint32_t lineCount) = 0;

    // Makes an image of A8R8G8B8 pixels (rows top to bottom) the window's image cursor, with its hotspot;
    // false when the window system cannot make it.
    virtual bool SetCursorProperties(int hotX, int hotY, const uint32_t* argb, int width, int height);

    // Hand-over between threads: the device is used by one thread at a time; the thread that gives it up
    // calls ReleaseCurrent before the other calls MakeCurrent.
    virtual bool MakeCurrent() = 0;
    virtual void ReleaseCurrent() = 0;
    // Held around a frame and around texture creation, so that a loading thread and the main thread
    // never use the device at once.
    std::recursive_mutex& Mutex() { return mMutex; }

protected:
    GraphicsDevice() = default;
    virtual bool DoReset(int backBufferWidth, int backBufferHeight) = 0;
    virtual void DoPresent() = 0;

private:
    std::recursive_mutex mMutex;
    bool mLost = false;
    int mLostTestsLeft = 0;
};

} // namespace Corvane::Platform
