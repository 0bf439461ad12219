#pragma once
// A graphics device that draws nothing: it logs every call as a line of text, keeps the states it was
// given and the texels written into its textures, so tests can check what the engine asked of the device.

#include <string>
#include <vector>

#include "Platform/GraphicsDevice.h"

namespace Corvane::Platform {

class RecordingTexture : public DeviceTexture {
public:
    RecordingTexture(class RecordingGraphicsDevice& device, int id, int width, int height, TextureUsage usage);
    ~RecordingTexture() override;
    bool Lock(const TextureArea* area, LockedRect& out) override;
    void Unlock() override;

    int Id() const { return mId; }
    // The texels row by row, 0xAARRGGBB.
    const std::vector<uint32_t>& Texels() const { return mTexels; }
    uint32_t Texel(int x, int y) const { return mTexels[size_t(y) * size_t(Width()) + size_t(x)]; }

private:
    RecordingGraphicsDevice& mDevice;
    int mId;
    bool mLocked = false;
    std::vector<uint32_t> mTexels;
};

class RecordingGraphicsDevice : public GraphicsDevice {
public:
    struct Draw {
        bool indexed = false;     // triangles from the index buffer, else lines
        uint32_t vertexCount = 0; // vertices read from the vertex buffer
        uint32_t start = 0;       // first index (triangles) or first vertex (lines)
        uint32_t primitives = 0;  // triangles or lines
        int textureId = 0;        // 0 for none
        DestBlend destBlend = DestBlend::InvSrcAlpha;
        TextureFilter filter = TextureFilter::Point;
        TextureAddress address = TextureAddress::Wrap;
        int targetId = 0;         // 0 for the back buffer
        std::vector<Vertex> vertices; // copies of the vertices read
    };

    RecordingGraphicsDevice();
    ~RecordingGraphicsDevice() override;

    // What tests set up.
    DisplayMode displayMode{1024, 768};
    bool displayModeFails = false;
    int clientWidth = 1024;
    int clientHeight = 768;
    int maxTextureSize = 4096;
    bool resetFails = false;
    bool vertexBufferFails = false;
    bool indexBufferFails = false;
    bool textureFails = false;
    bool renderTargetFails = false;

    // What tests read.
    const std::vector<std::string>& Calls() const { return mCalls; }
    // The number of logged calls that begin with the text.
    size_t Count(const std::string& prefix) const;
    void ClearLog();
    const std::vector<Draw>& Draws() const { return mDraws; }
    DeviceTexture* CurrentTexture() const { return mTexture; }
    DeviceTexture* CurrentTarget() const { return mTarget; }
    DestBlend CurrentDestBlend() const { return mDestBlend; }
    TextureFilter CurrentFilter() const { return mFilter; }
    TextureAddress CurrentAddress() const { return mAddress; }
    bool BlendEnabled() const { return mBlendEnabled; }
    bool AlphaTestEnabled() const { return mAlphaTest; }
    uint8_t AlphaReference() const { return mAlphaReference; }
    const Matrix4& Projection() const { return mProjection; }
    DeviceVertexBuffer* StreamSource() const { return mStream; }
    DeviceIndexBuffer* Indices() const { return mIndices; }
    int BackBufferWidth() const { return mBackBufferWidth; }
    int BackBufferHeight() const { return mBackBufferHeight; }
    int LiveTextures() const { return mLiveTextures; }
    bool InScene() const { return mInScene; }
    static int IdOf(const DeviceTexture* texture);

    bool GetDisplayMode(DisplayMode& out) override;
    void GetClientSize(int& width, int& height) override;
    int MaxTextureSize() override;
    bool GetAdapterIdentifier(AdapterIdentifier& out) override;
    uint64_t GetLocalVideoMemory() override { return 0; }

    std::unique_ptr<DeviceVertexBuffer> CreateVertexBuffer(uint32_t vertexCount) override;
    std::unique_ptr<DeviceIndexBuffer> CreateIndexBuffer(uint32_t indexCount) override;
    std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, TextureUsage usage) override;
    void SetStreamSource(DeviceVertexBuffer* buffer) override;
    void SetIndices(DeviceIndexBuffer* buffer) override;

    bool SetRenderTarget(DeviceTexture* target) override;
    DeviceTexture* GetRenderTarget() override { return mTarget; }
    void Clear(uint32_t argb) override;
    void BeginScene() override;
    void EndScene() override;
    void SetProjection(const Matrix4& projection) override;

    void SetTexture(DeviceTexture* texture) override;
    void SetBlendEnabled(bool enabled) override;
    void SetDestBlend(DestBlend factor) override;
    void SetAlphaTest(bool enabled, uint8_t reference) override;
    void SetFilter(TextureFilter filter) override;
    void SetAddressMode(TextureAddress mode) override;

    void DrawIndexedTriangles(uint32_t vertexCount, uint32_t startIndex, uint32_t triangleCount) override;
    void DrawLines(uint32_t startVertex, uint32_t lineCount) override;

    // Logged as "SetCursorProperties hotX hotY widthxheight"; the pixels are kept.
    bool SetCursorProperties(int hotX, int hotY, const uint32_t* argb, int width, int height) override;
    const std::vector<uint32_t>& CursorPixels() const { return mCursorPixels; }

    bool MakeCurrent() override;
    void ReleaseCurrent() override;

    // Called by the recording resources.
    void Log(std::string line) { mCalls.push_back(std::move(line)); }
    void Forget(const DeviceTexture* texture);
    void Forget(const DeviceVertexBuffer* buffer);
    void Forget(const DeviceIndexBuffer* buffer);

protected:
    bool DoReset(int backBufferWidth, int backBufferHeight) override;
    void DoPresent() override;

private:
    void RecordDraw(bool indexed, uint32_t vertexCount, uint32_t start, uint32_t primitives);

    std::vector<std::string> mCalls;
    std::vector<Draw> mDraws;
    int mNextTextureId = 1;
    int mLiveTextures = 0;
    DeviceTexture* mTexture = nullptr;
    DeviceTexture* mTarget = nullptr;
    DeviceVertexBuffer* mStream = nullptr;
    DeviceIndexBuffer* mIndices = nullptr;
    DestBlend mDestBlend = DestBlend::InvSrcAlpha;
    TextureFilter mFilter = TextureFilter::Point;
    TextureAddress mAddress = TextureAddress::Wrap;
    bool mBlendEnabled = false;
    bool mAlphaTest = false;
    uint8_t mAlphaReference = 0;
    bool mInScene = false;
    Matrix4 mProjection;
    int mBackBufferWidth = 0;
    int mBackBufferHeight = 0;
    std::vector<uint32_t> mCursorPixels;
};

} // namespace Corvane::Platform
