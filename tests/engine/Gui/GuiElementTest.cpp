/*
 * Drives one Probe element through mouse input and checks its hover, press, latch and activation
 * results. The fixture registers a container with the manager, adds the probe at (100, 100) with a
 * 50 x 20 hit area, and places it with one EndFrame. Each test then moves the injected mouse with
 * Input, which hit-tests only, or with Frame, and reads the single queued activation through the
 * manager's GetMessage. EndFrame between steps pops the activation, so a later GetMessage sees
 * only what came after it.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"

using namespace Corvane;
using GuiFixture::Probe;

namespace {

// One element at (100, 100) of size 50 x 20 in a container at the origin.
class ElementInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        mContainer = new GuiContainer();
        mWorld.gui.AddGuiElement(mContainer, "main", "window");
        mProbe = new Probe("OK_BUTTON", Rect(0, 0, 50, 20), Vector2(100, 100));
        mContainer->AddGuiElement(mProbe, "button", "OK_BUTTON");
        // It also pops the still-empty message queue, so every test starts with nothing queued.
        mWorld.EndFrame(); // places the element
    }

    GuiFixture::World mWorld;
    GuiContainer* mContainer = nullptr;
    Probe* mProbe = nullptr;
};

} // namespace

TEST_F(ElementInput, HoverAndLeavingSetOverAndOutside)
{
    // (120, 110) lies inside the area (100, 100)-(150, 120); Input runs no update pass, so the
    // state read next comes from the hit test alone.
    mWorld.Input(120, 110, false);
    EXPECT_TRUE(mProbe->IsMouseOver());
    EXPECT_EQ(mProbe->GetState(), GuiElement::STATE_HOVER);
    // Ends the frame before the mouse leaves, so the leave is seen in a later frame than the
    // hover.
    mWorld.EndFrame();
    mWorld.Input(10, 10, false);
    EXPECT_FALSE(mProbe->IsMouseOver());
    EXPECT_EQ(mProbe->GetState(), GuiElement::STATE_OUTSIDE);
}

TEST_F(ElementInput, TheHitAreaIncludesItsEdges)
{
    // (150, 120) is the bottom-right corner exactly, 100 + 50 and 100 + 20, so the right and
    // bottom edges count as inside while half a pixel past them misses.
    mWorld.Input(150, 120, false);
    EXPECT_TRUE(mProbe->IsMouseOver());
    mWorld.Input(150.5f, 120, false);
    EXPECT_FALSE(mProbe->IsMouseOver());
}

TEST_F(ElementInput, PressOverThenReleaseOverActivatesOnce)
{
    // Frame holds the button down over the element, which latches it; the release comes through
    // Input alone so the activation is still queued when read.
    mWorld.Frame(120, 110, true);
    EXPECT_EQ(mProbe->GetState(), GuiElement::STATE_PRESSED);
    EXPECT_TRUE(mProbe->IsLatched());
    mWorld.Input(120, 110, false);
    EXPECT_EQ(mWorld.gui.GetMessage(), mProbe);
    EXPECT_EQ(mProbe->GetState(), GuiElement::STATE_NONE);
    EXPECT_FALSE(mProbe->IsLatched());
    mWorld.EndFrame();
    // After EndFrame popped the activation, a second release with no new press queues nothing: one
    // activation per press.
    mWorld.Input(120, 110, false);
    EXPECT_EQ(mWorld.gui.GetMessage(), nullptr);
}

TEST_F(ElementInput, PressOutsideDraggedOverAndReleasedActivates)
{
    // A press that starts outside does not latch, yet releasing over the element still activates
    // it.
    mWorld.Frame(10, 10, true);
    EXPECT_FALSE(mProbe->IsLatched());
    mWorld.Frame(120, 110, true);
    mWorld.Input(120, 110, false);
    EXPECT_EQ(mWorld.gui.GetMessage(), mProbe);
}

TEST_F(ElementInput, PressOverThenReleaseOutsideActivatesNothing)
{
    mWorld.Frame(120, 110, true);
    // Dragging off while held keeps STATE_PRESSED; only the release away from the element clears
    // the state and latch, and it queues nothing.
    mWorld.Frame(10, 10, true);
    EXPECT_EQ(mProbe->GetState(), GuiElement::STATE_PRESSED); // held elsewhere: nothing changes
    mWorld.Input(10, 10, false);
    EXPECT_EQ(mWorld.gui.GetMessage(), nullptr);
    EXPECT_EQ(mProbe->GetState(), GuiElement::STATE_NONE);
    EXPECT_FALSE(mProbe->IsLatched());
}

TEST_F(ElementInput, DisabledOrHiddenElementsIgnoreTheMouse)
{
    // CheckMouse on a disabled element returns false, and neither the press nor the release over
    // it reaches the queue or sets mouse-over.
    mProbe->SetDisabled(true);
    EXPECT_FALSE(mProbe->CheckMouse());
    mWorld.Frame(120, 110, true);
    mWorld.Input(120, 110, false);
    EXPECT_EQ(mWorld.gui.GetMessage(), nullptr);
    EXPECT_FALSE(mProbe->IsMouseOver());

    mProbe->SetDisabled(false);
    mProbe->SetVisible(false);
    mWorld.Frame(120, 110, true);
    mWorld.Input(120, 110, false);
    EXPECT_EQ(mWorld.gui.GetMessage(), nullptr);
}

TEST_F(ElementInput, AnActivatedElementThatGoesAwayLeavesTheQueue)
{
    // This probe is in no container, so the steps a frame would take are run by hand: inject,
    // update the input manager and hit-test with CheckMouse, once for the press and once for the
    // release.
    auto* loose = new Probe("LOOSE", Rect(0, 0, 10, 10), Vector2(500, 500));
    // A zero offset leaves it at its own (500, 500), so (505, 505) lies inside its 10 x 10 area.
    loose->UpdatePos(Vector2());
    Platform::InjectMouseMove(505, 505);
    Platform::InjectMouseButton(0, true);
    mWorld.input.Update();
    loose->CheckMouse();
    Platform::InjectMouseButton(0, false);
    mWorld.input.Update();
    loose->CheckMouse();
    ASSERT_EQ(mWorld.gui.GetMessage(), loose);
    // The test expects deleting the queued element to take it out of the manager's queue, so
    // GetMessage returns null rather than the deleted pointer.
    delete loose;
    EXPECT_EQ(mWorld.gui.GetMessage(), nullptr);
}
