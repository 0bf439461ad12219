/*
 * Tests buttons, check boxes, images and text elements, each built from a one-entry layout in a
 * container at the origin. Which look a widget shows is read back from the source-rectangle top of
 * the first quad drawn. Buttons choose the normal, over, pressed or disabled rectangle from the
 * mouse and the disabled flag, carry a label per look, and play their press sound on the release
 * that activates them. Check boxes flip on the press and report on a release over them, while
 * images never activate. Drawn positions are truncated to whole pixels.
 */
#include <gtest/gtest.h>

#include "File/LocaleManager.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiText.h"
#include "GuiFixture.h"
#include "Platform/AudioBuffer.h"
#include "Platform/NullAudioDevice.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

using namespace Corvane;

namespace {

// The image's four looks one above the other, 40 pixels high each.
const std::string kLooks = R"(Image = "white.png", Normal = {0, 0, 100, 40}, Over = {0, 40, 100, 80},
    Pressed = {0, 80, 100, 120}, Disabled = {0, 120, 100, 160})";

class Widgets : public GuiFixture::Gui {
protected:
    // The element "B" of the given type, built from the entry's keys in a container at the origin. Its layout
    // file is written into the working folder, which a test that adds the shipped media searches after them:
    // it is named after no layout the game ships.
    template <typename T = GuiButton>
    T* Make(const std::string& keys, const char* type = "Button")
    {
        // The element is fetched as "b" though the layout names it "B", since names are matched
        // without case.
        return Get<T>(Build(std::string("{{Type = \"") + type + "\", Name = \"B\", " + keys + "}}", "Widget"), "b");
    }
    // The top of the image rectangle drawn first, or -1 when nothing is drawn.
    float ShownTop(GuiElement* element)
    {
        // vTop is the top of the quad's source rectangle, which tells the looks of kLooks apart: 0
        // normal, 40 over, 80 pressed, 120 disabled.
        auto vTops = Xs(Capture([&] { element->Draw(); }), &GuiFixture::Quad::vTop);
        return vTops.empty() ? -1.0f : vTops[0];
    }
};

} // namespace

TEST_F(Widgets, TheButtonsLookFollowsTheMouseAndTheDisabledFlag)
{
    GuiButton* button = Make(kLooks + ", Pos = {10, 20}");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ShownTop(button), 0.0f);
    // The button spans (10, 20) to (110, 60), so (50, 30) is over it.
    Frame(50, 30, false);
    EXPECT_EQ(ShownTop(button), 40.0f);
    Frame(50, 30, true);
    EXPECT_EQ(ShownTop(button), 80.0f);
    Frame(500, 30, true); // held elsewhere: not over, so the normal look
    EXPECT_EQ(ShownTop(button), 0.0f);
    // The disabled flag wins over the mouse state.
    button->SetDisabled(true);
    EXPECT_EQ(ShownTop(button), 120.0f);
    // Without a disabled rectangle the disabled look is the normal one.
    GuiButton* plain = Get<GuiButton>(
        Build(R"({{Type = "Button", Name = "P", Image = "white.png", Normal = {0, 40, 100, 80}}})", "Plain"), "p");
    plain->SetDisabled(true);
    // 40 is the top of this button's normal rectangle.
    EXPECT_EQ(ShownTop(plain), 40.0f);
}

TEST_F(Widgets, ButtonPositionsAreTruncatedNotRounded)
{
    GuiButton* button =
        Make(kLooks + R"(, Pos = {10.9, 20.7}, SprNormal = {Image = "white.png", Pos = {3.6, 4.6}, SrcRect = {0, 0, 8, 8}})");
    auto quads = Capture([&] { button->Draw(); });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].x, 10.0f);
    EXPECT_EQ(quads[0].y, 20.0f);
    EXPECT_EQ(quads[1].x, 14.0f); // trunc(3.6 + 10.9)
    EXPECT_EQ(quads[1].y, 25.0f); // trunc(4.6 + 20.7)
}

TEST_F(Widgets, WithoutCaptionNoLabelIsDrawnButSetTextStillSetsThree)
{
    GuiButton* button = Make(kLooks + R"(, TextNormal = {Font = "test.fnt", TextArea = {0, 0, 100, 40}})");
    // With no Caption key the button has no caption, even though it has a label table.
    EXPECT_FALSE(button->HasCaption());
    button->SetText(u"ab");
    for (auto look : {GuiButton::LOOK_NORMAL, GuiButton::LOOK_OVER, GuiButton::LOOK_PRESSED})
        EXPECT_EQ(button->GetLabel(look).GetText(), u"ab");
    EXPECT_EQ(button->GetLabel(GuiButton::LOOK_DISABLED).GetText(), u"");
    EXPECT_EQ(Capture([&] { button->Draw(); }).size(), 1u); // the image alone
}

TEST_F(Widgets, LabelsFollowTheButtonExceptTheDisabledOneWhichStaysWhereTheLayoutPutIt)
{
    TestSupport::WriteFile("strings.xml", "<root><string><text>OK</text><translate>ab</translate></string></root>");
    // The caption is looked up when the label is drawn, so the locale manager must stay alive
    // through the draws below.
    LocaleManager strings;
    strings.Load("strings.xml");
    GuiButton* button = Make(kLooks + R"(, Pos = {100, 200}, Caption = "OK",
        TextNormal = {Font = "test.fnt", Caption = "IGNORED", TextArea = {5, 6, 95, 36}},
        TextDisabled = {Font = "test.fnt", TextArea = {300, 400, 390, 430}})");
    auto quads = Capture([&] { button->Draw(); });
    ASSERT_EQ(quads.size(), 4u); // image, then "ab "
    // The normal label's area (5, 6) is offset by the button's (100, 200), and it shows the
    // button's Caption, not the one in its own table.
    EXPECT_EQ(quads[1].x, 105.0f);
    EXPECT_EQ(quads[1].y, 206.0f);
    Frame(150, 210, true); // the pressed look has no label table, so no text
    EXPECT_EQ(Capture([&] { button->Draw(); }).size(), 1u);
    // Releasing away from the button brings back the normal look before it is disabled.
    Frame(0, 0, false);
    button->SetDisabled(true);
    quads = Capture([&] { button->Draw(); });
    ASSERT_EQ(quads.size(), 4u);
    // The disabled label is not offset: it stays at its layout area (300, 400).
    EXPECT_EQ(quads[1].x, 300.0f);
    EXPECT_EQ(quads[1].y, 400.0f);
}

TEST_F(Widgets, ThePressSoundPlaysOncePerActivation)
{
    // The sound file is read from the shipped media folder.
    world->files.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
    SoundManager sounds(std::make_unique<Platform::NullAudioDevice>(), false);
    TestSupport::WriteFile("gui.audio", R"(guisounds = { click = { Name = "click", File = "sounds/click.ogg", Cache = 3 } })");
    sounds.LoadScript("gui.audio", "guisounds");
    GuiButton* button = Make(kLooks + R"(, SoundPressed = "click")");
    Sound* click = sounds.GetByName("click", false);
    ASSERT_NE(click, nullptr);
    ASSERT_EQ(button->GetPressSound(), click);
    // Counts the channels of the click sound that are playing.
    auto playing = [&] {
        int count = 0;
        for (int channel = 0; channel < click->GetChannelCount(); ++channel)
            count += click->GetChannelBuffer(channel)->IsPlaying() ? 1 : 0;
        return count;
    };
    Frame(50, 20, true);
    // The press alone plays nothing; the sound starts on the release that activates the button.
    EXPECT_EQ(playing(), 0);
    Frame(50, 20, false);
    EXPECT_EQ(playing(), 1);
    Frame(50, 20, false);
    Frame(50, 20, false);
    // Further releases with no new press do not play it again.
    EXPECT_EQ(playing(), 1);
    Frame(50, 20, true);
    Frame(50, 20, false);
    // A second activation plays on another channel while the first is still playing, so two are
    // playing.
    EXPECT_EQ(playing(), 2);
}

TEST_F(Widgets, ACheckBoxFlipsOnceAPressAndDrawsOnlyWhileVisible)
{
    auto* box = Make<GuiCheckBox>(
        R"(Image = "white.png", Pos = {100, 100}, Checked = {0, 0, 30, 30}, Unchecked = {0, 30, 20, 50})", "checkbox");
    ASSERT_NE(box, nullptr);
    // Unchecked, the box shows the rectangle whose top is 30.
    EXPECT_EQ(ShownTop(box), 30.0f);
    Frame(110, 110, true);
    // Holding the button for a second frame does not flip the box again.
    Frame(110, 110, true);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(ShownTop(box), 0.0f);
    // The release is fed with Input alone, so the GUI message can be read before EndFrame is
    // called.
    world->Input(110, 110, false);
    EXPECT_EQ(world->gui.GetMessage(), box); // the release reports it, already flipped
    world->EndFrame();
    // Pressed, dragged off and released: flipped back, and nothing activated.
    Frame(110, 110, true);
    Frame(300, 300, true);
    world->Input(300, 300, false);
    EXPECT_EQ(world->gui.GetMessage(), nullptr);
    // Dragging off and releasing undid the flip made by the press.
    EXPECT_FALSE(box->IsChecked());
    box->SetVisible(false);
    // -1 means nothing was drawn.
    EXPECT_EQ(ShownTop(box), -1.0f);
}

TEST_F(Widgets, AnImageIsDrawnAtWholePixelsAndNeverActivated)
{
    auto* image = Make<GuiImage>(R"(Image = "white.png", Pos = {10.5, 20.5}, SrcRect = {0, 0, 40, 30})", "image");
    ASSERT_NE(image, nullptr);
    // The y of 20.5 is truncated to 20.
    EXPECT_EQ(Xs(Capture([&] { image->Draw(); }), &GuiFixture::Quad::y), std::vector<float>{20});
    image->SetHitRect(Rect(0, 0, 40, 30));
    Frame(20, 30, true);
    // A hit rectangle does not make an image respond to the mouse: it is not over, and its release
    // posts no message.
    EXPECT_FALSE(image->IsMouseOver());
    world->Input(20, 30, false);
    EXPECT_EQ(world->gui.GetMessage(), nullptr);
}

TEST_F(Widgets, ATextElementIsPlacedByItsTextAreaAndDrawsOnlyWhileVisible)
{
    auto* text = Get<GuiText>(Build(R"({Pos = {100, 50},
        {Type = "TEXT", Name = "B", Font = "test.fnt", Pos = {7, 9}, TextArea = {10, 20, 110, 60}}})"), "b");
    ASSERT_NE(text, nullptr);
    text->SetText(u"ab");
    auto quads = Capture([&] { text->Draw(); });
    // The area's (10, 20) plus the container's (100, 50) puts "a" at 110; "a" is 10 wide, so "b"
    // starts at 120, and "b" is 20 wide, so the trailing space starts at 140.
    EXPECT_EQ(Xs(quads), (std::vector<float>{110, 120, 140}));
    EXPECT_EQ(quads[0].y, 70.0f);
    text->SetVisible(false);
    EXPECT_TRUE(Capture([&] { text->Draw(); }).empty());
}

TEST_F(Widgets, UnknownTypesAndEntriesWithoutTypeMakeNothing)
{
    // As for the text element, an unknown, missing or numeric Type builds nothing and raises no
    // assertion.
    GuiContainer* panel = Build(R"({{Type = "gauge", Name = "G"}, {Name = "NoType"}, {Type = 5, Name = "N"}})");
    EXPECT_EQ(panel->GetCount(), 0u);
    EXPECT_EQ(asserts.Count(), 0u);
}
