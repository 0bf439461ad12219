#pragma once
// One drawable's block of vertices and the draw state it wants (texture, primitive, blend, filter,
// addressing): the unit handed to RenderSystem::Draw.

#include <cstdint>

#include "Util/Vertex.h"

namespace Corvane {

class Texture;

class RenderData {
public:
    enum PrimitiveMode : uint32_t { PRIMITIVE_QUADS = 0, PRIMITIVE_LINES = 1 };
    enum BlendMode : uint32_t { BLEND_ALPHA = 0, BLEND_COLOUR = 1, BLEND_ADD = 2 };
    enum Filter : uint32_t { FILTER_POINT = 0, FILTER_LINEAR = 1 };
    enum AddressMode : uint32_t { ADDRESS_WRAP = 0, ADDRESS_CLAMP = 2 };

    RenderData() = default;
    ~RenderData();
    RenderData(const RenderData&) = delete;
    RenderData& operator=(const RenderData&) = delete;

    // Replaces the vertex block with count default vertices.
    void Allocate(uint32_t count);
    // Writes vertex index as (x, y, z) with (u, v) in opaque white.
    void SetData(uint32_t index, float x, float y, float z, float u, float v);

    Vertex* mVertexData = nullptr; // owned, allocated with new[]
    uint32_t mVertexCount = 0;
    Texture* mTexture = nullptr;
    uint32_t mPrimitiveMode = PRIMITIVE_QUADS; // a quad is exactly 4 vertices, lines are vertex pairs
    uint32_t mBlendMode = BLEND_ALPHA;
    uint32_t mFilter = FILTER_POINT;
    uint32_t mAddressMode = ADDRESS_WRAP;
};

} // namespace Corvane
