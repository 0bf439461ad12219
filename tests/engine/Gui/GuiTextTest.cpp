/*
 * Tests the text element, which is both a GUI element and a Text, built as the first entry of a
 * container layout. Its screen area comes only from its text area offset by the container
 * position, and the single update pass in Build applies that offset before a test reads it. Colour
 * is one value shared by the element and text interfaces. Layout errors, such as a missing or
 * repeated name, are checked through recorded assertions.
 */
#include <gtest/gtest.h>

#include "FontFixture.h"
#include "Gui/FontManager.h"
#include "Gui/GuiText.h"
#include "GuiFixture.h"

using namespace Corvane;

namespace {

// SetUp writes the test font before any layout names it; the fields give each test its own scene
// recorder, font manager, GUI world and assertion recorder.
class TextElement : public ::testing::Test {
protected:
    void SetUp() override { FontFixture::WriteFont(); }

    // The first element of a container built from the layout, placed by one update pass.
    GuiText* Build(const std::string& layout)
    {
        GuiContainer* panel = GuiFixture::MakeContainer(mWorld.gui, "Panel", layout);
        // A layout whose entries build nothing leaves the container empty, and Build then returns
        // null.
        if (panel->GetCount() == 0)
            return nullptr;
        mWorld.gui.Update();
        // dynamic_cast yields null when the first element is not a text element.
        return dynamic_cast<GuiText*>(panel->GetByIndex(0));
    }

    FontFixture::RecordedScene mScene;
    FontManager mFonts;
    GuiFixture::World mWorld;
    // Collects assertion messages so a test can check what a bad layout reported.
    TestSupport::AssertRecorder mAsserts;
};

// Compares exactly; every expected edge in these tests is a whole number.
bool Same(const Rect& a, float l, float t, float r, float b)
{
    return a.left == l && a.top == t && a.right == r && a.bottom == b;
}

} // namespace

TEST_F(TextElement, OnlyTheTextAreaPlacesItNotPos)
{
    GuiText* text = Build(R"({Pos = {100, 50},
        {Type = "TEXT", Name = "Title", Font = "test.fnt", Pos = {7, 9}, TextArea = {10, 20, 110, 60}}})");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetName(), "Title");
    EXPECT_EQ(text->GetKind(), "text");
    // Pos {7, 9} is ignored: the element's own position stays at zero.
    EXPECT_EQ(text->GetPos(), Vector2(0, 0));
    // The layout's text area is offset by the container's (100, 50): 10 + 100, 20 + 50, 110 + 100,
    // 60 + 50.
    EXPECT_TRUE(Same(text->GetTextArea(), 110, 70, 210, 110));
    EXPECT_TRUE(Same(text->GetRelativeTextArea(), 10, 20, 110, 60));

    text->SetTextArea(Rect(0, 0, 50, 10));
    // A new area is taken as relative too and gets the same offset.
    EXPECT_TRUE(Same(text->GetTextArea(), 100, 50, 150, 60));
}

TEST_F(TextElement, TheAreaFollowsEvenWhileHidden)
{
    GuiText* text = Build(R"({{Type = "text", Name = "T", Font = "test.fnt", TextArea = {0, 0, 100, 20}}})");
    ASSERT_NE(text, nullptr);
    text->SetVisible(false);
    // A hidden element still takes a new position: the area moves to (30, 40) and keeps its 100 x
    // 20 size.
    text->UpdatePos(Vector2(30, 40));
    text->Update();
    EXPECT_TRUE(Same(text->GetTextArea(), 30, 40, 130, 60));
}

TEST_F(TextElement, DrawsItsTextOnlyWhileVisible)
{
    GuiText* text = Build(R"({Pos = {100, 50}, {Type = "text", Name = "T", Font = "test.fnt", TextArea = {0, 0, 300, 20}}})");
    ASSERT_NE(text, nullptr);
    text->SetText(u"ab");
    auto quads = mScene.Capture([&] { text->Draw(); });
    ASSERT_EQ(quads.size(), 3u); // the wrapped layout draws the space after the word too
    // The area starts at the container origin, so the first glyph is drawn at (100, 50).
    EXPECT_EQ(quads[0].x, 100.0f);
    EXPECT_EQ(quads[0].y, 50.0f);
    text->SetVisible(false);
    EXPECT_TRUE(mScene.Capture([&] { text->Draw(); }).empty());
}

TEST_F(TextElement, ElementAndTextColoursAreOne)
{
    GuiText* text = Build(R"({{Type = "text", Name = "T", Colour = {1, 0, 0, 1}}})");
    ASSERT_NE(text, nullptr);
    GuiElement* element = text;
    // Alpha set through the element changes only the shared colour's alpha and keeps its red.
    element->SetAlpha(0.5f);
    EXPECT_EQ(text->GetColour().r, 1.0f);
    EXPECT_EQ(text->GetColour().a, 0.5f);
    element->SetColour(Colour(0, 1, 0, 1));
    EXPECT_EQ(text->GetColour().g, 1.0f);
    Text* asText = text;
    // Text's four-number overload writes the same shared colour.
    asText->SetColour(0, 0, 1, 0.25f);
    EXPECT_EQ(text->GetColour().b, 1.0f);
    EXPECT_EQ(text->GetColour().a, 0.25f);
}

TEST_F(TextElement, AWidgetWithoutANameIsAFatalCheck)
{
    // Without a Name the constructor asserts, and mAsserts records the message.
    GuiFixture::MakeContainer(mWorld.gui, "Panel", R"({{Type = "text", Font = "test.fnt"}})");
    EXPECT_TRUE(mAsserts.Saw("Teg 'Name' not found. (GuiText::GuiText)"));
}

TEST_F(TextElement, UnknownTypesAndEntriesWithoutTypeMakeNothing)
{
    GuiContainer* panel = GuiFixture::MakeContainer(
        mWorld.gui, "Panel", R"({{Type = "gauge", Name = "G"}, {Name = "NoType"}, {Type = 5, Name = "N"}})");
    EXPECT_EQ(panel->GetCount(), 0u);
    EXPECT_EQ(mAsserts.Count(), 0u);
}

TEST_F(TextElement, ADuplicateWidgetIsReportedAndNotKept)
{
    GuiContainer* panel = GuiFixture::MakeContainer(
        mWorld.gui, "Panel", R"({{Type = "text", Name = "Same"}, {Type = "text", Name = "SAME"}})");
    EXPECT_EQ(panel->GetCount(), 1u);
    EXPECT_TRUE(mAsserts.Saw("Gui Element with the name same already exists."));
}
