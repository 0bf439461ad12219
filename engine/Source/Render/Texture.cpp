#include "Render/Texture.h"

#include <algorithm>
#include <optional>

#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Platform/GraphicsDevice.h"
#include "Render/JpegDecoder.h"
#include "Render/PngDecoder.h"

namespace Corvane {

namespace {

enum class FillResult { Done, NoTexture, NoLock };

bool ReadFile(const std::string& name, FileData& out)
{
    FileSysManager* files = _GetFileSysManager();
    return files && files->FindFileData(name, "rb", out);
}

const uint8_t* Bytes(const FileData& file)
{
    return reinterpret_cast<const uint8_t*>(file.GetData());
}

std::optional<JpegImage> ReadJpeg(const std::string& name, int maxSide)
{
    FileData file;
    JpegImage image;
    if (!ReadFile(name, file) || !DecodeJpeg(Bytes(file), file.GetSize(), maxSide, image))
        return std::nullopt;
    return image;
}

} // namespace

Texture::Texture(Platform::GraphicsDevice* device) : mDevice(device) {}

Texture::~Texture() = default;

void Texture::Release()
{
    mTexture.reset();
}

template <typename Fill>
static FillResult FillTexture(Platform::GraphicsDevice& device, int width, int height, Fill&& fill,
                              std::unique_ptr<Platform::DeviceTexture>& out)
{
    auto texture = device.CreateTexture(width, height, Platform::TextureUsage::Static);
    if (!texture)
        return FillResult::NoTexture;
    Platform::LockedRect locked;
    if (!texture->Lock(nullptr, locked))
        return FillResult::NoLock;
    for (int y = 0; y < height; ++y)
        fill(y, reinterpret_cast<uint32_t*>(locked.bits + size_t(y) * size_t(locked.pitch)));
    texture->Unlock();
    out = std::move(texture);
    return FillResult::Done;
}

bool Texture::Load(const std::string& name)
{
    if (!mDevice)
        return false;
    if (name.find(".jpg") != std::string::npos) {
        if (std::optional<bool> loaded = LoadJpegWithAlpha(name))
            return *loaded;
    }
    return LoadImage(name);
}

std::optional<bool> Texture::LoadJpegWithAlpha(const std::string& name)
{
    const int maxSide = mDevice->MaxTextureSize();
    const std::string alphaName = name.substr(0, name.rfind('.')) + "_a.jpg";
    std::optional<JpegImage> alpha = ReadJpeg(alphaName, maxSide);
    if (!alpha)
        return std::nullopt;
    std::optional<JpegImage> colour = ReadJpeg(name, maxSide);
    if (!colour || colour->width != alpha->width || colour->height != alpha->height)
        return std::nullopt;

    const int width = colour->width;
    const uint8_t* rgb = colour->pixels.get();
    const uint8_t* a = alpha->pixels.get();
    // The companion's first channel (its red, or its grey) is the alpha.
    auto merge = [&](int y, uint32_t* row) {
        const size_t start = size_t(y) * size_t(width) * 4;
        const uint8_t* c = rgb + start;
        const uint8_t* m = a + start;
        for (int x = 0; x < width; ++x, c += 4, m += 4)
            row[x] = uint32_t(m[0]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
    };
    switch (FillTexture(*mDevice, width, colour->height, merge, mTexture)) {
    case FillResult::NoTexture:
        CORVANE_CHECK(false, "Create Texture *.jpg  Failed");
        return false;
    case FillResult::NoLock:
        CORVANE_CHECK(false, "LockRect *.jpg  Failed");
        return false;
    case FillResult::Done:
        break;
    }
    mWidth = float(width);
    mHeight = float(colour->height);
    LogWrite("_Create Texture: %s", name.c_str());
    return true;
}

bool Texture::LoadImage(const std::string& name)
{
    FileData file;
    if (!ReadFile(name, file)) {
        LogWrite("File not load: %s", name.c_str());
        return false;
    }
    const int maxSide = mDevice->MaxTextureSize();
    int width = 0, height = 0;
    FillResult result = FillResult::NoTexture;
    PngImage png;
    JpegImage jpeg;
    const uint8_t* bytes = Bytes(file);
    const size_t size = file.GetSize();
    if (LooksLikePng(bytes, size) && DecodePng(bytes, size, maxSide, png)) {
        width = png.width;
        height = png.height;
        const uint32_t* texels = png.texels.get();
        result = FillTexture(*mDevice, width, height, [&](int y, uint32_t* row) {
            std::copy_n(texels + size_t(y) * size_t(width), size_t(width), row);
        }, mTexture);
    } else if (LooksLikeJpeg(bytes, size) && DecodeJpeg(bytes, size, maxSide, jpeg)) {
        width = jpeg.width;
        height = jpeg.height;
        const uint8_t* rgb = jpeg.pixels.get();
        result = FillTexture(*mDevice, width, height, [&](int y, uint32_t* row) {
            const uint8_t* c = rgb + size_t(y) * size_t(width) * 4;
            for (int x = 0; x < width; ++x, c += 4)
                row[x] = 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
        }, mTexture);
    }
    if (result != FillResult::Done) {
        LogWrite("Create Texture Failed: %s", name.c_str());
        return false;
    }
    mWidth = float(width);
    mHeight = float(height);
    LogWrite("Create Texture: %s", name.c_str());
    return true;
}

bool Texture::CreateRenderTarget(int width, int height)
{
    if (!mDevice)
        return false;
    mTexture = mDevice->CreateTexture(width, height, Platform::TextureUsage::RenderTarget);
    if (!mTexture) {
        CORVANE_CHECK(false, "Create RenderTexture  Failed");
        return false;
    }
    mWidth = float(width);
    mHeight = float(height);
    return true;
}

} // namespace Corvane
