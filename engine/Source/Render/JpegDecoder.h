#pragma once
// Decodes a JPEG file held in memory with libjpeg: our own memory source (a truncated file ends in an
// end-of-image marker) and an error exit that returns to the caller instead of ending the program.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Corvane {

// Rows top to bottom, each pixel R, G, B, 0 (grey files give grey, grey, grey, 0).
struct JpegImage {
    int width = 0;
    int height = 0;
    std::unique_ptr<uint8_t[]> pixels;
};

// False, with the library's message in the log, for a broken file, a colour space other than grey or RGB,
// or a side longer than maxSide.
bool DecodeJpeg(const uint8_t* data, size_t size, int maxSide, JpegImage& out);

// True when the bytes begin like a JPEG file.
bool LooksLikeJpeg(const uint8_t* data, size_t size);

} // namespace Corvane
