#pragma once
// The GUI without a window: a file system for the layouts, an input manager fed through the platform's
// injection calls, and the GUI manager. Each Frame runs the GUI's part of the application's frame step.

#include <string>

#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiManager.h"
#include "FontFixture.h"
#include "Gui/FontManager.h"
#include "Platform/Input.h"
#include "Render/SpriteManager.h"
#include "TestSupport.h"

namespace GuiFixture {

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

    int updates = 0;
    int draws = 0;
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
    void EndFrame()
    {
        gui.Update();
        gui.PopMessage();
    }
    void Frame(float x, float y, bool held)
    {
        Input(x, y, held);
        EndFrame();
    }

    Corvane::FileSysManager files;
    Corvane::InputManager input{nullptr};
    Corvane::GuiManager gui;
};

// Everything widgets draw with: the recording render system, the sprite and font managers, the test font
// "test.fnt", and a white image "white.png" of 256 x 256 (so texture coordinates are pixels / 256).
class Drawing {
public:
    static constexpr float kImageSize = 256.0f;

    Drawing()
    {
        FontFixture::WriteFont();
        FontFixture::WriteWhitePng("white.png", 256, 256);
    }

    // The quads the draw queued, with texture coordinates in image pixels.
    std::vector<FontFixture::Quad> Capture(const std::function<void()>& draw)
    {
        std::vector<FontFixture::Quad> quads = scene.Capture(draw);
        for (FontFixture::Quad& q : quads) {
            q.uLeft *= kImageSize;
            q.uRight *= kImageSize;
            q.vTop *= kImageSize;
            q.vBottom *= kImageSize;
        }
        return quads;
    }

    FontFixture::RecordedScene scene;
    Corvane::SpriteManager sprites;
    Corvane::FontManager fonts;
};

// Writes "<table>.gui" defining the global table and builds the registered container from it.
inline Corvane::GuiContainer* MakeContainer(Corvane::GuiManager& gui, const std::string& layoutName,
                                            const std::string& script)
{
    TestSupport::WriteFile(layoutName + ".gui", layoutName + " = " + script + "\n");
    return gui.CreateContainer(layoutName + ".gui", layoutName);
}

} // namespace GuiFixture
