/*
 * Checks GuiButton as built from a layout entry: which of its four looks it shows as the mouse
 * moves, presses and as it is disabled, how positions are truncated, and how the per-look labels,
 * sprites and animated sprites are read, drawn and coloured, plus when the press sound plays. Each
 * test builds the button through Build, which makes a container holding one button named "B" and
 * runs one update pass so positions are set. It then inspects the button through its getters or
 * through the quads captured while it draws. The fixture's constructor loads a string table so the
 * captions "OK_CAPTION" and "NEW" translate to "ab" and "c".
 */
#include <gtest/gtest.h>

#include "File/LocaleManager.h"
#include "Gui/GuiButton.h"
#include "GuiFixture.h"
#include "Log/LogManager.h"
#include "Platform/AudioBuffer.h"
#include "Platform/NullAudioDevice.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

using namespace Corvane;
using FontFixture::Quad;

namespace {

// The image's four looks one above the other, 40 pixels high each.
const char* const kLooks = R"(Image = "white.png", Normal = {0, 0, 100, 40}, Over = {0, 40, 100, 80},
    Pressed = {0, 80, 100, 120}, Disabled = {0, 120, 100, 160})";

// Fixture whose members set up logging, drawing capture, a GUI world, the string table and
// assertion recording for every button test.
class Button : public ::testing::Test {
protected:
    Button()
    {
        // "ab" draws three glyph quads (the wrapped layout adds a space), "c" two.
        TestSupport::WriteFile("strings.xml", "<root><string><text>OK_CAPTION</text><translate>ab</translate></string>"
                                              "<string><text>NEW</text><translate>c</translate></string></root>");
        // Loaded before any button is built, so a Caption key can be translated when the layout is
        // read.
        mStrings.Load("strings.xml");
    }

    // The button "B" of a container at (0, 0) built from the entry's keys, placed by one update pass.
    GuiButton* Build(const std::string& keys)
    {
        // The keys are spliced into a one-entry table, so a caller's text must be a valid list of
        // key assignments.
        GuiContainer* panel =
            GuiFixture::MakeContainer(mWorld.gui, "Panel", "{{Type = \"Button\", Name = \"B\", " + keys + "}}");
        // Without this pass the button and its labels would still sit at (0, 0), and every drawn
        // position below would be off.
        mWorld.EndFrame();
        // Looked up as "b" although written "B": children are found by name in any case.
        return static_cast<GuiButton*>(panel->GetByName("b"));
    }
    // Returns the quads the button emits, in draw order: the look's image first, then label glyphs
    // or sprites.
    std::vector<Quad> Draw(GuiButton* button)
    {
        return mDrawing.Capture([button] { button->Draw(); });
    }

    // Logs to a file; the sound test reads "log.log" for the missing-sound message.
    LogManager mLog{LogManager::LOG_FILE};
    GuiFixture::Drawing mDrawing;
    GuiFixture::World mWorld;
    LocaleManager mStrings;
    // Records assertion messages instead of stopping, so tests can check for them with Saw.
    TestSupport::AssertRecorder mAsserts;
};

} // namespace

// The look rectangles lie in one column, so the first quad's source top tells the look apart: 0
// normal, 40 over, 80 pressed, 120 disabled.
TEST_F(Button, TheLookFollowsTheMouseAndTheDisabledFlag)
{
    GuiButton* button = Build(std::string(kLooks) + ", Pos = {10, 20}");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetKind(), "button");
    // The hit rectangle takes the normal look's size (100 x 40), not the Pos offset.
    EXPECT_EQ(button->GetHitRect().right, 100.0f);
    EXPECT_EQ(button->GetHitRect().bottom, 40.0f);
    // Gives -1 when nothing is drawn, so a missing image shows as a distinct failure.
    auto shownTop = [&] {
        std::vector<Quad> quads = Draw(button);
        return quads.empty() ? -1.0f : quads[0].vTop;
    };
    EXPECT_EQ(shownTop(), 0.0f);
    // (50, 30) lies inside the button, which spans 10..110 by 20..60.
    mWorld.Frame(50, 30, false);
    EXPECT_EQ(button->GetLook(), GuiButton::LOOK_OVER);
    EXPECT_EQ(shownTop(), 40.0f);
    mWorld.Frame(50, 30, true);
    EXPECT_EQ(shownTop(), 80.0f);
    mWorld.Frame(500, 30, true); // held elsewhere: not over, so the normal look
    EXPECT_EQ(shownTop(), 0.0f);
    // Disabling overrides the mouse state and switches the look without another frame.
    button->SetDisabled(true);
    EXPECT_EQ(shownTop(), 120.0f);
}

// The image is placed at the truncated button position, and each sprite at the truncated sum of
// its own offset and the unrounded button position.
TEST_F(Button, PositionsAreTruncatedNotRounded)
{
    GuiButton* button = Build(std::string(kLooks) + ", Pos = {10.9, 20.7}, SprNormal = {Image = \"white.png\", "
                                                    "Pos = {3.6, 4.6}, SrcRect = {0, 0, 8, 8}}");
    std::vector<Quad> quads = Draw(button);
    // The image, then the normal-look sprite.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].x, 10.0f);
    EXPECT_EQ(quads[0].y, 20.0f);
    // The offset itself is stored as written; only the drawn position is truncated.
    EXPECT_EQ(button->GetSpriteOffset(GuiButton::LOOK_NORMAL), Vector2(3.6f, 4.6f));
    EXPECT_EQ(quads[1].x, 14.0f); // trunc(3.6 + 10.9)
    EXPECT_EQ(quads[1].y, 25.0f); // trunc(4.6 + 20.7)
}

// Only the normal rectangle is given: over and pressed stay all-zero rectangles, while the
// disabled one copies the normal.
TEST_F(Button, MissingLookRectanglesAreZeroAndTheDisabledLookDefaultsToTheNormal)
{
    GuiButton* button = Build("Image = \"white.png\", Normal = {0, 40, 100, 80}");
    EXPECT_EQ(button->GetLookRect(GuiButton::LOOK_OVER).right, 0.0f);
    EXPECT_EQ(button->GetLookRect(GuiButton::LOOK_PRESSED).bottom, 0.0f);
    EXPECT_EQ(button->GetLookRect(GuiButton::LOOK_DISABLED).top, 40.0f);
    button->SetDisabled(true);
    // The disabled look draws from the copied rectangle, whose source top is 40.
    EXPECT_EQ(Draw(button)[0].vTop, 40.0f);
}

// A TextNormal table without a button Caption key is not read at all: the label gets no font.
TEST_F(Button, WithoutCaptionNoLabelIsReadOrDrawnButSetTextStillSetsThree)
{
    GuiButton* button = Build(std::string(kLooks) + R"(, TextNormal = {Font = "test.fnt", TextArea = {0, 0, 100, 40}})");
    EXPECT_FALSE(button->HasCaption());
    EXPECT_EQ(button->GetLabel(GuiButton::LOOK_NORMAL).GetFont(), nullptr);
    button->SetText(u"ab");
    button->SetCaption("NEW");
    // SetText and SetCaption reach the normal, over and pressed labels but leave the disabled one
    // empty.
    for (auto look : {GuiButton::LOOK_NORMAL, GuiButton::LOOK_OVER, GuiButton::LOOK_PRESSED}) {
        EXPECT_EQ(button->GetLabel(look).GetText(), u"ab");
        EXPECT_EQ(button->GetLabel(look).GetCaption(), "NEW");
    }
    EXPECT_EQ(button->GetLabel(GuiButton::LOOK_DISABLED).GetText(), u"");
    EXPECT_EQ(button->GetLabel(GuiButton::LOOK_DISABLED).GetCaption(), "");
    // No label has a font, so only the image quad appears.
    EXPECT_EQ(Draw(button).size(), 1u); // the image alone
}

// The button's Caption replaces the one in the label table.
TEST_F(Button, LabelsTakeTheButtonsCaptionAndFollowItExceptTheDisabledOne)
{
    GuiButton* button = Build(std::string(kLooks) + R"(, Pos = {100, 200}, Caption = "OK_CAPTION",
        TextNormal = {Font = "test.fnt", Caption = "IGNORED", TextArea = {5, 6, 95, 36}},
        TextOver = {Font = "test.fnt", TextArea = {5, 6, 95, 36}},
        TextDisabled = {Font = "test.fnt", TextArea = {300, 400, 390, 430}})");
    ASSERT_TRUE(button->HasCaption());
    EXPECT_EQ(button->GetLabel(GuiButton::LOOK_NORMAL).GetCaption(), "OK_CAPTION");
    // The label's area is moved by the button's position: 5 + 100 = 105 and 6 + 200 = 206.
    const Rect& area = button->GetLabel(GuiButton::LOOK_NORMAL).GetTextArea();
    EXPECT_EQ(area.left, 105.0f);
    EXPECT_EQ(area.top, 206.0f);
    // The unmoved area from the layout stays available per look.
    EXPECT_EQ(button->GetLabelArea(GuiButton::LOOK_NORMAL).left, 5.0f);
    // The disabled area is not moved by the button's position.
    EXPECT_EQ(button->GetLabel(GuiButton::LOOK_DISABLED).GetTextArea().left, 300.0f);

    std::vector<Quad> quads = Draw(button);
    // "ab" lays out as three glyph quads, and the first glyph starts at the moved area's left
    // edge.
    ASSERT_EQ(quads.size(), 4u); // image, then "ab "
    EXPECT_EQ(quads[1].x, 105.0f);

    // The pressed slot has no label table: a label without a font, so that look shows no text.
    mWorld.Frame(150, 210, true);
    EXPECT_EQ(Draw(button).size(), 1u);

    // The disabled label stays where the layout put it, with the caption it had at load time.
    mWorld.Frame(0, 0, false);
    button->SetCaption("NEW");
    button->SetDisabled(true);
    quads = Draw(button);
    ASSERT_EQ(quads.size(), 4u);
    // The glyphs are drawn at (300, 400), the unmoved area, with three glyphs of the load-time
    // "ab" rather than the two of "c".
    EXPECT_EQ(quads[1].x, 300.0f);
    EXPECT_EQ(quads[1].y, 400.0f);
}

// A TextDisabled table without TextArea makes the disabled look fall back to the normal label.
TEST_F(Button, ADisabledButtonWithoutADisabledAreaShowsTheNormalLabel)
{
    GuiButton* button = Build(std::string(kLooks) + R"(, Caption = "OK_CAPTION",
        TextNormal = {Font = "test.fnt", TextArea = {5, 6, 95, 36}}, TextDisabled = {Font = "test.fnt"})");
    button->SetDisabled(true);
    // SetText reaches the normal label that is then shown; "c" lays out as two glyph quads.
    button->SetText(u"c");
    std::vector<Quad> quads = Draw(button);
    ASSERT_EQ(quads.size(), 3u); // image, then "c "
    // The button sits at (0, 0), so the normal area's left edge 5 is the drawn x.
    EXPECT_EQ(quads[1].x, 5.0f);
}

// Each look draws only its own sprite, at the button position plus that sprite's offset.
TEST_F(Button, LookSpritesDrawAtTheirOffsetsInTheirLook)
{
    GuiButton* button = Build(std::string(kLooks) + R"(, Pos = {10, 10},
        SprNormal = {Image = "white.png", Pos = {2, 3}, SrcRect = {0, 0, 8, 8}},
        SprOver = {Image = "white.png", Pos = {20, 30}, SrcRect = {0, 0, 16, 16}})");
    std::vector<Quad> quads = Draw(button);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].w, 8.0f);
    // 10 + 2 = 12, eight pixels wide from its source rectangle.
    EXPECT_EQ(quads[1].x, 12.0f);
    mWorld.Frame(15, 15, false);
    quads = Draw(button);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].w, 16.0f);
    // 10 + 30 = 40, sixteen pixels wide, for the over sprite.
    EXPECT_EQ(quads[1].y, 40.0f);
    mWorld.Frame(15, 15, true);
    EXPECT_EQ(Draw(button).size(), 1u); // no pressed sprite
}

TEST_F(Button, AnimatedSpritesShowTheFrameSetOnThoseThatHaveIt)
{
    // Normal: 3 frames of 10 x 10 in a row; over: 8 of 4 x 4.
    GuiButton* button = Build(std::string(kLooks) + R"(, Pos = {50, 60},
        AniSprNormal = {Image = "white.png", Pos = {5, 6}, SrcRect = {0, 200, 30, 210}, Animation = {FramesCols = 3}},
        AniSprOver = {Image = "white.png", SrcRect = {0, 240, 32, 244}, Animation = {FramesCols = 8}})");
    // The frame count comes from dividing the source width by FramesCols: 30 / 3 gives 10-pixel
    // frames, 32 / 8 gives 4-pixel frames.
    AnimatedSprite* normal = button->GetAniSprite(GuiButton::LOOK_NORMAL);
    AnimatedSprite* over = button->GetAniSprite(GuiButton::LOOK_OVER);
    ASSERT_TRUE(normal && over);
    ASSERT_EQ(normal->GetFrameCount(), 3u);
    ASSERT_EQ(over->GetFrameCount(), 8u);

    // Frame 5 exists only on the eight-frame sprite, and the three-frame one stays at 0.
    button->SetAniFrame(5);
    EXPECT_EQ(normal->GetFrame(), 0u);
    EXPECT_EQ(over->GetFrame(), 5u);
    button->SetAniFrame(1);
    EXPECT_EQ(normal->GetFrame(), 1u);

    std::vector<Quad> quads = Draw(button);
    ASSERT_EQ(quads.size(), 2u);
    // 50 + 5 and 60 + 6: the button position plus the sprite's offset.
    EXPECT_EQ(quads[1].x, 55.0f);
    EXPECT_EQ(quads[1].y, 66.0f);
    // Frame 1 of 10-pixel frames starting at source x 0 begins at u = 10.
    EXPECT_EQ(quads[1].uLeft, 10.0f); // the second frame

    // There is no disabled animated sprite for this call to move, and the disabled look then draws
    // only its image.
    button->SetAniSprDisabledPos(Vector2(1, 2));
    button->SetDisabled(true);
    EXPECT_EQ(Draw(button).size(), 1u); // no disabled animated sprite
}

// SetColour reaches the image, the non-disabled labels and sprites and every animated sprite, but
// not the disabled label or disabled sprite.
TEST_F(Button, ColourAndAlphaLeaveTheDisabledLabelAndSpriteAlone)
{
    GuiButton* button = Build(std::string(kLooks) + R"(, Caption = "OK_CAPTION",
        TextNormal = {Font = "test.fnt", Colour = {1, 1, 1, 1}}, TextDisabled = {Font = "test.fnt", Colour = {0, 0, 1, 1}},
        SprNormal = {Image = "white.png"}, SprDisabled = {Image = "white.png", Colour = {0, 1, 0, 1}},
        AniSprDisabled = {Image = "white.png"})");
    button->SetColour(Colour(1, 0, 0, 1));
    // Every animated sprite takes it, the disabled one too.
    EXPECT_EQ(button->GetAniSprite(GuiButton::LOOK_DISABLED)->GetColour().g, 0.0f);
    EXPECT_EQ(button->GetImage()->GetColour().g, 0.0f);
    EXPECT_EQ(button->GetLabel(GuiButton::LOOK_NORMAL).GetColour().g, 0.0f);
    EXPECT_EQ(button->GetSprite(GuiButton::LOOK_NORMAL)->GetColour().g, 0.0f);
    // The disabled label keeps its own blue and the disabled sprite its own green.
    EXPECT_EQ(button->GetLabel(GuiButton::LOOK_DISABLED).GetColour().b, 1.0f);
    EXPECT_EQ(button->GetSprite(GuiButton::LOOK_DISABLED)->GetColour().g, 1.0f);

    // SetAlpha changes only alpha: the red from SetColour stays, and the same parts it skipped
    // keep alpha 1.
    button->SetAlpha(0.5f);
    EXPECT_EQ(button->GetImage()->GetColour().r, 1.0f);
    EXPECT_EQ(button->GetImage()->GetColour().a, 0.5f);
    EXPECT_EQ(button->GetLabel(GuiButton::LOOK_OVER).GetColour().a, 0.5f);
    EXPECT_EQ(button->GetSprite(GuiButton::LOOK_NORMAL)->GetColour().a, 0.5f);
    EXPECT_EQ(button->GetLabel(GuiButton::LOOK_DISABLED).GetColour().a, 1.0f);
    EXPECT_EQ(button->GetSprite(GuiButton::LOOK_DISABLED)->GetColour().a, 1.0f);
    EXPECT_EQ(button->GetAniSprite(GuiButton::LOOK_DISABLED)->GetColour().a, 0.5f);
}

TEST_F(Button, ThePressSoundPlaysOncePerActivation)
{
    // The media path lets the sound script find sounds/click.ogg.
    mWorld.files.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
    // A null audio device lets the sound play without real output.
    SoundManager sounds(std::make_unique<Platform::NullAudioDevice>(), false);
    TestSupport::WriteFile("gui.audio", R"(guisounds = { click = { Name = "click", File = "sounds/click.ogg", Cache = 3 } })");
    sounds.LoadScript("gui.audio", "guisounds");
    // The hover sound names nothing loaded: it is left null and the miss is logged.
    GuiButton* button = Build(std::string(kLooks) + R"(, SoundPressed = "click", SoundHover = "no_such_sound")");
    Sound* click = sounds.GetByName("click", false);
    ASSERT_NE(click, nullptr);
    ASSERT_EQ(button->GetPressSound(), click);
    EXPECT_EQ(button->GetHoverSound(), nullptr);
    EXPECT_NE(TestSupport::ReadFile("log.log").find("File not found: no_such_sound"), std::string::npos);

    // Counts the click's channels that are playing, so each play that starts shows as one more.
    auto playing = [&] {
        int count = 0;
        for (int channel = 0; channel < click->GetChannelCount(); ++channel)
            count += click->GetChannelBuffer(channel)->IsPlaying() ? 1 : 0;
        return count;
    };
    // The press alone plays nothing; the sound starts on the release over the button.
    mWorld.Frame(50, 20, true);
    EXPECT_EQ(playing(), 0);
    mWorld.Frame(50, 20, false);
    EXPECT_EQ(playing(), 1);
    // Frames without a new press play it no more.
    mWorld.Frame(50, 20, false);
    mWorld.Frame(50, 20, false);
    EXPECT_EQ(playing(), 1);
    // A second press and release plays it again on another channel.
    mWorld.Frame(50, 20, true);
    mWorld.Frame(50, 20, false);
    EXPECT_EQ(playing(), 2);
}

// Lower-case "button" still builds a button, and without a Name key its constructor check fires
// and is recorded.
TEST_F(Button, AButtonWithoutANameIsAFatalCheck)
{
    GuiFixture::MakeContainer(mWorld.gui, "Panel", "{{Type = \"button\", Image = \"white.png\"}}");
    EXPECT_TRUE(mAsserts.Saw("Teg 'Name' not found. (GuiButton::GuiButton)"));
}
