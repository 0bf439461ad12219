// The text link: its click is a press held and released inside its rectangle, its colour follows the mouse,
// its text starts at the rectangle's top-left, and its underline is drawn only when it has a length.

#include "../../engine/Gui/GuiFixture.h"
#include "GUI/TextLabel.h"

using Corvane::Colour;

namespace {

const Colour kNormal(1, 0, 0, 1), kHover(0, 1, 0, 1), kPressed(0, 0, 1, 1);

class TextLabelTest : public GuiFixture::Gui {
protected:
    TextLabelTest()
    {
        label.SetRect(Corvane::Rect(100, 100, 300, 130));
        label.SetFont(fonts.GetFont("test.fnt"));
        label.SetText(u"ab");
        label.SetColours(kNormal, kHover, kPressed);
    }
    // The mouse at (x, y) for a frame, its button held or not; whether the label saw a click.
    bool At(float x, float y, bool held)
    {
        world->Input(x, y, held);
        return label.CheckClick();
    }
    // The lines the label's draw queued.
    std::vector<Corvane::Platform::RecordingGraphicsDevice::Draw> Lines()
    {
        const size_t first = mDevice->Draws().size();
        Capture([this] { label.Draw(); });
        std::vector<Corvane::Platform::RecordingGraphicsDevice::Draw> lines;
        for (size_t d = first; d < mDevice->Draws().size(); ++d)
            if (!mDevice->Draws()[d].indexed)
                lines.push_back(mDevice->Draws()[d]);
        return lines;
    }

    TextLabel label;
};

} // namespace

TEST_F(TextLabelTest, AClickIsAPressHeldAndReleasedInsideWhereverThePressBegan)
{
    // Pressed outside, dragged in and released inside: a click, for the label does not know where it began.
    EXPECT_FALSE(At(50, 110, true));
    EXPECT_FALSE(At(150, 110, true));
    EXPECT_EQ(label.GetState(), TextLabel::kPressed);
    EXPECT_TRUE(At(150, 110, false));
    EXPECT_EQ(label.GetState(), TextLabel::kHover);
    EXPECT_FALSE(At(150, 110, false)); // once
    // Pressed inside and released outside: none.
    EXPECT_FALSE(At(150, 110, true));
    EXPECT_FALSE(At(400, 110, false));
    EXPECT_EQ(label.GetState(), TextLabel::kNormal);
    // The edges are inside.
    EXPECT_FALSE(At(300, 130, true));
    EXPECT_TRUE(At(300, 130, false));
}

TEST_F(TextLabelTest, TheTextStartsAtTheTopLeftInTheColourOfTheMouseAndTheUnderlineOnlyWithALength)
{
    world->Input(150, 110, false);
    label.UpdateState();
    const auto quads = Capture([this] { label.Draw(); });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].x, 100.0f);
    EXPECT_EQ(quads[0].y, 100.0f);
    EXPECT_EQ(quads[0].colour, kHover.GetARGB());
    EXPECT_TRUE(Lines().empty());

    label.SetUnderline(50);
    world->Input(150, 110, true);
    label.UpdateState();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].vertices.size(), 2u);
    EXPECT_EQ(lines[0].vertices[0].x, 100.0f);
    EXPECT_EQ(lines[0].vertices[0].y, 130.0f);
    EXPECT_EQ(lines[0].vertices[1].x, 150.0f);
    EXPECT_EQ(lines[0].vertices[1].y, 130.0f);
    EXPECT_EQ(lines[0].vertices[0].colour, kPressed.GetARGB());
}

TEST_F(TextLabelTest, AFreshLabelIsWhiteAndSettingItsColoursKeepsThree)
{
    TextLabel fresh;
    EXPECT_EQ(fresh.GetColourCount(), 3u);
    EXPECT_EQ(fresh.GetCurrentColour().GetARGB(), 0xFFFFFFFFu);
    fresh.SetColours(kNormal, kHover, kPressed);
    EXPECT_EQ(fresh.GetColourCount(), 3u);
    EXPECT_EQ(fresh.GetCurrentColour().GetARGB(), kNormal.GetARGB());
    EXPECT_TRUE(fresh.IsVisible());
    EXPECT_EQ(fresh.GetFont(), nullptr);
    fresh.Draw(); // without a font and an underline nothing is drawn, and nothing fails
    EXPECT_TRUE(asserts.Reports().empty());
}
