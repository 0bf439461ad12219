/*
 * Decodes image files to 0xAARRGGBB texels without the device, then turns one decoded image into a
 * device texture. Decode first tries a JPEG together with its "_a.jpg" alpha companion. Otherwise
 * it sniffs the bytes for PNG or JPEG, and its Image records whether the file was unreadable,
 * undecodable or decoded. Upload creates the texture, records the size and opacity and logs
 * failures, and Load chains the two. Render targets are created separately and can be released and
 * recreated at their stored size.
 */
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


bool ReadFile(const std::string& name, FileData& out)
{
    FileSysManager* files = _GetFileSysManager();
    // A missing file manager counts the same as an unreadable file.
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
    // Short-circuits, so nothing is decoded when the read fails.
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

namespace {

// The colour of a JPEG with its companion's first channel (its red, or its grey) as the alpha; nothing
// when there is no usable companion (the file is then decoded alone).
std::optional<Texture::Image> DecodeJpegWithAlpha(const std::string& name, int maxSide)
{
    // The last extension is replaced: "rock.jpg" gives "rock_a.jpg". A name without a dot gets
    // "_a.jpg" appended to the whole name, because rfind's npos keeps the full string.
    const std::string alphaName = name.substr(0, name.rfind('.')) + "_a.jpg";
    std::optional<JpegImage> alpha = ReadJpeg(alphaName, maxSide);
    if (!alpha)
        return std::nullopt;
    std::optional<JpegImage> colour = ReadJpeg(name, maxSide);
    // A size mismatch returns nothing, and the caller then decodes the file alone.
    if (!colour || colour->width != alpha->width || colour->height != alpha->height)
        return std::nullopt;
    Texture::Image image;
    image.outcome = Texture::Image::Outcome::Decoded;
    image.withCompanion = true;
    image.width = colour->width;
    image.height = colour->height;
    const size_t count = size_t(image.width) * size_t(image.height);
    image.texels = std::make_unique<uint32_t[]>(count);
    const uint8_t* c = colour->pixels.get();
    const uint8_t* m = alpha->pixels.get();
    // Decoded JPEG pixels are 4 bytes each: the colour's first three bytes become R, G and B, and
    // the companion's first byte becomes alpha. For example, colour (10,20,30) with alpha 200
    // gives 0xC80A141E.
    for (size_t i = 0; i < count; ++i, c += 4, m += 4)
        image.texels[i] = uint32_t(m[0]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
    return image;
}

} // namespace

Texture::Image Texture::Decode(const std::string& name, int maxSide)
{
    // A name containing ".jpg" anywhere, not only at its end, tries the companion first.
    if (name.find(".jpg") != std::string::npos) {
        if (std::optional<Image> merged = DecodeJpegWithAlpha(name, maxSide))
            return std::move(*merged);
    }
    Image image;
    FileData file;
    // An unreadable file keeps the default outcome, Unreadable.
    if (!ReadFile(name, file))
        return image;
    // From here on, any failure reports Undecodable.
    image.outcome = Image::Outcome::Undecodable;
    PngImage png;
    JpegImage jpeg;
    const uint8_t* bytes = Bytes(file);
    const size_t size = file.GetSize();
    // The format is chosen from the file's content, not from its extension.
    if (LooksLikePng(bytes, size) && DecodePng(bytes, size, maxSide, png)) {
        image.width = png.width;
        image.height = png.height;
        image.texels = std::move(png.texels);
    } else if (LooksLikeJpeg(bytes, size) && DecodeJpeg(bytes, size, maxSide, jpeg)) {
        image.width = jpeg.width;
        image.height = jpeg.height;
        const size_t count = size_t(image.width) * size_t(image.height);
        image.texels = std::make_unique<uint32_t[]>(count);
        const uint8_t* c = jpeg.pixels.get();
        for (size_t i = 0; i < count; ++i, c += 4)
            image.texels[i] = 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
    } else {
        return image;
    }
    image.outcome = Image::Outcome::Decoded;
    return image;
}

bool Texture::Load(const std::string& name)
{
    // Without a device nothing is decoded, and Load returns false.
    return mDevice && Upload(name, Decode(name, mDevice->MaxTextureSize()));
}

bool Texture::Upload(const std::string& name, const Image& image)
{
    if (!mDevice)
        return false;
    if (image.outcome == Image::Outcome::Unreadable) {
        LogFileFault(name, "File not load: " + name);
        return false;
    }
    // Only a Decoded image creates a texture here.
    if (image.outcome == Image::Outcome::Decoded)
        mTexture = mDevice->CreateFilledTexture(image.width, image.height, image.texels.get());
    if (!mTexture) {
        // A failure with a companion goes through CORVANE_CHECK; any other failure is logged as a
        // file fault.
        if (image.withCompanion)
            CORVANE_CHECK(false, "Create Texture *.jpg  Failed");
        else
            LogFileFault(name, "Create Texture Failed: " + name);
        return false;
    }
    mWidth = float(image.width);
    mHeight = float(image.height);
    const uint32_t* texels = image.texels.get();
    // Scans every texel, and any alpha below 0xFF makes the texture non-opaque; null texels count
    // as not opaque.
    mOpaque = texels && std::all_of(texels, texels + size_t(image.width) * size_t(image.height),
                          [](uint32_t texel) { return (texel >> 24) == 0xFF; });
    LogTrace(image.withCompanion ? "_Create Texture: %s" : "Create Texture: %s", name.c_str());
    return true;
}

bool Texture::CreateRenderTarget(int width, int height)
{
    if (!mDevice)
        return false;
    mTexture = mDevice->CreateTexture(width, height, Platform::TextureUsage::RenderTarget);
    // Set before the creation is checked; the size below is stored only on success.
    mOpaque = true;
    if (!mTexture) {
        CORVANE_CHECK(false, "Create RenderTexture  Failed");
        return false;
    }
    mWidth = float(width);
    mHeight = float(height);
    return true;
}

} // namespace Corvane
