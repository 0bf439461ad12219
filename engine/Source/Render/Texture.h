#pragma once
// One texture on the graphics device, with the size of its image and a use count; made, shared and
// freed by the TextureManager.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvane {

namespace Platform {
class GraphicsDevice;
class DeviceTexture;
} // namespace Platform

class Texture {
public:
    explicit Texture(Platform::GraphicsDevice* device);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads an image file: a JPEG with a same-size "_a.jpg" companion takes its alpha from it; any other
    // file (and a JPEG without a usable companion) is decoded alone, opaque unless it has alpha of its own.
    bool Load(const std::string& name);
    // An empty render-target texture of the given size.
    bool CreateRenderTarget(int width, int height);
    // Frees the device texture; the size stays, so a render target can be made again after a reset.
    void Release();

    Platform::DeviceTexture* GetDeviceTexture() const { return mTexture.get(); }
    float GetWidth() const { return mWidth; }
    float GetHeight() const { return mHeight; }
    // Users beyond the first.
    int GetUseCount() const { return mUseCount; }
    void SetUseCount(int count) { mUseCount = count; }

private:
    // Nothing when there is no usable companion (the file is then loaded alone).
    std::optional<bool> LoadJpegWithAlpha(const std::string& name);
    bool LoadImage(const std::string& name);

    Platform::GraphicsDevice* mDevice;
    std::unique_ptr<Platform::DeviceTexture> mTexture;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    int mUseCount = 0;
};

} // namespace Corvane
