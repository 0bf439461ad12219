#include "Render/RenderSystem.h"

#include "Platform/Window.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(RenderSystem)

RenderSystem::RenderSystem(Platform::Window* window, uint32_t width, uint32_t height, bool windowed)
    : mWindow(window), mWindowed(windowed), mGameWidth(width), mGameHeight(height)
{
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Reset(bool windowed)
{
    mWindowed = windowed;
    mDeviceLost = false;
}

void RenderSystem::BeginFrame()
{
    if (mDeviceLost)
        Reset(mWindowed);
}

bool RenderSystem::Present()
{
    return !mDeviceLost;
}

const Vector2& RenderSystem::ClientToBackBuffer(const Vector2& point)
{
    mMapped = point;
    return mMapped;
}

} // namespace Corvane
