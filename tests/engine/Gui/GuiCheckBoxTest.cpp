/*
 * Checks GuiCheckBox: a press over the box flips its checked state once per press, a release over
 * it reports it through the GUI's message, and drawing picks the source rectangle of the current
 * state. Build makes an "Options" container with one checkbox named "Sound", runs an update pass
 * to place it and finds it by its lower-case name. Tests drive the mouse through the world's
 * frames and inspect the state, the message and the captured quads.
 */
#include <gtest/gtest.h>

#include "Gui/GuiCheckBox.h"
#include "GuiFixture.h"

using namespace Corvane;

namespace {

// A 20 x 20 box at (100, 100): checked look at the image's top, unchecked below it.
class CheckBox : public ::testing::Test {
protected:
    // By default the checked look is 30 x 30 at the image's top and the unchecked look 20 x 20
    // below it.
    GuiCheckBox* Build(const std::string& keys = R"(Image = "white.png", Pos = {100, 100},
        Checked = {0, 0, 30, 30}, Unchecked = {0, 30, 20, 50})")
    {
        GuiContainer* panel =
            GuiFixture::MakeContainer(mWorld.gui, "Options", "{{Type = \"checkbox\", Name = \"Sound\", " + keys + "}}");
        mWorld.EndFrame();
        return static_cast<GuiCheckBox*>(panel->GetByName("sound"));
    }

    GuiFixture::Drawing mDrawing;
    GuiFixture::World mWorld;
    TestSupport::AssertRecorder mAsserts;
};

} // namespace

TEST_F(CheckBox, APressFlipsItOnceAndTheNextPressFlipsItBack)
{
    GuiCheckBox* box = Build();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetHitRect().right, 20.0f); // from "Unchecked", which replaces the one from "Checked"
    EXPECT_FALSE(box->IsChecked());
    // The flip happens on the press itself, not on the release.
    mWorld.Frame(110, 110, true);
    EXPECT_TRUE(box->IsChecked());
    // Frames with the button still held do not flip it again.
    mWorld.Frame(110, 110, true);
    mWorld.Frame(110, 110, true);
    EXPECT_TRUE(box->IsChecked());
    // Input without EndFrame, so the release's message can be read before the frame ends.
    mWorld.Input(110, 110, false);
    EXPECT_EQ(mWorld.gui.GetMessage(), box); // the release reports it, already flipped
    mWorld.EndFrame();
    mWorld.Frame(110, 110, true);
    EXPECT_FALSE(box->IsChecked());
}

// A press flips the box even if the mouse then leaves; releasing elsewhere sends no message.
TEST_F(CheckBox, LeavingWithTheButtonHeldKeepsTheFlipAndActivatesNothing)
{
    GuiCheckBox* box = Build();
    mWorld.Frame(110, 110, true);
    mWorld.Frame(300, 300, true);
    mWorld.Input(300, 300, false);
    EXPECT_EQ(mWorld.gui.GetMessage(), nullptr);
    mWorld.EndFrame();
    EXPECT_TRUE(box->IsChecked());
    // The flip latch stays until the mouse is next over the box unpressed: a press dragged in does not flip.
    mWorld.Frame(300, 300, true);
    mWorld.Frame(110, 110, true);
    EXPECT_TRUE(box->IsChecked());
    mWorld.Frame(110, 110, false);
    mWorld.Frame(110, 110, true);
    EXPECT_FALSE(box->IsChecked());
}

TEST_F(CheckBox, DrawsTheRectangleOfItsStateOnlyWhileVisible)
{
    GuiCheckBox* box = Build();
    auto quads = mDrawing.Capture([box] { box->Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    // Unchecked draws from source top 30 at the box's x; checked draws the 30-pixel-wide top
    // rectangle.
    EXPECT_EQ(quads[0].vTop, 30.0f);
    EXPECT_EQ(quads[0].x, 100.0f);
    box->SetChecked(true);
    quads = mDrawing.Capture([box] { box->Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].vTop, 0.0f);
    EXPECT_EQ(quads[0].w, 30.0f);
    // Hidden, it draws nothing at all.
    box->SetVisible(false);
    EXPECT_TRUE(mDrawing.Capture([box] { box->Draw(); }).empty());
}

// With no image it draws nothing, yet the hit rectangle from Unchecked still takes the press.
TEST_F(CheckBox, WithoutAnImageItStillToggles)
{
    GuiCheckBox* box = Build("Pos = {100, 100}, Unchecked = {0, 0, 20, 20}");
    mWorld.Frame(110, 110, true);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(mDrawing.Capture([box] { box->Draw(); }).empty());
}

// Without a Name key the constructor's check fires and is recorded.
TEST_F(CheckBox, ACheckBoxWithoutANameIsAFatalCheck)
{
    GuiFixture::MakeContainer(mWorld.gui, "Options", "{{Type = \"checkbox\"}}");
    EXPECT_TRUE(mAsserts.Saw("Teg 'Name' not found. (GuiCheckBox::GuiCheckBox)"));
}
