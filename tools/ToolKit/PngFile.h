#pragma once
// PNG files with alpha, read and written through libpng.

#include <string>

#include "ToolKit/RgbaImage.h"

namespace Tools {

// Any PNG (grey, palette, RGB, with or without alpha) comes back as RGBA; a missing or broken file is a ToolError.
RgbaImage ReadPng(const std::string& path);
// The picture as PNG file bytes: RGBA, or RGB when every pixel is opaque (the engine reads that as opaque
// all the same, a quarter smaller). No time stamp, so the same picture always gives the same bytes; an
// empty picture is a ToolError naming `name`.
std::string EncodePng(const RgbaImage& image, const std::string& name);
// Writes EncodePng's bytes, making the parent folders first.
void WritePng(const std::string& path, const RgbaImage& image);

} // namespace Tools
