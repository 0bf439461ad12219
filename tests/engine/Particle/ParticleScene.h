#pragma once
// What the particle tests draw with: a render system on the recording device, the sprite manager, and the
// file system over the particle fixtures.

#include <functional>
#include <memory>
#include <vector>

#include "File/FileSysManager.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "TestSupport.h"

class ParticleScene {
public:
    ParticleScene()
    {
        mFiles.AddPath(TestSupport::DataPath("particles"));
        auto device = std::make_unique<Corvane::Platform::RecordingGraphicsDevice>();
        mDevice = device.get();
        mRender = std::make_unique<Corvane::RenderSystem>(std::move(device), 1024, 768, true);
        mSprites = std::make_unique<Corvane::SpriteManager>();
    }
    ~ParticleScene()
    {
        // Drawables give their textures back while the texture manager still exists.
        mSprites.reset();
        mRender.reset();
    }

    // Every vertex that reached the device while draw ran inside a scene.
    std::vector<Corvane::Vertex> Capture(const std::function<void()>& draw)
    {
        mRender->BeginFrame();
        mRender->SetRenderTarget(nullptr, false);
        mDevice->ClearLog();
        draw();
        mRender->RestoreRenderTarget();
        mRender->Present();
        std::vector<Corvane::Vertex> vertices;
        for (const auto& call : mDevice->Draws())
            vertices.insert(vertices.end(), call.vertices.begin(), call.vertices.end());
        return vertices;
    }

    Corvane::SpriteManager& Sprites() { return *mSprites; }

private:
    Corvane::FileSysManager mFiles;
    Corvane::Platform::RecordingGraphicsDevice* mDevice = nullptr;
    std::unique_ptr<Corvane::RenderSystem> mRender;
    std::unique_ptr<Corvane::SpriteManager> mSprites;
};
