/*
 * Records a frame's device calls and vertex batches, then replays them or compares them with
 * another record. A batch is written at the pointer BatchEnd returns and is closed by AddBatch,
 * which adds an Unlock call carrying the batch's offset and count. Send replays the calls in
 * order: Lock and Unlock drive the vertex buffer, and every other call goes through Apply.
 */
#include "Render/FrameRecord.h"

#include <algorithm>
#include <cstring>

#include "Log/ReportAssert.h"
#include "Platform/GraphicsDevice.h"

namespace Corvane {

void FrameRecord::Apply(Platform::GraphicsDevice& device, const Call& call)
{
    // Only Target and Texture use this cast; every other op ignores p or reads it as its own type.
    auto* texture = static_cast<Platform::DeviceTexture*>(const_cast<void*>(call.p));
    switch (call.op) {
    case Op::Target:
        if (!device.SetRenderTarget(texture))
            CORVANE_CHECK(false, call.a ? "Error: Could not set back to previous render target."
                                        : "Error: Could not set render target.");
        break;
    case Op::Projection: device.SetProjection(*static_cast<const Matrix4*>(call.p)); break;
    case Op::Clear: device.Clear(call.a); break;
    case Op::BeginScene: device.BeginScene(); break;
    case Op::EndScene: device.EndScene(); break;
    case Op::Texture: device.SetTexture(texture); break;
    case Op::BlendEnabled: device.SetBlendEnabled(call.a != 0); break;
    case Op::DestBlend: device.SetDestBlend(Platform::DestBlend(call.a)); break;
    case Op::AlphaTest: device.SetAlphaTest(call.a != 0, uint8_t(call.b)); break;
    case Op::Filter: device.SetFilter(Platform::TextureFilter(call.a)); break;
    case Op::Address: device.SetAddressMode(Platform::TextureAddress(call.a)); break;
    case Op::Triangles: device.DrawIndexedTriangles(call.a, call.b, call.c); break;
    case Op::Lines: device.DrawLines(call.a, call.b); break;
    case Op::Lock:
    // Buffer calls need the record's vertices and are handled only in Send.
    case Op::Unlock: break;
    }
}

void FrameRecord::Clear()
{
    mCalls.clear();
    mVertexCount = 0;
}

Vertex* FrameRecord::BatchEnd(uint32_t room)
{
    if (mVertexCount + room > mVertexCapacity) {
        // Doubles at least: 100 used of 128 with room for 50 grows to max(150, 256) = 256. A
        // pointer from an earlier BatchEnd is invalid after growth.
        const uint32_t capacity = std::max(mVertexCount + room, mVertexCapacity * 2);
        std::unique_ptr<Vertex[]> grown(new Vertex[capacity]);
        // Skipped on an empty record, whose vertex array may still be null.
        if (mVertexCount)
            std::memcpy(grown.get(), mVertices.get(), mVertexCount * sizeof(Vertex));
        mVertices = std::move(grown);
        mVertexCapacity = capacity;
    }
    return mVertices.get() + mVertexCount;
}

void FrameRecord::AddBatch(uint32_t count)
{
    // The offset is taken before the count advances, so a is where BatchEnd pointed.
    mCalls.push_back(Call{Op::Unlock, mVertexCount, count});
    mVertexCount += count;
}

bool FrameRecord::SameAs(const FrameRecord& other) const
{
    // Calls are compared field by field: their padding is not part of what they ask.
    if (mCalls.size() != other.mCalls.size() || mVertexCount != other.mVertexCount)
        return false;
    for (size_t i = 0; i < mCalls.size(); ++i) {
        const Call& a = mCalls[i];
        const Call& b = other.mCalls[i];
        if (a.op != b.op || a.a != b.a || a.b != b.b || a.c != b.c || a.p != b.p)
            return false;
    }
    // Vertices are compared only when there are some, since both arrays may be null.
    return mVertexCount == 0 || std::memcmp(mVertices.get(), other.mVertices.get(), mVertexCount * sizeof(Vertex)) == 0;
}

Vertex* FrameRecord::Send(Platform::GraphicsDevice& device, Platform::DeviceVertexBuffer* buffer) const
{
    Vertex* locked = nullptr;
    for (const Call& call : mCalls) {
        if (call.op == Op::Lock) {
            // Without a buffer nothing is locked, and the following Unlock copies nothing.
            locked = buffer ? buffer->Lock(call.a != 0) : nullptr;
        } else if (call.op == Op::Unlock) {
            if (locked && call.b)
                std::memcpy(locked, mVertices.get() + call.a, call.b * sizeof(Vertex));
            if (buffer)
                buffer->Unlock();
            locked = nullptr;
        } else {
            Apply(device, call);
        }
    }
    return locked;
}

} // namespace Corvane
