#pragma once
// The engine's one vertex layout: every sprite, glyph, mesh cell and line is drawn from these.

#include <cstdint>

namespace Corvane {

struct Vertex {
    float x = 0.0f; // game pixels, origin top-left, y downwards
    float y = 0.0f;
    float z = 0.0f; // 0.5 for all 2D drawing
    uint32_t colour = 0xFFFFFFFF; // 0xAARRGGBB, so the bytes in memory are B, G, R, A
    float u = 0.0f; // texture coordinates, v = 0 at the image's top row
    float v = 0.0f;
};

static_assert(sizeof(Vertex) == 24, "the vertex buffer and the device read 24-byte vertices");

} // namespace Corvane
