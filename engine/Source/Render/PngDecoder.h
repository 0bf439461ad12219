#pragma once
// Decodes a PNG file held in memory with libpng into 32-bit A8R8G8B8 texels (opaque files get alpha 255).

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Corvane {

struct PngImage {
    int width = 0;
    int height = 0;
    std::unique_ptr<uint32_t[]> texels; // rows top to bottom, 0xAARRGGBB
};

// False, with the library's message in the log, for a broken file or a side longer than maxSide.
bool DecodePng(const uint8_t* data, size_t size, int maxSide, PngImage& out);

// True when the bytes begin with the PNG signature.
bool LooksLikePng(const uint8_t* data, size_t size);

} // namespace Corvane
