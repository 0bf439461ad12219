// Draws frames of 10,000 sprite quads across 8 textures through the render system on OpenGL (offscreen
// unless a display is chosen), the way the game does: into a 1024 x 768 render texture, then shown in the
// back buffer. Prints frames per second, draw calls per frame and nanoseconds per queued quad (the time
// of the loop that queues them, which includes the driver's work on the batches flushed inside it).
// The sprites are 16 x 16 pixels (about three times the frame's area in all), or the size given as the
// first argument; on a software renderer the frame rate is bound by the pixels filled.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "File/FileSysManager.h"
#include "Platform/GLGraphicsDevice.h"
#include "Platform/Window.h"
#include "Render/RenderData.h"
#include "Render/RenderSystem.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "ToolKit/PngFile.h"

using namespace Corvane;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kQuads = 10000;
constexpr int kTextures = 8;
constexpr int kFrames = 120;

// A 32 x 32 sprite image with a transparent edge, tinted per texture.
Tools::RgbaImage SpriteImage(int tint)
{
    Tools::RgbaImage image(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = image.At(x, y);
            const int dx = x - 16, dy = y - 16;
            p[0] = uint8_t(40 * tint);
            p[1] = uint8_t(255 - 30 * tint);
            p[2] = uint8_t(x * 8);
            p[3] = dx * dx + dy * dy < 225 ? 255 : 0;
        }
    return image;
}

void PlaceQuad(RenderData& rd, float x, float y, float w, float h)
{
    Vertex* v = rd.mVertexData;
    v[0].x = x, v[0].y = y + h;
    v[1].x = x + w, v[1].y = y + h;
    v[2].x = x + w, v[2].y = y;
    v[3].x = x, v[3].y = y;
}

} // namespace

int main(int argc, char** argv)
{
    const float side = argc > 1 ? float(std::atof(argv[1])) : 16.0f;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = Platform::Window::Create("RenderBench", 1024, 768);
    if (!window) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    RenderSystem system(window.get(), 1024, 768, true);
    auto* device = static_cast<Platform::GLGraphicsDevice*>(system.GetDevice());
    if (!device) {
        std::fprintf(stderr, "no OpenGL device\n");
        return 1;
    }
    Platform::AdapterIdentifier adapter;
    device->GetAdapterIdentifier(adapter);
    std::printf("%s | %d sprites of %g x %g\n", adapter.description.c_str(), kQuads, side, side);

    // The sprite images go to a folder of their own, searched by the file system manager.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "corvane-render-bench";
    std::filesystem::create_directories(folder);
    FileSysManager files;
    files.AddPath(folder.string());
    for (int t = 0; t < kTextures; ++t)
        Tools::WritePng((folder / ("sprite" + std::to_string(t) + ".png")).string(), SpriteImage(t));
    TextureManager* textures = system.GetTextureManager();
    Texture* frame = textures->CreateRenderTexture("RenderTexture", 1024, 768);
    std::vector<Texture*> images;
    for (int t = 0; t < kTextures; ++t)
        images.push_back(textures->GetTexture("sprite" + std::to_string(t) + ".png"));

    // Sprites drawn in texture order, as layers are: one state change per texture.
    std::vector<RenderData> sprites(kQuads);
    for (int i = 0; i < kQuads; ++i) {
        RenderData& rd = sprites[size_t(i)];
        rd.Allocate(4);
        rd.SetData(0, 0, 0, 0.5f, 0, 1);
        rd.SetData(1, 0, 0, 0.5f, 1, 1);
        rd.SetData(2, 0, 0, 0.5f, 1, 0);
        rd.SetData(3, 0, 0, 0.5f, 0, 0);
        rd.mTexture = images[size_t(i * kTextures / kQuads)];
        rd.mFilter = RenderData::FILTER_LINEAR;
    }
    RenderData shown;
    shown.Allocate(4);
    shown.SetData(0, 0, 768, 0.5f, 0, 1);
    shown.SetData(1, 1024, 768, 0.5f, 1, 1);
    shown.SetData(2, 1024, 0, 0.5f, 1, 0);
    shown.SetData(3, 0, 0, 0.5f, 0, 0);
    shown.mTexture = frame;

    double queueSeconds = 0.0;
    uint64_t drawCalls = 0;
    Clock::time_point start;
    for (int f = -10; f < kFrames; ++f) { // ten frames to warm up
        if (f == 0) {
            start = Clock::now();
            queueSeconds = 0.0;
            drawCalls = device->DrawCalls();
        }
        system.BeginFrame();
        system.SetRenderTarget(frame, true);
        const Clock::time_point queueStart = Clock::now();
        for (int i = 0; i < kQuads; ++i) {
            const float x = float((i * 37 + f * 3) % 1008);
            const float y = float((i * 53) % 752);
            PlaceQuad(sprites[size_t(i)], x, y, side, side);
            system.Draw(&sprites[size_t(i)]);
        }
        queueSeconds += std::chrono::duration<double>(Clock::now() - queueStart).count();
        system.RestoreRenderTarget();
        system.SetRenderTarget(nullptr, true);
        system.Draw(&shown);
        system.RestoreRenderTarget();
        system.Present();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double callsPerFrame = double(device->DrawCalls() - drawCalls) / kFrames;
    const int expected = kTextures * ((kQuads / kTextures + 998) / 999) + 1;
    std::printf("frames per second:      %.1f\n", kFrames / seconds);
    std::printf("draw calls per frame:   %.1f (state changes plus one per 999 quads: %d)\n", callsPerFrame, expected);
    std::printf("ns per queued quad:     %.1f\n", queueSeconds * 1e9 / (double(kFrames) * kQuads));
    std::filesystem::remove_all(folder);
    return 0;
}
