/*
 * Each call appends a text line to the device's log and stores the state it set; each draw becomes
 * a Draw record holding the state in force and the vertices it read. Textures and vertex and index
 * buffers keep a reference to the device and CPU-side storage that Lock hands out. On destruction
 * they log and call Forget, so the device drops any pointer to them. Textures get increasing ids
 * from 1; id 0 stands for no texture or the back buffer.
 */
#include "Platform/RecordingGraphicsDevice.h"

#include <cstdio>

namespace Corvane::Platform {

namespace {

// A value outside the three listed factors is named "?".
const char* Name(DestBlend f)
{
    switch (f) {
    case DestBlend::InvSrcAlpha: return "InvSrcAlpha";
    case DestBlend::InvSrcColour: return "InvSrcColour";
    case DestBlend::One: return "One";
    }
    return "?";
}

// Any filter other than Point is named Linear, and below any address other than Wrap is named
// Clamp.
const char* Name(TextureFilter f)
{
    return f == TextureFilter::Point ? "Point" : "Linear";
}

const char* Name(TextureAddress a)
{
    return a == TextureAddress::Wrap ? "Wrap" : "Clamp";
}

// Ids are shown after '#', as "#3"; a null texture logs the caller's word instead.
std::string TextureName(const DeviceTexture* texture, const char* none)
{
    return texture ? "#" + std::to_string(RecordingGraphicsDevice::IdOf(texture)) : none;
}

// Lock hands out the buffer's own vertex storage, and the locked flag lets RecordDraw refuse to
// read a buffer that is still being written.
class RecordingVertexBuffer : public DeviceVertexBuffer {
public:
    RecordingVertexBuffer(RecordingGraphicsDevice& device, uint32_t capacity)
        : DeviceVertexBuffer(capacity), mDevice(device), mVertices(capacity)
    {
    }
    ~RecordingVertexBuffer() override
    {
        mDevice.Log("DestroyVertexBuffer");
        // Unbinds this buffer as stream source if it is bound, so later draws do not read a
        // destroyed buffer.
        mDevice.Forget(this);
    }
    Vertex* Lock(bool discard) override
    {
        mDevice.Log(discard ? "LockVertexBuffer discard" : "LockVertexBuffer");
        mLocked = true;
        // The discard flag only changes the log line; earlier contents stay.
        return mVertices.data();
    }
    void Unlock() override
    {
        mDevice.Log("UnlockVertexBuffer");
        mLocked = false;
    }
    bool IsLocked() const { return mLocked; }
    const std::vector<Vertex>& Vertices() const { return mVertices; }

private:
    RecordingGraphicsDevice& mDevice;
    std::vector<Vertex> mVertices;
    bool mLocked = false;
};

// Keeps no locked flag, as no draw reads the indices back.
class RecordingIndexBuffer : public DeviceIndexBuffer {
public:
    RecordingIndexBuffer(RecordingGraphicsDevice& device, uint32_t capacity)
        : DeviceIndexBuffer(capacity), mDevice(device), mIndices(capacity)
    {
    }
    ~RecordingIndexBuffer() override
    {
        mDevice.Log("DestroyIndexBuffer");
        mDevice.Forget(this);
    }
    uint16_t* Lock() override
    {
        mDevice.Log("LockIndexBuffer");
        return mIndices.data();
    }
    void Unlock() override { mDevice.Log("UnlockIndexBuffer"); }

private:
    RecordingGraphicsDevice& mDevice;
    std::vector<uint16_t> mIndices;
};

} // namespace

// Starts with width * height zeroed texels of one uint32_t each.
RecordingTexture::RecordingTexture(RecordingGraphicsDevice& device, int id, int width, int height,
                                   TextureUsage usage)
    : DeviceTexture(width, height, usage), mDevice(device), mId(id), mTexels(size_t(width) * size_t(height))
{
}

RecordingTexture::~RecordingTexture()
{
    mDevice.Log("DestroyTexture #" + std::to_string(mId));
    // Forget lowers the live-texture count that CreateTexture raised and unbinds this texture.
    mDevice.Forget(this);
}

bool RecordingTexture::Lock(const TextureArea* area, LockedRect& out)
{
    // A null area means the whole texture.
    TextureArea whole{0, 0, Width(), Height()};
    const TextureArea& a = area ? *area : whole;
    mDevice.Log("LockTexture #" + std::to_string(mId));
    // The lock is logged before it is checked, so refused locks appear too. It is refused when the
    // texture is already locked or the area is empty or reaches outside; right and bottom are
    // exclusive, so {0, 0, Width, Height} is the largest area.
    if (mLocked || a.left < 0 || a.top < 0 || a.right > Width() || a.bottom > Height() || a.left >= a.right ||
        a.top >= a.bottom)
        return false;
    mLocked = true;
    // Rows stay Width * 4 bytes apart whatever the area: for a 64-wide texture with left 8 and top
    // 2, bits starts 2 * 256 + 8 * 4 = 544 bytes in.
    out.pitch = Width() * 4;
    out.bits = reinterpret_cast<uint8_t*>(mTexels.data()) + size_t(a.top) * size_t(out.pitch) + size_t(a.left) * 4;
    return true;
}

void RecordingTexture::Unlock()
{
    mDevice.Log("UnlockTexture #" + std::to_string(mId));
    mLocked = false;
}

RecordingGraphicsDevice::RecordingGraphicsDevice() = default;
RecordingGraphicsDevice::~RecordingGraphicsDevice() = default;

// Matches by prefix, so "SetTexture" counts both "SetTexture #1" and "SetTexture none".
size_t RecordingGraphicsDevice::Count(const std::string& prefix) const
{
    size_t n = 0;
    for (const std::string& call : mCalls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            ++n;
    return n;
}

// Clears only the log and the draws; bindings, states, textures and cursor pixels stay.
void RecordingGraphicsDevice::ClearLog()
{
    mCalls.clear();
    mDraws.clear();
}

int RecordingGraphicsDevice::IdOf(const DeviceTexture* texture)
{
    // Pass only textures this device created, since the cast assumes a RecordingTexture.
    return texture ? static_cast<const RecordingTexture*>(texture)->Id() : 0;
}

bool RecordingGraphicsDevice::GetDisplayMode(DisplayMode& out)
{
    Log("GetDisplayMode");
    if (displayModeFails)
        return false;
    out = displayMode;
    return true;
}

void RecordingGraphicsDevice::GetClientSize(int& width, int& height)
{
    width = clientWidth;
    height = clientHeight;
}

// Always succeeds, with two fixed strings and every other field defaulted.
bool RecordingGraphicsDevice::GetAdapterIdentifier(AdapterIdentifier& out)
{
    out = AdapterIdentifier{};
    out.driver = "recording";
    out.description = "Recording graphics device";
    return true;
}

int RecordingGraphicsDevice::MaxTextureSize()
{
    return maxTextureSize;
}

std::unique_ptr<DeviceVertexBuffer> RecordingGraphicsDevice::CreateVertexBuffer(uint32_t vertexCount)
{
    Log("CreateVertexBuffer " + std::to_string(vertexCount));
    if (vertexBufferFails)
        return nullptr;
    return std::make_unique<RecordingVertexBuffer>(*this, vertexCount);
}

std::unique_ptr<DeviceIndexBuffer> RecordingGraphicsDevice::CreateIndexBuffer(uint32_t indexCount)
{
    Log("CreateIndexBuffer " + std::to_string(indexCount));
    if (indexBufferFails)
        return nullptr;
    return std::make_unique<RecordingIndexBuffer>(*this, indexCount);
}

std::unique_ptr<DeviceTexture> RecordingGraphicsDevice::CreateTexture(int width, int height, TextureUsage usage)
{
    const bool target = usage == TextureUsage::RenderTarget;
    Log("CreateTexture " + std::to_string(width) + "x" + std::to_string(height) + (target ? " RenderTarget" : ""));
    // The request is logged before these checks, so failed creations appear too. Each side must be
    // 1 to maxTextureSize, and render-target requests also fail while renderTargetFails is set.
    if (width <= 0 || height <= 0 || width > maxTextureSize || height > maxTextureSize || textureFails ||
        (target && renderTargetFails))
        return nullptr;
    // Counted only on success, matching the decrement in Forget when the texture is destroyed.
    ++mLiveTextures;
    return std::make_unique<RecordingTexture>(*this, mNextTextureId++, width, height, usage);
}

void RecordingGraphicsDevice::SetStreamSource(DeviceVertexBuffer* buffer)
{
    Log(buffer ? "SetStreamSource" : "SetStreamSource none");
    mStream = buffer;
}

void RecordingGraphicsDevice::SetIndices(DeviceIndexBuffer* buffer)
{
    Log(buffer ? "SetIndices" : "SetIndices none");
    mIndices = buffer;
}

bool RecordingGraphicsDevice::SetRenderTarget(DeviceTexture* target)
{
    Log("SetRenderTarget " + TextureName(target, "backbuffer"));
    // A texture that is not a render target is refused and the current target stays; null selects
    // the back buffer.
    if (target && target->Usage() != TextureUsage::RenderTarget)
        return false;
    mTarget = target;
    return true;
}

void RecordingGraphicsDevice::Clear(uint32_t argb)
{
    char text[32];
    // Eight zero-padded hex digits: 0xFF000000 logs as "Clear ff000000".
    std::snprintf(text, sizeof text, "Clear %08x", unsigned(argb));
    Log(text);
}

void RecordingGraphicsDevice::BeginScene()
{
    Log("BeginScene");
    mInScene = true;
}

void RecordingGraphicsDevice::EndScene()
{
    Log("EndScene");
    mInScene = false;
}

void RecordingGraphicsDevice::SetProjection(const Matrix4& projection)
{
    Log("SetProjection");
    mProjection = projection;
}

void RecordingGraphicsDevice::SetTexture(DeviceTexture* texture)
{
    Log("SetTexture " + TextureName(texture, "none"));
    mTexture = texture;
}

void RecordingGraphicsDevice::SetBlendEnabled(bool enabled)
{
    Log(std::string("SetBlendEnabled ") + (enabled ? "1" : "0"));
    mBlendEnabled = enabled;
}

void RecordingGraphicsDevice::SetDestBlend(DestBlend factor)
{
    Log(std::string("SetDestBlend ") + Name(factor));
    mDestBlend = factor;
}

void RecordingGraphicsDevice::SetAlphaTest(bool enabled, uint8_t reference)
{
    Log(std::string("SetAlphaTest ") + (enabled ? "1 " : "0 ") + std::to_string(reference));
    mAlphaTest = enabled;
    mAlphaReference = reference;
}

void RecordingGraphicsDevice::SetFilter(TextureFilter filter)
{
    Log(std::string("SetFilter ") + Name(filter));
    mFilter = filter;
}

void RecordingGraphicsDevice::SetAddressMode(TextureAddress mode)
{
    Log(std::string("SetAddressMode ") + Name(mode));
    mAddress = mode;
}

// Snapshots the state in force when the draw is issued, so later state changes leave recorded
// draws as they were.
void RecordingGraphicsDevice::RecordDraw(bool indexed, uint32_t vertexCount, uint32_t start, uint32_t primitives)
{
    Draw d;
    d.indexed = indexed;
    d.vertexCount = vertexCount;
    d.start = start;
    d.primitives = primitives;
    d.textureId = IdOf(mTexture);
    d.destBlend = mDestBlend;
    d.filter = mFilter;
    d.address = mAddress;
    d.targetId = IdOf(mTarget);
    auto* stream = static_cast<RecordingVertexBuffer*>(mStream);
    // Vertices are copied only from a bound, unlocked stream that holds at least vertexCount;
    // otherwise the draw is still recorded, with no vertices, and an extra line is logged.
    if (stream && !stream->IsLocked() && vertexCount <= stream->Capacity())
        d.vertices.assign(stream->Vertices().begin(), stream->Vertices().begin() + vertexCount);
    else
        Log("DrawWithoutUsableVertexBuffer");
    mDraws.push_back(std::move(d));
}

void RecordingGraphicsDevice::DrawIndexedTriangles(uint32_t vertexCount, uint32_t startIndex, uint32_t triangleCount)
{
    Log("DrawIndexedTriangles " + std::to_string(vertexCount) + " " + std::to_string(startIndex) + " " +
        std::to_string(triangleCount));
    RecordDraw(true, vertexCount, startIndex, triangleCount);
}

void RecordingGraphicsDevice::DrawLines(uint32_t startVertex, uint32_t lineCount)
{
    Log("DrawLines " + std::to_string(startVertex) + " " + std::to_string(lineCount));
    // Each line takes two vertices after startVertex, so 3 lines from vertex 4 need 4 + 6 = 10
    // vertices.
    RecordDraw(false, startVertex + 2 * lineCount, startVertex, lineCount);
}

bool RecordingGraphicsDevice::SetCursorProperties(int hotX, int hotY, const uint32_t* argb, int width, int height)
{
    Log("SetCursorProperties " + std::to_string(hotX) + " " + std::to_string(hotY) + " " + std::to_string(width) +
        "x" + std::to_string(height));
    // Pixels are kept only for a non-null, non-empty image; otherwise the previous ones stay, and
    // success is reported either way.
    if (argb && width > 0 && height > 0)
        mCursorPixels.assign(argb, argb + size_t(width) * size_t(height));
    return true;
}

bool RecordingGraphicsDevice::MakeCurrent()
{
    Log("MakeCurrent");
    return true;
}

void RecordingGraphicsDevice::ReleaseCurrent()
{
    Log("ReleaseCurrent");
}

void RecordingGraphicsDevice::Forget(const DeviceTexture* texture)
{
    // The count drops for every destroyed texture, and the texture and target bindings are cleared
    // when they point at it.
    --mLiveTextures;
    if (mTexture == texture)
        mTexture = nullptr;
    if (mTarget == texture)
        mTarget = nullptr;
}

void RecordingGraphicsDevice::Forget(const DeviceVertexBuffer* buffer)
{
    if (mStream == buffer)
        mStream = nullptr;
}

void RecordingGraphicsDevice::Forget(const DeviceIndexBuffer* buffer)
{
    if (mIndices == buffer)
        mIndices = nullptr;
}

bool RecordingGraphicsDevice::DoReset(int backBufferWidth, int backBufferHeight)
{
    Log("Reset " + std::to_string(backBufferWidth) + "x" + std::to_string(backBufferHeight));
    if (resetFails)
        return false;
    // A failed reset leaves size and bindings as they were; a successful one unbinds the texture
    // and sends drawing back to the back buffer.
    mBackBufferWidth = backBufferWidth;
    mBackBufferHeight = backBufferHeight;
    mTarget = nullptr;
    mTexture = nullptr;
    return true;
}

void RecordingGraphicsDevice::DoPresent()
{
    // Only logs; nothing is shown.
    Log("Present");
}

} // namespace Corvane::Platform
