#pragma once
// PNG files with alpha, read and written through libpng.

#include <string>

#include "ToolKit/RgbaImage.h"

namespace Tools {

// Any PNG (grey, palette, RGB, with or without alpha) comes back as RGBA; a missing or broken file is a ToolError.
RgbaImage ReadPng(const std::string& path);
// Writes an RGBA PNG, making the parent folders first. The file carries no time stamp, so the same picture
// always gives the same bytes.
void WritePng(const std::string& path, const RgbaImage& image);

} // namespace Tools
