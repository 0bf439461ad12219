/*
 * Runs a test's drawing in one frame of a render system over a recording device, then joins the
 * vertices of every logged draw in order, keeping the draw count and first texture id.
 */
#include "RecordingScene.h"

namespace TestSupport {

RecordingScene::RecordingScene()
{
    auto owned = std::make_unique<Corvane::Platform::RecordingGraphicsDevice>();
    // The raw pointer stays valid because the render system owns the device for as long as mSystem
    // lives.
    mDevice = owned.get();
    mSystem = std::make_unique<Corvane::RenderSystem>(std::move(owned), 1024, 768, true);
}

RecordingScene::~RecordingScene() = default;

std::vector<Corvane::Vertex> RecordingScene::Capture(const std::function<void()>& draw)
{
    mSystem->BeginFrame();
    mSystem->SetRenderTarget(nullptr, false);
    // Cleared after the frame's setup, so only the draw callback's calls are logged.
    mDevice->ClearLog();
    draw();
    mSystem->RestoreRenderTarget();
    mSystem->Present();
    std::vector<Corvane::Vertex> vertices;
    const auto& draws = mDevice->Draws();
    mLastDrawCalls = draws.size();
    mLastTextureId = mLastDrawCalls ? draws[0].textureId : 0;
    for (const auto& d : draws)
        vertices.insert(vertices.end(), d.vertices.begin(), d.vertices.end());
    return vertices;
}

} // namespace TestSupport
