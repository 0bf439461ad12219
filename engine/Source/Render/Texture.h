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

    // An image file's texels, decoded without the device, so that several files can be decoded at once on
    // other threads; Upload then makes the texture of one.
    struct Image {
        enum class Outcome { Decoded, Unreadable, Undecodable };
        Outcome outcome = Outcome::Unreadable;
        bool withCompanion = false; // a JPEG whose alpha came from its "_a.jpg"
        int width = 0;
        int height = 0;
        std::unique_ptr<uint32_t[]> texels; // rows top to bottom, 0xAARRGGBB
    };

    // Decodes an image file: a JPEG with a same-size "_a.jpg" companion takes its alpha from it; any other
    // file (and a JPEG without a usable companion) is decoded alone, opaque unless it has alpha of its own.
    // Safe on any thread; it logs only what the decoders say about a broken file.
    static Image Decode(const std::string& name, int maxSide);
    // Makes the device texture of a decoded file, logging the outcome either way.
    bool Upload(const std::string& name, const Image& image);
    // Decode and Upload in one.
    bool Load(const std::string& name);
    // An empty render-target texture of the given size.
    bool CreateRenderTarget(int width, int height);
    // Frees the device texture; the size stays, so a render target can be made again after a reset.
    void Release();

    Platform::DeviceTexture* GetDeviceTexture() const { return mTexture.get(); }
    // Every texel fully opaque (a picture without any alpha below 255): drawing it needs no blending.
    // A render target counts as opaque too: the device reads its alpha as 1 wherever it is sampled.
    bool IsOpaque() const { return mOpaque; }
    float GetWidth() const { return mWidth; }
    float GetHeight() const { return mHeight; }
    // Users beyond the first.
    int GetUseCount() const { return mUseCount; }
    void SetUseCount(int count) { mUseCount = count; }

private:
    Platform::GraphicsDevice* mDevice;
    std::unique_ptr<Platform::DeviceTexture> mTexture;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    int mUseCount = 0;
    bool mOpaque = false;
};

} // namespace Corvane
