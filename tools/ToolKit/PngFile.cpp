#include "ToolKit/PngFile.h"

#include <png.h>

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
    png.format = PNG_FORMAT_RGBA;
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
        png_image_free(&png);
        throw ToolError(path + ": PNG size out of range");
    }
    RgbaImage image(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        std::string message = png.message;
        png_image_free(&png);
        throw ToolError(path + ": PNG cannot be decoded (" + message + ")");
    }
    return image;
}

void WritePng(const std::string& path, const RgbaImage& image)
{
    if (image.width <= 0 || image.height <= 0)
        throw ToolError(path + ": an empty picture cannot be written");
    MakeParentFolders(path);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr))
        throw ToolError(path + ": PNG cannot be written (" + png.message + ")");
}

} // namespace Tools
