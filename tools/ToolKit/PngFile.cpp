/*
 * Reads any PNG into an RgbaImage and encodes an RgbaImage to PNG bytes through libpng's
 * simplified png_image interface. ReadPng checks the size from the header before allocating the
 * picture. EncodePng drops the alpha channel when every pixel is opaque, asks libpng for the
 * encoded size first and then writes into a buffer of that size.
 */
#include "ToolKit/PngFile.h"

#include <png.h>
#include <vector>

#include "ToolKit/FileUtil.h"
#include "ToolKit/ToolError.h"

namespace Tools {

RgbaImage ReadPng(const std::string& path)
{
    std::string bytes = ReadWholeFile(path);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        throw ToolError(path + ": not a PNG image (" + png.message + ")");
    // Setting the format after reading the header makes finish_read convert any PNG layout to
    // 8-bit RGBA.
    png.format = PNG_FORMAT_RGBA;
    // The 16384 limit caps the allocation: 16384 × 16384 × 4 bytes is 1 GiB.
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
        png_image_free(&png);
        throw ToolError(path + ": PNG size out of range");
    }
    RgbaImage image(int(png.width), int(png.height));
    // A row stride of 0 means packed rows, width × 4 bytes each.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        std::string message = png.message;
        png_image_free(&png);
        throw ToolError(path + ": PNG cannot be decoded (" + message + ")");
    }
    return image;
}

std::string EncodePng(const RgbaImage& image, const std::string& name)
{
    if (image.width <= 0 || image.height <= 0)
        throw ToolError(name + ": an empty picture cannot be written");
    bool opaque = true;
    // Tests the alpha bytes at 3, 7, 11, ..., stopping at the first one below 255.
    for (size_t i = 3; i < image.pixels.size() && opaque; i += 4)
        opaque = image.pixels[i] == 255;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgb;
    const void* rows = image.pixels.data();
    if (opaque) {
        rgb.resize(size_t(image.width) * size_t(image.height) * 3);
        for (size_t i = 0, o = 0; o < rgb.size(); i += 4, o += 3) {
            rgb[o] = image.pixels[i];
            rgb[o + 1] = image.pixels[i + 1];
            rgb[o + 2] = image.pixels[i + 2];
        }
        rows = rgb.data();
    }
    png_alloc_size_t size = 0;
    // The first call, with a null buffer, only measures the size.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rows, 0, nullptr))
        throw ToolError(name + ": PNG cannot be written (" + png.message + ")");
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rows, 0, nullptr))
        throw ToolError(name + ": PNG cannot be written (" + png.message + ")");
    // The second call stores the size it actually wrote, which is used to trim the string.
    bytes.resize(size);
    return bytes;
}

void WritePng(const std::string& path, const RgbaImage& image)
{
    WriteWholeFile(path, EncodePng(image, path));
}

} // namespace Tools
