#include "Render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Platform/Clock.h"
#include "Platform/Events.h"
#include "Platform/GLGraphicsDevice.h"
#include "Platform/ProcSystemInfo.h"
#include "Platform/Window.h"
#include "Render/SystemReport.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "Util/Matrix4.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(RenderSystem)

namespace {

std::unique_ptr<Platform::GraphicsDevice> OpenDevice(Platform::Window* window)
{
    LogWrite("Creating Direct3D");
    if (!window)
        return nullptr;
    return Platform::GLGraphicsDevice::Create(*window);
}

// Game pixels (origin top-left, y down) onto the whole target. The device puts pixel centres at
// half-integers, so unlike a half-texel-offset device no half-pixel shift is needed.
Matrix4 GameProjection(uint32_t width, uint32_t height)
{
    return Matrix4::Scaling(1.0f, -1.0f, 1.0f) * Matrix4::Translation(0.0f, float(height), 0.0f) *
           Matrix4::OrthoOffCenter(0.0f, float(width), 0.0f, float(height), 0.0f, 1.0f);
}

// Within this of a whole number counts as one: vertex positions and texel offsets come from whole
// numbers through a float multiplication or two.
constexpr float kWhole = 1.0f / 1024.0f;

bool IsWhole(float value)
{
    return std::fabs(value - std::round(value)) < kWhole;
}

// A drawable that replaces what is under it: an opaque picture (or none: opaque white) in opaque vertex
// colours under the alpha blend. Drawn without blending and without the alpha test, every pixel is the
// same (source times one plus destination times zero; no alpha of zero to discard), for less work.
bool CoversWhatIsUnder(const RenderData& data)
{
    if (data.mBlendMode != RenderData::BLEND_ALPHA || (data.mTexture && !data.mTexture->IsOpaque()))
        return false;
    for (uint32_t i = 0; i < data.mVertexCount; ++i)
        if ((data.mVertexData[i].colour >> 24) != 0xFF)
            return false;
    return true;
}

// A quad whose every pixel centre falls on a texel centre: its picture laid at whole pixels, neither
// scaled, turned nor mirrored. Linear filtering there reads each texel alone, as point filtering does.
bool OnTexelCentres(const RenderData& data)
{
    if (!data.mTexture || data.mPrimitiveMode != RenderData::PRIMITIVE_QUADS)
        return false;
    const float width = data.mTexture->GetWidth(), height = data.mTexture->GetHeight();
    const Vertex* v = data.mVertexData;
    const float offsetX = v[0].u * width - v[0].x, offsetY = v[0].v * height - v[0].y;
    if (!IsWhole(v[0].x) || !IsWhole(v[0].y) || !IsWhole(offsetX) || !IsWhole(offsetY))
        return false;
    for (uint32_t i = 1; i < data.mVertexCount; ++i)
        if (std::fabs(v[i].u * width - v[i].x - offsetX) > kWhole ||
            std::fabs(v[i].v * height - v[i].y - offsetY) > kWhole)
            return false;
    return true;
}

void ReportMachine()
{
    Platform::ProcSystemInfo machine;
    ReportSystem(machine);
}

} // namespace

RenderSystem::RenderSystem(Platform::Window* window, uint32_t width, uint32_t height, bool windowed)
    : mWindowed(windowed), mGameWidth(width), mGameHeight(height)
{
    ReportMachine();
    mDevice = OpenDevice(window);
    Start();
}

RenderSystem::RenderSystem(std::unique_ptr<Platform::GraphicsDevice> device, uint32_t width, uint32_t height,
                           bool windowed)
    : mWindowed(windowed), mGameWidth(width), mGameHeight(height)
{
    ReportMachine();
    LogWrite("Creating Direct3D");
    mDevice = std::move(device);
    Start();
}

void RenderSystem::Start()
{
    mProjection = GameProjection(mGameWidth, mGameHeight);
    // Without a device every operation does nothing, and textures cannot be loaded (the manager still
    // answers, so that drawables made later simply stay untextured).
    if (!mDevice) {
        CORVANE_CHECK(false, "Error CreateDevice");
        mTextureManager = std::make_unique<TextureManager>(nullptr);
        return;
    }
    ComputeScreenMetrics();
    Platform::DisplayMode mode;
    if (mDevice->GetDisplayMode(mode)) {
        Reset(mWindowed);
        ReportAdapter(*mDevice);
    } else {
        CORVANE_CHECK(false, "Error GetAdapterDisplayMode");
    }
    mTextureManager = std::make_unique<TextureManager>(mDevice.get());
    mTextureManager->SetFreeListener([this](Texture* texture) { ForgetTexture(texture); });
    mDeviceLost = false;
    mClearColour = Colour(0.0f, 0.3f, 0.6f, 0.0f);
}

RenderSystem::~RenderSystem()
{
    if (mLocked) {
        UnlockVertices();
        mVerticesInBatch = mQuadsInBatch = 0;
    }
    mKeeping = false;
    mTextureManager.reset();
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    EndFrameLock();
    mDevice.reset();
}

void RenderSystem::SetCursorRestoreHook(void (*restoreCursor)())
{
    sRestoreCursor = restoreCursor;
}

void RenderSystem::ComputeScreenMetrics()
{
    mOffsetX = 0.0f;
    mOffsetY = 0.0f;
    if (mWindowed) {
        mScreenWidth = mGameWidth;
        mScreenHeight = mGameHeight;
        return;
    }
    // The full-screen window covers the desktop: its client area is the desktop's size, and the new size
    // after a change of the desktop's mode, which the window follows (the device is not lost by it, and the
    // window system may report the desktop's new mode late). Minimised, it has none: the desktop's then.
    Platform::DisplayMode screen;
    if (mDevice)
        mDevice->GetClientSize(screen.width, screen.height);
    if ((screen.width <= 0 || screen.height <= 0) && (!mDevice || !mDevice->GetDisplayMode(screen)))
        screen = Platform::DisplayMode{};
    mScreenWidth = uint32_t(std::max(screen.width, 0));
    mScreenHeight = uint32_t(std::max(screen.height, 0));
    if (mGameWidth == 0 || mGameHeight == 0 || mScreenHeight == 0)
        return;
    // Compared as real numbers: 4:3 on 16:9 must give side margins, which whole-number ratios miss.
    const double screenW = mScreenWidth, screenH = mScreenHeight, gameW = mGameWidth, gameH = mGameHeight;
    if (gameW / gameH < screenW / screenH)
        mOffsetX = float((screenW - gameW * screenH / gameH) * 0.5);
    else
        mOffsetY = float((screenH - gameH * screenW / gameW) * 0.5);
}

void RenderSystem::FollowWindowSize(int clientWidth, int clientHeight)
{
    if (!mWindowed && clientWidth > 0 && clientHeight > 0 &&
        (uint32_t(clientWidth) != mScreenWidth || uint32_t(clientHeight) != mScreenHeight))
        ComputeScreenMetrics();
}

void RenderSystem::Reset(bool windowed)
{
    if (!mDevice)
        return;
    std::lock_guard<std::recursive_mutex> lock(mDevice->Mutex());
    // What was kept names buffers and render textures about to go; the window's picture goes too.
    DrawFrameNow();
    mShownValid = false;
    mTargetChanged = false;
    if (mTextureManager)
        mTextureManager->InvalidateRenderTextures();
    if (mLocked)
        UnlockVertices();
    mVerticesInBatch = 0;
    mQuadsInBatch = 0;
    if (mVertexBuffer) {
        mDevice->SetStreamSource(nullptr);
        mVertexBuffer.reset();
    }
    if (mIndexBuffer) {
        mDevice->SetIndices(nullptr);
        mIndexBuffer.reset();
    }

    mWindowed = windowed;
    LogWrite("SETT %i,%i,", int(mGameWidth), int(mGameHeight));
    ComputeScreenMetrics();
    int backWidth = int(mGameWidth);
    int backHeight = int(mGameHeight);
    if (!windowed) {
        Platform::DisplayMode mode;
        if (!mDevice->GetDisplayMode(mode)) {
            LogWrite("Error GetAdapterDisplayMode");
            return;
        }
        backWidth = std::max(mode.width, backWidth);
        backHeight = std::max(mode.height, backHeight);
        LogWrite("fdshfj %i x %i", backWidth, backHeight);
    }
    LogWrite("mD3DPP %i,%i,", backWidth, backHeight);
    if (!mDevice->Reset(backWidth, backHeight))
        return; // the device stays lost; a later BeginFrame tries again
    Platform::SleepMilliseconds(100);
    if (mTextureManager)
        mTextureManager->RestoreAllTextures();
    if (!CreateBuffers())
        return;

    mTexture = nullptr;
    mPrimitiveMode = RenderData::PRIMITIVE_QUADS;
    Send({FrameRecord::Op::Texture});
    ApplyBlendMode(RenderData::BLEND_ALPHA);
    ApplyFilter(RenderData::FILTER_LINEAR);
    ApplyAddressMode(RenderData::ADDRESS_WRAP);
    if (sRestoreCursor)
        sRestoreCursor();
}

bool RenderSystem::CreateBuffers()
{
    mVertexBuffer = mDevice->CreateVertexBuffer(kVertexCapacity);
    if (!mVertexBuffer) {
        CORVANE_CHECK(false, "Can't create vertex buffer");
        return false;
    }
    mDevice->SetStreamSource(mVertexBuffer.get());
    mIndexBuffer = mDevice->CreateIndexBuffer(kIndexCapacity);
    if (!mIndexBuffer) {
        CORVANE_CHECK(false, "Can't create index buffer");
        return false;
    }
    uint16_t* indices = mIndexBuffer->Lock();
    if (!indices) {
        CORVANE_CHECK(false, "Can't lock index buffer");
        mIndexBuffer.reset();
        return false;
    }
    // Quad q is the triangles (0, 1, 2) and (2, 3, 0) of its four corners.
    for (uint32_t q = 0; q < kQuadCapacity; ++q) {
        const uint16_t first = uint16_t(4 * q);
        uint16_t* i = indices + 6 * q;
        i[0] = first;
        i[1] = uint16_t(first + 1);
        i[2] = uint16_t(first + 2);
        i[3] = uint16_t(first + 2);
        i[4] = uint16_t(first + 3);
        i[5] = first;
    }
    mIndexBuffer->Unlock();
    mDevice->SetIndices(mIndexBuffer.get());
    return true;
}

void RenderSystem::BeginFrame(bool mayLeaveOut)
{
    mLeftOut = false;
    DrawFrameNow();
    if (!mDevice)
        return;
    // Held until Present, so that a loading thread's texture creation waits for the frame.
    if (mFrameOwner.load() != std::this_thread::get_id()) {
        mDevice->Mutex().lock();
        mFrameOwner = std::this_thread::get_id();
    }
    if (mDeviceLost) {
        switch (mDevice->TestCooperativeLevel()) {
        case Platform::DeviceState::Lost:
            return;
        case Platform::DeviceState::NotReset:
            Reset(mWindowed);
            // Drawing this frame needs the states below, so a reset that worked carries straight on.
            if (mDevice->TestCooperativeLevel() != Platform::DeviceState::Ready || !mVertexBuffer)
                return;
            break;
        case Platform::DeviceState::Ready:
            break;
        }
        mDeviceLost = false;
    }
    int width = 0, height = 0;
    mDevice->GetClientSize(width, height);
    FollowWindowSize(width, height);
    if (mayLeaveOut && mLeaveOut) {
        if (width != mShownWidth || height != mShownHeight || Platform::WindowPictureLosses() != mShownWindowLosses)
            mShownValid = false;
        mKeeping = true;
        mFrame.Clear();
        mFrameTargets.clear();
    } else {
        mShownValid = false;
    }
    Send({FrameRecord::Op::BlendEnabled, 1});
    Send({FrameRecord::Op::AlphaTest, 1, 1});
    mOpaque = false;
    NoteTargetSize(width, height);
    // The device filters linearly at the start of every frame; the state cache follows, so that a
    // point-filtered drawable is never left drawn with the frame's linear filter.
    ApplyFilter(RenderData::FILTER_LINEAR);
    // A frame names every state it draws with, so that two frames alike draw alike whatever came before.
    Send({FrameRecord::Op::Texture});
    mTexture = nullptr;
    ApplyBlendMode(RenderData::BLEND_ALPHA);
    ApplyAddressMode(RenderData::ADDRESS_WRAP);
}

bool RenderSystem::Present()
{
    if (!mDevice)
        return true;
    if (mKeeping) {
        mKeeping = false;
        // A device lost meanwhile is found by presenting, which a frame left out would never do.
        if (mShownValid && mDevice->TestCooperativeLevel() == Platform::DeviceState::Ready && mFrame.SameAs(mShown)) {
            // The window shows this picture already: the back buffer is left alone and nothing is shown.
            mLeftOut = true;
            ++mFramesLeftOut;
            EndFrameLock();
            return true;
        }
        mFrame.Send(*mDevice, mVertexBuffer.get());
        std::swap(mFrame, mShown);
        mShownValid = true;
        mDevice->GetClientSize(mShownWidth, mShownHeight);
        mShownWindowLosses = Platform::WindowPictureLosses();
    } else {
        mShownValid = false;
    }
    const Platform::DeviceState state = mDevice->Present();
    EndFrameLock();
    if (state == Platform::DeviceState::Lost) {
        mShownValid = false;
        mDeviceLost = true;
        return false;
    }
    return true;
}

void RenderSystem::DrawFrameNow()
{
    if (!mKeeping)
        return;
    mKeeping = false;
    mShownValid = false;
    Vertex* locked = mDevice ? mFrame.Send(*mDevice, mVertexBuffer.get()) : nullptr;
    // The batch being written lives in the record until the device's buffer takes it.
    if (mLocked && locked && mVerticesInBatch)
        std::memcpy(locked, mLocked, mVerticesInBatch * sizeof(Vertex));
    mLocked = mLocked ? locked : nullptr;
    mFrame.Clear();
}

void RenderSystem::Send(const FrameRecord::Call& call)
{
    if (mKeeping)
        mFrame.Add(call);
    else
        FrameRecord::Apply(*mDevice, call);
}

Vertex* RenderSystem::LockVertices(bool discard)
{
    if (!mKeeping)
        return mVertexBuffer->Lock(discard);
    mFrame.Add({FrameRecord::Op::Lock, discard ? 1u : 0u});
    return mFrame.BatchEnd(kVertexCapacity);
}

void RenderSystem::UnlockVertices()
{
    if (mKeeping)
        mFrame.AddBatch(mVerticesInBatch);
    else
        mVertexBuffer->Unlock();
    mLocked = nullptr;
}

void RenderSystem::EndFrameLock()
{
    if (mDevice && mFrameOwner.load() == std::this_thread::get_id()) {
        mFrameOwner = std::thread::id();
        mDevice->Mutex().unlock();
    }
}

bool RenderSystem::MakeCurrent()
{
    return mDevice && mDevice->MakeCurrent();
}

void RenderSystem::ReleaseCurrent()
{
    if (mDevice)
        mDevice->ReleaseCurrent();
}

void RenderSystem::SetRenderTarget(Texture* target, bool clear)
{
    if (!mDevice)
        return;
    if (mLocked) {
        // A scene still open would send its queued drawing to the new target: finish it first.
        Flush(false);
        RestoreRenderTarget();
    }
    if (target) {
        Platform::DeviceTexture* surface = target->GetDeviceTexture();
        // A render texture's picture is made by the kept frame alone only when the scene starts from a
        // clear texture; drawn over what it held, it takes the frame to the device.
        if (mKeeping && surface && clear)
            mFrameTargets.push_back(surface);
        else
            DrawFrameNow();
        if (!surface)
            CORVANE_CHECK(false, "Error: Could not set render target.");
        else
            Send({FrameRecord::Op::Target, 0, 0, 0, surface});
        mTargetChanged = true;
        NoteTargetSize(int(target->GetWidth()), int(target->GetHeight()));
    }
    Send({FrameRecord::Op::Projection, 0, 0, 0, &mProjection});
    if (clear)
        Send({FrameRecord::Op::Clear, mClearColour.GetARGB()});
    Send({FrameRecord::Op::BeginScene});
    if (mVertexBuffer)
        mLocked = LockVertices(false);
}

void RenderSystem::RestoreRenderTarget()
{
    if (!mDevice)
        return;
    if (mLocked) {
        Flush(false);
        if (mLocked)
            UnlockVertices();
        Send({FrameRecord::Op::EndScene});
    }
    if (mTargetChanged) {
        Send({FrameRecord::Op::Target, 1});
        int width = 0, height = 0;
        mDevice->GetClientSize(width, height);
        NoteTargetSize(width, height);
    }
}

void RenderSystem::Flush(bool relock)
{
    if (mVerticesInBatch == 0 || !mVertexBuffer)
        return;
    UnlockVertices();
    ++mDrawCalls;
    if (mPrimitiveMode == RenderData::PRIMITIVE_QUADS)
        Send({FrameRecord::Op::Triangles, 4 * mQuadsInBatch, 0, 2 * mQuadsInBatch});
    else if (mPrimitiveMode == RenderData::PRIMITIVE_LINES)
        Send({FrameRecord::Op::Lines, 0, mVerticesInBatch / 2});
    mVerticesInBatch = 0;
    mQuadsInBatch = 0;
    if (relock)
        mLocked = LockVertices(true);
}

void RenderSystem::Draw(const RenderData* data)
{
    if (!data || !mDevice)
        return;
    const uint32_t count = data->mVertexCount;
    const bool quads = data->mPrimitiveMode == RenderData::PRIMITIVE_QUADS;
    const bool lines = data->mPrimitiveMode == RenderData::PRIMITIVE_LINES;
    if (!data->mVertexData || count == 0 || count > kVertexCapacity || (quads && count != 4) || (lines && count % 2)) {
        LogWrite("RenderSystem::Draw refused %u vertices in primitive mode %u", unsigned(count),
                 unsigned(data->mPrimitiveMode));
        return;
    }
    // What the drawable asks for, less the work that changes no pixel of it.
    const bool opaque = mShortcuts && quads && CoversWhatIsUnder(*data);
    const bool exact = mShortcuts && data->mFilter == RenderData::FILTER_LINEAR && mTargetPixelExact && OnTexelCentres(*data);
    const uint32_t filter = exact ? RenderData::FILTER_POINT : data->mFilter;
    const bool sameBatch = data->mTexture == mTexture && mVerticesInBatch < kVertexCapacity - count &&
                           data->mPrimitiveMode == mPrimitiveMode && data->mBlendMode == mBlendMode &&
                           filter == mFilter && data->mAddressMode == mAddressMode && opaque == mOpaque;
    if (!sameBatch) {
        Flush();
        if (opaque != mOpaque)
            ApplyOpaque(opaque);
        if (data->mTexture != mTexture) {
            Platform::DeviceTexture* texture = data->mTexture ? data->mTexture->GetDeviceTexture() : nullptr;
            // A render texture not drawn afresh in this frame shows what an earlier frame left in it.
            if (mKeeping && texture && texture->Usage() == Platform::TextureUsage::RenderTarget &&
                std::find(mFrameTargets.begin(), mFrameTargets.end(), texture) == mFrameTargets.end())
                DrawFrameNow();
            Send({FrameRecord::Op::Texture, 0, 0, 0, texture});
            mTexture = data->mTexture;
        }
        if (data->mBlendMode != mBlendMode)
            ApplyBlendMode(data->mBlendMode);
        if (filter != mFilter)
            ApplyFilter(filter);
        if (data->mAddressMode != mAddressMode)
            ApplyAddressMode(data->mAddressMode);
        mPrimitiveMode = data->mPrimitiveMode;
    }
    if (!mLocked)
        return;
    std::memcpy(mLocked + mVerticesInBatch, data->mVertexData, count * sizeof(Vertex));
    mVerticesInBatch += count;
    ++mQuadsInBatch;
}

void RenderSystem::DrawLine(float x1, float y1, float x2, float y2, uint32_t colour)
{
    if (!mDevice)
        return;
    if (mTexture || mVerticesInBatch >= kVertexCapacity - 2 || mPrimitiveMode != RenderData::PRIMITIVE_LINES ||
        mBlendMode != RenderData::BLEND_ALPHA || mOpaque) {
        Flush();
        if (mOpaque)
            ApplyOpaque(false);
        if (mTexture) {
            Send({FrameRecord::Op::Texture});
            mTexture = nullptr;
        }
        if (mBlendMode != RenderData::BLEND_ALPHA)
            ApplyBlendMode(RenderData::BLEND_ALPHA);
        mPrimitiveMode = RenderData::PRIMITIVE_LINES;
    }
    if (!mLocked)
        return;
    mLocked[mVerticesInBatch] = Vertex{x1, y1, 0.5f, colour, 0.0f, 0.0f};
    mLocked[mVerticesInBatch + 1] = Vertex{x2, y2, 0.5f, colour, 0.0f, 0.0f};
    mVerticesInBatch += 2;
}

void RenderSystem::ApplyBlendMode(uint32_t mode)
{
    mBlendMode = mode;
    if (mode == RenderData::BLEND_ALPHA)
        Send({FrameRecord::Op::DestBlend, uint32_t(Platform::DestBlend::InvSrcAlpha)});
    else if (mode == RenderData::BLEND_COLOUR)
        Send({FrameRecord::Op::DestBlend, uint32_t(Platform::DestBlend::InvSrcColour)});
    else if (mode == RenderData::BLEND_ADD)
        Send({FrameRecord::Op::DestBlend, uint32_t(Platform::DestBlend::One)});
}

void RenderSystem::ApplyOpaque(bool opaque)
{
    mOpaque = opaque;
    Send({FrameRecord::Op::BlendEnabled, opaque ? 0u : 1u});
    Send({FrameRecord::Op::AlphaTest, opaque ? 0u : 1u, 1});
}

bool RenderSystem::DrawsBackBufferAsGameTexture() const
{
    if (!mDevice || !mDevice->BackBufferDrawsAsTexture())
        return false;
    int width = 0, height = 0;
    mDevice->GetClientSize(width, height);
    return uint32_t(width) == mGameWidth && uint32_t(height) == mGameHeight;
}

void RenderSystem::NoteTargetSize(int width, int height)
{
    mTargetPixelExact = uint32_t(width) == mGameWidth && uint32_t(height) == mGameHeight;
}

void RenderSystem::ApplyFilter(uint32_t filter)
{
    mFilter = filter;
    if (filter == RenderData::FILTER_POINT)
        Send({FrameRecord::Op::Filter, uint32_t(Platform::TextureFilter::Point)});
    else if (filter == RenderData::FILTER_LINEAR)
        Send({FrameRecord::Op::Filter, uint32_t(Platform::TextureFilter::Linear)});
}

void RenderSystem::ApplyAddressMode(uint32_t mode)
{
    mAddressMode = mode;
    if (mode == RenderData::ADDRESS_WRAP)
        Send({FrameRecord::Op::Address, uint32_t(Platform::TextureAddress::Wrap)});
    else if (mode == RenderData::ADDRESS_CLAMP)
        Send({FrameRecord::Op::Address, uint32_t(Platform::TextureAddress::Clamp)});
}

void RenderSystem::ForgetTexture(Texture* texture)
{
    // A kept frame may name the texture: it goes to the device while the texture exists. Another texture
    // may come to the same address with other texels, so the window's picture cannot be matched again.
    DrawFrameNow();
    mShownValid = false;
    // Queued quads may still use the texture: draw them while it exists, and never match it again.
    if (texture != mTexture || !mDevice)
        return;
    Flush();
    Send({FrameRecord::Op::Texture});
    mTexture = nullptr;
}

const Vector2& RenderSystem::ClientToBackBuffer(const Vector2& point)
{
    mMapped = point;
    if (mWindowed) {
        int clientWidth = 0, clientHeight = 0;
        if (mDevice)
            mDevice->GetClientSize(clientWidth, clientHeight);
        // A minimised window has no client area: the point stays as it is.
        if (clientWidth > 0 && uint32_t(clientWidth) != mGameWidth)
            mMapped.x = point.x * float(mGameWidth) / float(clientWidth);
        if (clientHeight > 0 && uint32_t(clientHeight) != mGameHeight)
            mMapped.y = point.y * float(mGameHeight) / float(clientHeight);
        return mMapped;
    }
    if (mDevice) {
        int clientWidth = 0, clientHeight = 0;
        mDevice->GetClientSize(clientWidth, clientHeight);
        FollowWindowSize(clientWidth, clientHeight);
    }
    const float screenWidth = mScreenWidth ? float(mScreenWidth) : 1.0f;
    const float screenHeight = mScreenHeight ? float(mScreenHeight) : 1.0f;
    const float shownWidth = screenWidth - 2.0f * mOffsetX;
    const float shownHeight = screenHeight - 2.0f * mOffsetY;
    if (shownWidth > 0.0f)
        mMapped.x = (point.x - mOffsetX) * float(mGameWidth) / shownWidth;
    if (shownHeight > 0.0f)
        mMapped.y = (point.y - mOffsetY) * float(mGameHeight) / shownHeight;
    return mMapped;
}

} // namespace Corvane
