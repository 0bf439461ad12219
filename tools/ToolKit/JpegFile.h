#pragma once
// JPEG files through libjpeg, and the "_a.jpg" companion that carries a JPEG's transparency as grey.

#include <string>

#include "ToolKit/RgbaImage.h"

namespace Tools {

// Grey files come back as grey RGB; alpha is 255. A missing or broken file is a ToolError.
RgbaImage ReadJpeg(const std::string& path);
// The companion that the engine pairs with a JPEG: the name up to its last "." followed by "_a.jpg".
std::string AlphaCompanionName(const std::string& path);
// Which part of a picture a JPEG keeps: its colour (RGB), or its alpha as grey (the companion's form).
enum class JpegPlane { Colour, Alpha };
// The JPEG file bytes of one plane at quality 1..100, colour at full resolution; a failure is a ToolError
// naming `name`.
std::string EncodeJpeg(const RgbaImage& image, JpegPlane plane, int quality, const std::string& name);
// Writes the picture's colour as a JPEG and its alpha as the grey companion beside it.
void WriteJpegWithAlpha(const std::string& path, const RgbaImage& image, int quality);

} // namespace Tools
