/*
 * Decodes an in-memory PNG through libpng's simplified API into a PngImage of BGRA 32-bit texels.
 * The header is read and the size checked before any texel memory is allocated.
 */
#include "Render/PngDecoder.h"

#include <cstring>
#include <new>
#include <png.h>

#include "Log/LogManager.h"

namespace Corvane {

bool DecodePng(const uint8_t* data, size_t size, int maxSide, PngImage& out)
{
    // Cleared first, so every false return leaves out with zero sides and no texels.
    out = PngImage{};
    if (!data)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        LogWrite("PNG: %s", image.message);
        return false;
    }
    // Widened so that the unsigned sides and a signed maxSide compare as plain numbers.
    if (int64_t(image.width) > maxSide || int64_t(image.height) > maxSide) {
        LogWrite("PNG of %u x %u is larger than a texture can be", unsigned(image.width), unsigned(image.height));
        png_image_free(&image);
        return false;
    }
    // B, G, R, A in memory is 0xAARRGGBB read as a little-endian 32-bit word.
    image.format = PNG_FORMAT_BGRA;
    // One word per pixel: 640 x 480 gives 307200 words. With nothrow, running out of memory
    // becomes a false return.
    out.texels.reset(new (std::nothrow) uint32_t[size_t(image.width) * size_t(image.height)]);
    if (!out.texels) {
        png_image_free(&image);
        return false;
    }
    if (!png_image_finish_read(&image, nullptr, out.texels.get(), 0, nullptr)) {
        LogWrite("PNG: %s", image.message);
        out = PngImage{};
        return false;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    return true;
}

bool LooksLikePng(const uint8_t* data, size_t size)
{
    return data && size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

} // namespace Corvane
