#pragma once
// The graphics device over an OpenGL 3.3 core context on the SDL window: one small shader does
// "texture times vertex colour" with the alpha test, a sampler object holds the filter and addressing,
// and render-target textures are framebuffer objects. OpenGL never loses the device; InjectLoss stands in.

#include <memory>

#include "Platform/GraphicsDevice.h"
#include "Platform/SwapWaitProbe.h"

namespace Corvane::Platform {

class Window;
class GLTexture;
class GLVertexBuffer;
class GLIndexBuffer;

class GLGraphicsDevice : public GraphicsDevice {
public:
    // Makes the context on the window (created for OpenGL 3.3 core) and the device objects; null, with a
    // log line, when the context or the shader cannot be made.
    static std::unique_ptr<GLGraphicsDevice> Create(Window& window);
    ~GLGraphicsDevice() override;

    bool PresentWaitsForRefresh() const override { return mSwapWait.Waits(); }
    double RefreshPeriod() const override { return mSwapWait.RefreshPeriod(); }
    bool GetDisplayMode(DisplayMode& out) override;
    void GetClientSize(int& width, int& height) override;
    int MaxTextureSize() override { return mMaxTextureSize; }
    bool BackBufferDrawsAsTexture() const override { return mClipControl; }
    // The driver's vendor and renderer strings; the driver version from the numbers that follow the
    // OpenGL version (Mesa's "22.3.6" gives product 22, version 3, sub-version 6).
    bool GetAdapterIdentifier(AdapterIdentifier& out) override;
    uint64_t GetLocalVideoMemory() override;

    std::unique_ptr<DeviceVertexBuffer> CreateVertexBuffer(uint32_t vertexCount) override;
    std::unique_ptr<DeviceIndexBuffer> CreateIndexBuffer(uint32_t indexCount) override;
    std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, TextureUsage usage) override;
    std::unique_ptr<DeviceTexture> CreateFilledTexture(int width, int height, const uint32_t* texels) override;
    void SetStreamSource(DeviceVertexBuffer* buffer) override;
    void SetIndices(DeviceIndexBuffer* buffer) override;

    bool SetRenderTarget(DeviceTexture* target) override;
    DeviceTexture* GetRenderTarget() override;
    void Clear(uint32_t argb) override;
    void BeginScene() override;
    void EndScene() override {}
    void SetProjection(const Matrix4& projection) override;

    void SetTexture(DeviceTexture* texture) override;
    void SetBlendEnabled(bool enabled) override;
    void SetDestBlend(DestBlend factor) override;
    void SetAlphaTest(bool enabled, uint8_t reference) override;
    void SetFilter(TextureFilter filter) override;
    void SetAddressMode(TextureAddress mode) override;

    void DrawIndexedTriangles(uint32_t vertexCount, uint32_t startIndex, uint32_t triangleCount) override;
    void DrawLines(uint32_t startVertex, uint32_t lineCount) override;

    bool MakeCurrent() override;
    void ReleaseCurrent() override;

    // Reads texels of the current render target as 0xAARRGGBB, rows from the top of the picture down
    // (for tests and screenshots). False when the area is outside the target.
    bool ReadPixels(int x, int y, int width, int height, uint32_t* out);

    // The packed driver version of an OpenGL version string (see GetAdapterIdentifier).
    static uint64_t ParseDriverVersion(const char* version);

    // Draw calls issued since the device was made (for benchmarks).
    uint64_t DrawCalls() const { return mDrawCalls; }

    // Called by the device's textures.
    void UploadTexels(unsigned texture, const TextureArea& area, const uint8_t* texels);
    void Forget(const GLTexture* texture);
    void SetStreamSourceIfCurrent(const GLVertexBuffer* buffer);
    void SetIndicesIfCurrent(const GLIndexBuffer* buffer);

protected:
    bool DoReset(int backBufferWidth, int backBufferHeight) override;
    void DoPresent() override;

private:
    // Texels null: uninitialised.
    std::unique_ptr<DeviceTexture> MakeTexture(int width, int height, TextureUsage usage, const uint32_t* texels);
    GLGraphicsDevice(Window& window, void* context);
    bool Initialise();
    void BindTarget();
    // The viewport over the whole target as it is now.
    void FitViewport();
    void BindTexture();
    void TargetSize(int& width, int& height);
    void ApplyDefaultStates();
    void StartSwapWait();

    Window& mWindow;
    void* mContext;
    unsigned mProgram = 0;
    unsigned mVertexArray = 0;
    unsigned mSampler = 0;
    unsigned mWhiteTexture = 0;
    int mProjectionLocation = -1;
    int mFlipLocation = -1;
    int mAlphaReferenceLocation = -1;
    int mMaxTextureSize = 0;
    // The window can be drawn top row first, as a render texture is (OpenGL 4.5 or its clip-control extension).
    bool mClipControl = false;
    uint64_t mDrawCalls = 0;
    SwapWaitProbe mSwapWait;
    GLTexture* mTexture = nullptr;
    GLTexture* mTarget = nullptr;
    GLVertexBuffer* mStream = nullptr;
    GLIndexBuffer* mIndices = nullptr;
};

} // namespace Corvane::Platform
