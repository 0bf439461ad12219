#pragma once
// The GUI without a window, shared by the GUI tests: a test font "test.fnt" with glyph widths that keep the
// word-wrap sums easy and a white 256 x 256 "white.png", both made here; a recording render system whose
// queued quads Capture hands back; input fed through the platform's injection calls; the GUI manager; and a
// clock whose frames last as long as the test says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiManager.h"
#include "Platform/Clock.h"
#include "Platform/Input.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "TestSupport.h"
#include "ToolKit/PngFile.h"

namespace GuiFixture {

// Glyph widths (all 16 high): space 5, 'a' 10, 'b' 20, 'c' 26, 'W' 55, 'M' 35, '\n' 7 (a newline with a
// glyph must still not count). "W " measures 60 and "M " 40. '?' has no glyph.
inline const char* kFontScript = R"(Image = "white.png"
CharList = {{32, 0, 0, 5, 16}, {97, 5, 0, 10, 16}, {98, 15, 0, 20, 16}, {87, 35, 0, 55, 16},
  {77, 0, 16, 35, 16}, {10, 35, 16, 7, 16}, {99, 42, 16, 26, 16}}
)";

inline void WriteWhitePng(const std::string& name, int width, int height)
{
    Tools::RgbaImage image(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), uint8_t(0xFF));
    Tools::WritePng(name, image);
}

// One queued quad; texture coordinates in pixels of a 256-pixel image.
struct Quad {
    float x, y, w, h, uLeft, vTop;
    uint32_t colour;
};

// An element with a name and a hit area that counts the container's calls.
class Probe : public Corvane::GuiElement {
public:
    Probe(const std::string& name, const Corvane::Rect& hit, const Corvane::Vector2& pos = {})
    {
        mName = name;
        mHitRect = hit;
        mPos = pos;
    }
    void Update() override { ++updates; }
    void Draw() override { ++draws; }
    int updates = 0, draws = 0;
};

class World {
public:
    World() { Corvane::Platform::ResetInput(); }
    ~World() { Corvane::Platform::ResetInput(); }

    // The mouse at (x, y), the left button held or not, read and hit-tested.
    void Input(float x, float y, bool held)
    {
        Corvane::Platform::InjectMouseMove(x, y);
        Corvane::Platform::InjectMouseButton(0, held);
        input.Update();
        gui.ProcessInput();
    }
    // The rest of a frame whose game update went on: update pass, then the activation is consumed.
    void EndFrame() { gui.Update(); gui.PopMessage(); }

    Corvane::FileSysManager files;
    Corvane::InputManager input{nullptr};
    Corvane::GuiManager gui;
};

// Writes "<table>.gui" defining the global table and builds the registered container from it.
inline Corvane::GuiContainer* MakeContainer(Corvane::GuiManager& gui, const std::string& table,
                                            const std::string& script)
{
    TestSupport::WriteFile(table + ".gui", table + " = " + script + "\n");
    return gui.CreateContainer(table + ".gui", table);
}

class Gui : public ::testing::Test {
protected:
    Gui()
    {
        TestSupport::WriteFile("test.fnt", kFontScript);
        WriteWhitePng("white.png", 256, 256);
        Corvane::Platform::SetCounterSource([this] { return mNow; });
        timer = std::make_unique<Corvane::TimerManager>();
        world = std::make_unique<World>();
    }
    ~Gui() override
    {
        world.reset(); // the widgets go before the textures they hold
        timer.reset();
        Corvane::Platform::SetCounterSource(nullptr);
    }

    // The layout table built into a registered container, its elements placed.
    Corvane::GuiContainer* Build(const std::string& layout, const std::string& table = "Panel")
    {
        Corvane::GuiContainer* panel = MakeContainer(world->gui, table, layout);
        world->gui.Update();
        return panel;
    }
    template <typename T>
    T* Get(Corvane::GuiContainer* panel, const char* name) { return dynamic_cast<T*>(panel->GetByName(name)); }

    // One frame of the given length: the timer, the input, the GUI's passes, the activation consumed.
    void Frame(float x, float y, bool held, float seconds = 0.016f)
    {
        mNow += int64_t(double(seconds) * double(Corvane::Platform::PerformanceFrequency()));
        timer->Update();
        world->Input(x, y, held);
        world->EndFrame();
    }
    void KeyFrame() { Frame(-100.0f, -100.0f, false); }
    void Press(int virtualKey, const char* typed = nullptr)
    {
        Corvane::Platform::InjectKey(virtualKey, true);
        if (typed)
            Corvane::Platform::InjectText(typed);
    }
    void Release(int virtualKey) { Corvane::Platform::InjectKey(virtualKey, false); }
    // A key pressed in one frame and released in the next.
    void Tap(int virtualKey, const char* typed = nullptr)
    {
        Press(virtualKey, typed);
        KeyFrame();
        Release(virtualKey);
        KeyFrame();
    }

    // Runs draw inside a scene and returns the quads it queued, in order.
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
            const auto& vertices = mDevice->Draws()[d].vertices;
            // Corners in the engine's order: bottom-left, bottom-right, top-right, top-left.
            for (size_t v = 0; v + 3 < vertices.size(); v += 4) {
                const Corvane::Vertex& br = vertices[v + 1];
                const Corvane::Vertex& tl = vertices[v + 3];
                quads.push_back(Quad{tl.x, tl.y, br.x - tl.x, br.y - tl.y, tl.u * 256, tl.v * 256, tl.colour});
            }
        }
        return quads;
    }
    // One field of every quad, in drawing order.
    static std::vector<float> Xs(const std::vector<Quad>& quads, float Quad::*field = &Quad::x)
    {
        std::vector<float> values;
        for (const Quad& q : quads)
            values.push_back(q.*field);
        return values;
    }

    int64_t mNow = 0;
    TestSupport::AssertRecorder asserts;
    Corvane::Platform::RecordingGraphicsDevice* mDevice = new Corvane::Platform::RecordingGraphicsDevice();
    std::unique_ptr<Corvane::RenderSystem> mRender = std::make_unique<Corvane::RenderSystem>(
        std::unique_ptr<Corvane::Platform::RecordingGraphicsDevice>(mDevice), 1024, 768, true);
    Corvane::SpriteManager sprites;
    Corvane::FontManager fonts;
    std::unique_ptr<Corvane::TimerManager> timer;
    std::unique_ptr<World> world;
};

} // namespace GuiFixture
