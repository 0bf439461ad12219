#pragma once
// A small font made by the tests themselves in the working folder (a ".fnt" script with glyph widths that
// make the word-wrap sums easy to follow, and its plain white glyph sheet written by the content tools'
// PNG writer), and a render system over the recording device that hands back the glyph quads drawn.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/RecordingGraphicsDevice.h"
#include "Render/RenderSystem.h"
#include "Render/TextureManager.h"
#include "TestSupport.h"
#include "ToolKit/PngFile.h"

namespace FontFixture {

// The glyph sheet's size: texture coordinates are glyph pixels divided by these.
constexpr int kSheetWidth = 128;
constexpr int kSheetHeight = 32;

// Glyph widths (all 16 high): space 5, 'a' 10, 'b' 20, 'c' 26, 'W' 55, 'M' 35, '\n' 7 (a newline with a
// glyph must still not count). "W " measures 60, "M " 40 and "c " 31. '?' has no glyph.
inline const char* kFontScript = R"(Image = "glyphs.png"
CharList = {
  {32, 0, 0, 5, 16},
  {97, 5, 0, 10, 16},
  {98, 15, 0, 20, 16},
  {87, 35, 0, 55, 16},
  {77, 0, 16, 35, 16},
  {10, 35, 16, 7, 16},
  {99, 42, 16, 26, 16},
}
)";

// A plain opaque white picture, written by the content tools' PNG writer.
inline void WriteWhitePng(const std::string& name, int width, int height)
{
    Tools::RgbaImage image(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), uint8_t(0xFF));
    Tools::WritePng(name, image);
}

// The script and its glyph sheet "glyphs.png".
inline void WriteFont(const std::string& name = "test.fnt", const std::string& script = kFontScript)
{
    TestSupport::WriteFile(name, script);
    WriteWhitePng("glyphs.png", kSheetWidth, kSheetHeight);
}

// One drawn quad, read back from the corners in the engine's order (bottom-left, bottom-right, top-right,
// top-left).
struct Quad {
    float x, y, w, h;
    float uLeft, vTop, uRight, vBottom;
    uint32_t colour;
    int textureId;
};

// The texture manager a font takes its sheet from, for tests that do not draw (a whole render system
// pauses at its first device reset).
struct SheetTextures {
    Corvane::Platform::RecordingGraphicsDevice device;
    Corvane::TextureManager textures{&device};
};

class RecordedScene {
public:
    RecordedScene()
    {
        auto device = std::make_unique<Corvane::Platform::RecordingGraphicsDevice>();
        mDevice = device.get();
        mRender = std::make_unique<Corvane::RenderSystem>(std::move(device), 1024, 768, true);
    }

    // Runs draw inside a scene on the back buffer and returns the quads it queued, in order.
    std::vector<Quad> Capture(const std::function<void()>& draw)
    {
        mRender->BeginFrame();
        mRender->SetRenderTarget(nullptr, false);
        const size_t first = mDevice->Draws().size();
        draw();
        mRender->RestoreRenderTarget();
        mRender->Present();
        std::vector<Quad> quads;
        for (size_t d = first; d < mDevice->Draws().size(); ++d) {
            const auto& record = mDevice->Draws()[d];
            for (size_t v = 0; v + 3 < record.vertices.size(); v += 4) {
                const Corvane::Vertex& bottomRight = record.vertices[v + 1];
                const Corvane::Vertex& topLeft = record.vertices[v + 3];
                quads.push_back(Quad{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y,
                                     topLeft.u, topLeft.v, bottomRight.u, bottomRight.v, topLeft.colour,
                                     record.textureId});
            }
        }
        return quads;
    }

    Corvane::Platform::RecordingGraphicsDevice& Device() { return *mDevice; }

private:
    Corvane::Platform::RecordingGraphicsDevice* mDevice = nullptr;
    std::unique_ptr<Corvane::RenderSystem> mRender;
};

} // namespace FontFixture
