#pragma once
// The GUI without a window: a file system for the layouts, an input manager fed through the platform's
// injection calls, and the GUI manager. Each Frame runs the GUI's part of the application's frame step.

#include <string>

#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiManager.h"
#include "Platform/Input.h"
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

// Writes "<table>.gui" defining the global table and builds the registered container from it.
inline Corvane::GuiContainer* MakeContainer(Corvane::GuiManager& gui, const std::string& layoutName,
                                            const std::string& script)
{
    TestSupport::WriteFile(layoutName + ".gui", layoutName + " = " + script + "\n");
    return gui.CreateContainer(layoutName + ".gui", layoutName);
}

} // namespace GuiFixture
