// Updates and draws 20 particle effects of 200 live particles each for 1,000 frames on the recording
// graphics device, and prints microseconds per frame: the particle engine's own cost (emission, motion,
// size and colour lists, frame animation, the turned quads and their batching) without a GPU. The
// recording device copies every batch it is given, so the figure includes that bookkeeping too.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "File/FileSysManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"

using namespace Corvane;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSystems = 20;
constexpr int kFrames = 1000;
constexpr float kFrameTime = 1.0f / 60.0f;

// One looping emitter that keeps its whole pool of 200 on screen: 200 a second, each living a second
// (a little longer, so that the pool is always used up), with every motion rule and list in use.
const char* kEffect = R"(
Bench = {
  {
    Sprite = { SrcRect = {0, 0, 64, 16}, BlendMode = "add", Animation = { FramesCols = 4, Speed = 12 } },
    Loop = 1,
    ParticlesQuota = 200,
    PerSecond = 240,
    LifeTime = 100,
    RandLifeTime = 20,
    RandPos = {20, 20},
    Direction = 180,
    RandDirection = 10,
    Velocity = 60,
    RandVelocity = 3,
    Gravity = 40,
    RandGravity = 2,
    Spin = 30,
    RandSpin = 20,
    SizeList = { {50, 50, 0}, {150, 150, 50}, {20, 20, 100} },
    ColourList = { {1, 1, 1, 1, 0}, {1, 0.5, 0, 0.8, 50}, {1, 0, 0, 0, 100} },
  },
}
)";

} // namespace

int main()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "corvane-particle-bench";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "bench.particle") << kEffect;
    FileSysManager files;
    files.AddPath(folder.string());

    auto owned = std::make_unique<Platform::RecordingGraphicsDevice>();
    Platform::RecordingGraphicsDevice* device = owned.get();
    RenderSystem render(std::move(owned), 1024, 768, true);
    SpriteManager sprites;
    ParticleManager particles;

    std::vector<ParticleSystem*> systems;
    for (int s = 0; s < kSystems; ++s) {
        ParticleSystem* system = particles.Create("bench.particle", "Bench");
        system->SetPosition(Vector2(float(40 + (s % 5) * 200), float(100 + (s / 5) * 160)));
        systems.push_back(system);
    }

    size_t liveTotal = 0;
    size_t drawCalls = 0;
    Clock::time_point start;
    for (int f = -120; f < kFrames; ++f) { // two seconds to fill the pools
        if (f == 0) {
            start = Clock::now();
            liveTotal = 0;
            drawCalls = 0;
        }
        render.BeginFrame();
        render.SetRenderTarget(nullptr, true);
        for (ParticleSystem* system : systems) {
            system->Update(kFrameTime);
            system->Draw();
        }
        render.RestoreRenderTarget();
        render.Present();
        for (ParticleSystem* system : systems)
            liveTotal += system->GetBaseParticleSystem(0)->GetLiveParticles().size();
        drawCalls += device->Draws().size();
        device->ClearLog();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%d systems, %.1f live particles per frame on average, %.1f draw calls per frame\n", kSystems,
                double(liveTotal) / kFrames, double(drawCalls) / kFrames);
    std::printf("microseconds per frame: %.1f\n", seconds * 1e6 / kFrames);
    std::filesystem::remove_all(folder);
    return 0;
}
