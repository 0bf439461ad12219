#pragma once
// The engine's only path to the graphics device. (Frame calls only for now: the drawing side arrives
// with the graphics device layer.)

#include <cstdint>

#include "Util/Singleton.h"
#include "Util/Vector2.h"

namespace Corvane {

namespace Platform {
class Window;
}

class RenderSystem : public Singleton<RenderSystem> {
public:
    RenderSystem(Platform::Window* window, uint32_t width, uint32_t height, bool windowed);
    ~RenderSystem() override;

    void Reset(bool windowed);
    void BeginFrame();
    // Shows the back buffer; false when the device was lost (it is reset at the next BeginFrame).
    bool Present();
    void SetDeviceLost() { mDeviceLost = true; }
    bool IsDeviceLost() const { return mDeviceLost; }

    // Maps a window-client point to game coordinates.
    const Vector2& ClientToBackBuffer(const Vector2& point);

    uint32_t GetWidth() const { return mGameWidth; }
    uint32_t GetHeight() const { return mGameHeight; }
    bool IsWindowed() const { return mWindowed; }

private:
    Platform::Window* mWindow = nullptr;
    bool mWindowed = true;
    uint32_t mGameWidth = 0;
    uint32_t mGameHeight = 0;
    bool mDeviceLost = false;
    Vector2 mMapped;
};

CORVANE_DECLARE_ACCESSOR(RenderSystem)

} // namespace Corvane
