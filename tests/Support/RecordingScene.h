#pragma once
// A 1024 x 768 render system on the recording graphics device, and the vertices that drawing steps send
// to it: what tests of anything that draws look at.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/RecordingGraphicsDevice.h"
#include "Render/RenderSystem.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "Util/Vertex.h"

namespace TestSupport {

class RecordingScene {
public:
    RecordingScene();
    ~RecordingScene();
    Corvane::RenderSystem& System() { return *mSystem; }
    Corvane::Platform::RecordingGraphicsDevice& Device() { return *mDevice; }
    Corvane::TextureManager& Textures() { return *mSystem->GetTextureManager(); }
    // Runs draw inside a scene on the back buffer; every vertex that reached the device, in order.
    std::vector<Corvane::Vertex> Capture(const std::function<void()>& draw);
    size_t LastDrawCalls() const { return mLastDrawCalls; }
    // The device's id of the texture bound for the last capture's first draw (0 for none).
    int LastTextureId() const { return mLastTextureId; }
    int IdOf(Corvane::Texture* t) const { return Corvane::Platform::RecordingGraphicsDevice::IdOf(t->GetDeviceTexture()); }

private:
    Corvane::Platform::RecordingGraphicsDevice* mDevice = nullptr;
    std::unique_ptr<Corvane::RenderSystem> mSystem;
    size_t mLastDrawCalls = 0;
    int mLastTextureId = 0;
};

} // namespace TestSupport
