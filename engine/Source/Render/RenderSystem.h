#pragma once
// The engine's only path to the graphics device: batches every drawable's quads and lines into one
// dynamic vertex buffer, changes device states only when a drawable asks for different ones, runs
// scenes on the back buffer or a render texture, and rebuilds the device after a loss or a mode switch.

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "Render/FrameRecord.h"
#include "Render/RenderData.h"
#include "Util/Colour.h"
#include "Util/Matrix4.h"
#include "Util/Singleton.h"
#include "Util/Vector2.h"

namespace Corvane {

namespace Platform {
class Window;
class GraphicsDevice;
class DeviceVertexBuffer;
class DeviceIndexBuffer;
class DeviceTexture;
} // namespace Platform
class Texture;
class TextureManager;

class RenderSystem : public Singleton<RenderSystem> {
public:
    static constexpr uint32_t kVertexCapacity = 4000;
    static constexpr uint32_t kQuadCapacity = 1000;
    static constexpr uint32_t kIndexCapacity = kQuadCapacity * 6;

    // Opens the OpenGL device on the window.
    RenderSystem(Platform::Window* window, uint32_t width, uint32_t height, bool windowed);
    // Works on the given device (tests use the recording one); a null device leaves an inert system.
    RenderSystem(std::unique_ptr<Platform::GraphicsDevice> device, uint32_t width, uint32_t height, bool windowed);
    ~RenderSystem() override;

    // Rebuilds the device for the mode: buffers, render textures and states.
    void Reset(bool windowed);
    // Once per frame before anything is drawn; resets a lost device first when it can be. A frame that
    // may be left out is kept until Present: when it would show exactly what the window shows already
    // (the same calls, textures, states and vertices as the frame shown last), it is neither drawn nor
    // presented and the window keeps its picture. Any other frame is drawn as it goes.
    void BeginFrame(bool mayLeaveOut = false);
    // Shows the back buffer; false when the device was lost (it is reset at a later BeginFrame).
    bool Present();
    // The frame that ended at the last Present was left out: nothing was drawn or shown.
    bool WasFrameLeftOut() const { return mLeftOut; }
    // Sends what the frame has kept so far to the device and draws the rest of it as it goes (for reading
    // the picture back before Present, and wherever keeping the frame would not be sound).
    void DrawFrameNow();
    // Off: every frame is drawn, for comparing pictures and timings with and without leaving frames out.
    void SetLeavingOutFrames(bool on) { mLeaveOut = on; }
    // Frames left out since the start.
    uint64_t GetFramesLeftOut() const { return mFramesLeftOut; }
    void SetDeviceLost() { mDeviceLost = true; }
    bool IsDeviceLost() const { return mDeviceLost; }

    // Begins a scene on a render texture, or on the current target with null; optionally cleared.
    void SetRenderTarget(Texture* target, bool clear);
    // Ends the scene and goes back to the back buffer.
    void RestoreRenderTarget();
    void SetClearColour(const Colour& colour) { mClearColour = colour; }

    // Queues one drawable; nothing is queued outside a scene.
    void Draw(const RenderData* data);
    // Queues one line; colour is 0xAARRGGBB.
    void DrawLine(float x1, float y1, float x2, float y2, uint32_t colour);
    // On (the default): blending, the alpha test and linear filtering are left out where they change no
    // pixel (an opaque picture under the alpha blend, a picture laid texel on pixel). Off: every drawable
    // is drawn as it asks, for comparing pictures and timings with and without.
    void SetDrawShortcuts(bool on) { mShortcuts = on; }
    bool GetDrawShortcuts() const { return mShortcuts; }
    // A picture drawn straight into the back buffer is the same as one drawn into a render texture of the
    // game's size and copied there texel on pixel: the window's client area is the game's size, and the
    // device draws the back buffer as it draws a texture.
    bool DrawsBackBufferAsGameTexture() const;
    // How many batches have gone to the device since the start: benchmarks count a frame's draw calls.
    uint64_t GetDrawCallCount() const { return mDrawCalls; }

    // Maps a window-client point to game coordinates; the result stays valid until the next call.
    const Vector2& ClientToBackBuffer(const Vector2& point);

    // Hand-over to a loading thread: the thread giving the device up calls ReleaseCurrent, the one
    // taking it calls MakeCurrent. A frame (BeginFrame to Present) holds the device lock.
    bool MakeCurrent();
    void ReleaseCurrent();

    Platform::GraphicsDevice* GetDevice() const { return mDevice.get(); }
    TextureManager* GetTextureManager() const { return mTextureManager.get(); }
    uint32_t GetWidth() const { return mGameWidth; }
    uint32_t GetHeight() const { return mGameHeight; }
    bool IsWindowed() const { return mWindowed; }
    // What the picture is placed in: the game's size in a window; full screen, the window's client area (the
    // desktop, which the window covers), as of the last frame begun or point mapped.
    uint32_t GetScreenWidth() const { return mScreenWidth; }
    uint32_t GetScreenHeight() const { return mScreenHeight; }
    int GetOffsetX() const { return int(mOffsetX); }
    int GetOffsetY() const { return int(mOffsetY); }

    // The cursor manager puts its image back on the device after every reset through this hook, which
    // it installs while it exists (null: nothing to restore).
    static void SetCursorRestoreHook(void (*restoreCursor)());

private:
    void Start();
    void ComputeScreenMetrics();
    // Full screen, the picture is placed in the window as it is now: the metrics follow its client area.
    void FollowWindowSize(int clientWidth, int clientHeight);
    bool CreateBuffers();
    // Draws what is queued; relock opens the buffer again (discarding) for more.
    void Flush(bool relock = true);
    void ApplyBlendMode(uint32_t mode);
    void ApplyOpaque(bool opaque);
    // The target's pixels are the game's units (a render texture or a back buffer of the game's size).
    void NoteTargetSize(int width, int height);
    void ApplyFilter(uint32_t filter);
    void ApplyAddressMode(uint32_t mode);
    void ForgetTexture(Texture* texture);
    void EndFrameLock();
    // Every device call of a frame goes through here: kept while the frame may be left out, else made.
    void Send(const FrameRecord::Call& call);
    Vertex* LockVertices(bool discard);
    void UnlockVertices();

    std::unique_ptr<Platform::GraphicsDevice> mDevice;
    std::unique_ptr<Platform::DeviceVertexBuffer> mVertexBuffer;
    std::unique_ptr<Platform::DeviceIndexBuffer> mIndexBuffer;
    std::unique_ptr<TextureManager> mTextureManager;
    bool mWindowed = true;
    uint32_t mGameWidth = 0;
    uint32_t mGameHeight = 0;
    uint32_t mScreenWidth = 0;
    uint32_t mScreenHeight = 0;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
    bool mDeviceLost = false;
    Vertex* mLocked = nullptr;
    uint32_t mVerticesInBatch = 0;
    uint32_t mQuadsInBatch = 0;
    uint64_t mDrawCalls = 0;
    // What the device is set to.
    Texture* mTexture = nullptr;
    uint32_t mPrimitiveMode = RenderData::PRIMITIVE_QUADS;
    uint32_t mBlendMode = RenderData::BLEND_ALPHA;
    uint32_t mFilter = RenderData::FILTER_LINEAR;
    uint32_t mAddressMode = RenderData::ADDRESS_WRAP;
    // Blending and the alpha test are off: the drawables batched now cover what is under them.
    bool mOpaque = false;
    bool mTargetPixelExact = false;
    bool mShortcuts = true;
    bool mTargetChanged = false;
    Vector2 mMapped;
    Colour mClearColour{0.0f, 0.3f, 0.6f, 0.0f};
    Matrix4 mProjection;
    // The frame being kept, and the last frame shown (valid while the window still shows it).
    FrameRecord mFrame;
    FrameRecord mShown;
    bool mKeeping = false;
    bool mShownValid = false;
    bool mLeftOut = false;
    bool mLeaveOut = true;
    uint64_t mFramesLeftOut = 0;
    // The render textures drawn into, cleared, in the kept frame.
    std::vector<const Platform::DeviceTexture*> mFrameTargets;
    // What the window was when the shown frame went to it.
    int mShownWidth = 0;
    int mShownHeight = 0;
    uint64_t mShownWindowLosses = 0;
    // The thread whose frame holds the device lock.
    std::atomic<std::thread::id> mFrameOwner{};

    static inline void (*sRestoreCursor)() = nullptr;
};

CORVANE_DECLARE_ACCESSOR(RenderSystem)

} // namespace Corvane
