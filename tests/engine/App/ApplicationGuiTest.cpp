/*
 * Checks the order in which one frame runs the GUI's input pass, the game's Update, the GUI's
 * update and the drawing, and when an activated element's message is seen and consumed. GuiApp
 * adds a Probe button under a held mouse in Init and releases the button during the first Update,
 * so the activation shows only in the next frame. The probe and the app write into one shared
 * record through gCalls. The second test stops the loop on the frame the activation shows, then
 * steps once more by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Application.h"
#include "Gui/GuiManager.h"
#include "Platform/Events.h"
#include "Platform/Input.h"

using namespace Corvane;

namespace {

// Set by GuiApp's constructor and cleared by its destructor; Probe writes through it unchecked, so
// a probe is only polled while a GuiApp lives.
std::vector<std::string>* gCalls = nullptr;

// An element at (100, 100) of size 50 x 20 that writes its input and update passes into the record.
class Probe : public GuiElement {
public:
    Probe()
    {
        mName = "OK";
        // A 50 x 20 hit area placed at (100, 100), so the pointer injected at (110, 110) falls
        // inside it.
        mHitRect = Rect(0, 0, 50, 20);
        mPos = Vector2(100, 100);
    }
    bool CheckMouse() override
    {
        gCalls->push_back("GuiInput");
        return GuiElement::CheckMouse();
    }
    void Update() override { gCalls->push_back("GuiUpdate"); }
};

// Holds the mouse over the element before the first frame and releases it during that frame.
class GuiApp : public Application {
public:
    GuiApp() { gCalls = &calls; }
    ~GuiApp() override { gCalls = nullptr; }

    bool Init() override
    {
        auto* window = new GuiContainer();
        GetGuiManager()->AddGuiElement(window, "main", "window");
        auto* probe = new Probe();
        window->AddGuiElement(probe, "button", "OK");
        // Applied before the first frame, so the first input pass already tests the pointer
        // against the probe's placed area.
        probe->UpdatePos(Vector2());
        Platform::InjectMouseMove(110, 110);
        // The press is held before the loop starts; the release comes from frame 1's Update.
        Platform::InjectMouseButton(0, true);
        return true;
    }
    bool Update() override
    {
        GuiElement* message = GetGuiManager()->GetMessage();
        calls.push_back(message ? "Update:" + message->GetName() : "Update");
        // Frame 1 releases the button; the activation is then the message seen in frame 2's
        // Update.
        if (++frames == 1)
            Platform::InjectMouseButton(0, false);
        // Returning false on stopAtFrame ends the loop, so that frame records GuiInput and Update
        // with no GuiUpdate or Render.
        return frames != stopAtFrame;
    }
    // "Render:queued" would mean a message was still waiting at drawing time; the expected records
    // never show it.
    void Render() override { calls.push_back(GetGuiManager()->GetMessage() ? "Render:queued" : "Render"); }

    bool Step() { return FrameStep(); }

    std::vector<std::string> calls;
    int frames = 0;
    int stopAtFrame = 3;
};

class ApplicationGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::InitEvents();
        Platform::DiscardWindowMessages();
        Platform::ResetInput();
    }
    // Runs SetUp again so injected input and window messages do not reach the next test.
    void TearDown() override { SetUp(); }
};

} // namespace

TEST_F(ApplicationGui, TheGuiTestsInputBeforeTheGameAndIsUpdatedAndConsumedBeforeDrawing)
{
    GuiApp app;
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"GuiInput", "Update", "GuiUpdate", "Render",      //
                                                   "GuiInput", "Update:OK", "GuiUpdate", "Render", //
                                                   "GuiInput", "Update"}));
}

TEST_F(ApplicationGui, AnActivationInAFrameWhoseUpdateSaysStopIsStillFrontNextFrame)
{
    GuiApp app;
    // Stopping on frame 2 ends Run while the activation is still the front message.
    app.stopAtFrame = 2;
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    EXPECT_EQ(app.calls.back(), "Update:OK");
    app.calls.clear();
    // One more frame by hand shows the message to Update again and consumes it, leaving none
    // queued.
    EXPECT_TRUE(app.Step());
    EXPECT_EQ(app.calls, (std::vector<std::string>{"GuiInput", "Update:OK", "GuiUpdate", "Render"}));
    EXPECT_EQ(app.GetGuiManager()->GetMessage(), nullptr);
}

