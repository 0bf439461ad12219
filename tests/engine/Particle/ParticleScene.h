#pragma once
// What the particle tests draw with: a render system on the recording device, the sprite manager, and the
// file system over the particle fixtures.

#include <functional>
#include <memory>
#include <vector>

#include "File/FileSysManager.h"
#include "RecordingScene.h"
#include "Render/SpriteManager.h"
#include "TestSupport.h"

class ParticleScene {
public:
    ParticleScene()
    {
        mFiles.AddPath(TestSupport::DataPath("particles"));
        mScene = std::make_unique<TestSupport::RecordingScene>();
        mSprites = std::make_unique<Corvane::SpriteManager>();
    }
    ~ParticleScene()
    {
        // Drawables give their textures back while the texture manager still exists.
        mSprites.reset();
        mScene.reset();
    }

    // Every vertex that reached the device while draw ran inside a scene.
    std::vector<Corvane::Vertex> Capture(const std::function<void()>& draw) { return mScene->Capture(draw); }

    Corvane::SpriteManager& Sprites() { return *mSprites; }

private:
    Corvane::FileSysManager mFiles;
    std::unique_ptr<TestSupport::RecordingScene> mScene;
    std::unique_ptr<Corvane::SpriteManager> mSprites;
};
