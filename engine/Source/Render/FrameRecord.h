#pragma once
// One frame's device calls and vertices, kept rather than sent: a frame that would put on the screen
// exactly what the frame before it showed need not be drawn at all. Sent, the calls reach the device in
// the order and with the values they were made in, so a kept frame draws what a sent one would.

#include <cstdint>
#include <memory>
#include <vector>

#include "Util/Vertex.h"

namespace Corvane {

namespace Platform {
class GraphicsDevice;
class DeviceVertexBuffer;
} // namespace Platform

class FrameRecord {
public:
    enum class Op : uint32_t {
        Target,       // p: the device texture, null for the back buffer; a: 1 when going back to it
        Projection,   // p: the matrix (owned by the caller, unchanged while records are kept)
        Clear,        // a: 0xAARRGGBB
        BeginScene,
        EndScene,
        Lock,         // a: 1 to discard the buffer's contents
        Unlock,       // the batch of b vertices from vertex a of the record goes into the buffer first
        Texture,      // p: the device texture or null
        BlendEnabled, // a: 0 or 1
        DestBlend,    // a: Platform::DestBlend
        AlphaTest,    // a: 0 or 1, b: reference
        Filter,       // a: Platform::TextureFilter
        Address,      // a: Platform::TextureAddress
        Triangles,    // a: vertices, b: first index, c: triangles
        Lines,        // a: first vertex, b: lines
    };

    struct Call {
        Op op;
        uint32_t a = 0;
        uint32_t b = 0;
        uint32_t c = 0;
        const void* p = nullptr;
    };

    // Makes one call on the device, as a kept one is made when the record is sent. Vertex-buffer calls
    // need the record's vertices: they go through Send.
    static void Apply(Platform::GraphicsDevice& device, const Call& call);

    void Clear();
    void Add(const Call& call) { mCalls.push_back(call); }
    // Where the next batch's vertices are written: room for at least room of them.
    Vertex* BatchEnd(uint32_t room);
    // Closes the batch written at BatchEnd (count vertices) with its unlock call.
    void AddBatch(uint32_t count);
    bool Empty() const { return mCalls.empty(); }

    // The same calls with the same values and the same vertices, bit for bit.
    bool SameAs(const FrameRecord& other) const;

    // Makes every kept call on the device. Returns the buffer's locked vertices when the record ends with
    // the buffer locked (a frame sent part way through), else null.
    Vertex* Send(Platform::GraphicsDevice& device, Platform::DeviceVertexBuffer* buffer) const;

private:
    std::vector<Call> mCalls;
    std::unique_ptr<Vertex[]> mVertices;
    uint32_t mVertexCount = 0;
    uint32_t mVertexCapacity = 0;
};

} // namespace Corvane
