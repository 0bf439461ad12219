/*
 * Tests Text, which reads its font, caption, area, colour, alignment, size ratios and clip
 * rectangle from a Lua table and draws glyph quads. On each load, missing, wrongly typed or
 * partial values leave the defaults, except Colour, which keeps its last value. When drawn, text
 * set with SetText wins over the caption. Otherwise the caption is looked up in the locale strings
 * at each draw, and an unknown one is reported only once. The size ratios scale glyphs unless a
 * clip rectangle is set, which cuts glyphs at its edge and draws them at their natural size.
 */
#include <gtest/gtest.h>

#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "FontFixture.h"
#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/Text.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {
// Loads the Lua table source into text.
void Load(Text& text, const std::string& table)
{
    // The table is written as the global T of a small script file, which is then loaded and read
    // back.
    TestSupport::WriteFile("text.lua", "T = " + table + "\n");
    LuaScript script;
    // An ASSERT here ends only this helper; the test itself goes on.
    ASSERT_EQ(script.LoadFile("text.lua"), 0);
    LuaStackGuard guard(script.GetState());
    int top = script.GetTop();
    LuaObject object = script.GetGlobal("T");
    text.LoadData(object);
    // The check allows only the slot that GetGlobal used, so LoadData must leave the Lua stack as
    // it found it.
    EXPECT_EQ(script.GetTop(), top + 1);
}

// The file system, texture sheet and font manager must exist for a load to resolve "test.fnt".
class TextTest : public ::testing::Test {
protected:
    void SetUp() override { FontFixture::WriteFont(); }

    FileSysManager mFiles;
    FontFixture::SheetTextures mTextures;
    FontManager mFonts;
};

// Stands for an element that keeps its own copy of every colour given to the text.
class ColourOverride : public Text {
public:
    // Records every colour that reaches the virtual SetColour, then passes it on.
    void SetColour(const Colour& colour) override
    {
        mSeen = colour;
        Text::SetColour(colour);
    }
    using Text::SetColour;
    Colour mSeen{0, 0, 0, 0};
};

bool Same(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

TEST_F(TextTest, EveryKeyIsRead)
{
    Text text;
    Load(text, R"({Font = "TEST.fnt", Caption = "greeting", TextArea = {1, 2, 3, 4}, Colour = {0.5, 0.25, 0, 1},
        HAlign = "right", VAlign = "center", SRatio = 1.5, HRatio = 0.5, SizeW = 2, SizeH = 3, ClipRect = {5, 6, 7, 8}})");
    // Font names resolve without case: "TEST.fnt" gives the same font as "test.fnt".
    EXPECT_EQ(text.GetFont(), mFonts.GetFont("test.fnt"));
    EXPECT_EQ(text.GetCaption(), "greeting");
    EXPECT_TRUE(Same(text.GetTextArea(), Rect(1, 2, 3, 4)));
    EXPECT_EQ(text.GetColour().r, 0.5f);
    EXPECT_EQ(text.GetColour().g, 0.25f);
    EXPECT_EQ(text.GetAlignment(), uint32_t(ALIGN_RIGHT | ALIGN_VCENTER));
    EXPECT_EQ(text.GetSRatio(), 1.5f);
    EXPECT_EQ(text.GetHRatio(), 0.5f);
    EXPECT_EQ(text.GetSizeW(), 2.0f);
    EXPECT_EQ(text.GetSizeH(), 3.0f);
    EXPECT_TRUE(Same(text.GetClipRect(), Rect(5, 6, 7, 8)));
}

TEST_F(TextTest, MissingKeysTakeTheirDefaultsOnEveryLoad)
{
    Text text;
    Load(text, R"({Font = "test.fnt", Caption = "x", TextArea = {1, 2, 3, 4}, HAlign = "left", SRatio = 3,
        SizeW = 2, ClipRect = {1, 1, 1, 1}, Colour = {0, 0, 0, 0}})");
    // An empty table resets every key read before, except Colour.
    Load(text, "{}");
    EXPECT_EQ(text.GetFont(), nullptr);
    EXPECT_TRUE(text.GetCaption().empty());
    EXPECT_TRUE(Same(text.GetTextArea(), Rect()));
    EXPECT_EQ(text.GetAlignment(), 0u);
    EXPECT_EQ(text.GetSRatio(), 1.0f);
    EXPECT_EQ(text.GetHRatio(), 1.0f);
    EXPECT_EQ(text.GetSizeW(), 1.0f);
    EXPECT_EQ(text.GetSizeH(), 1.0f);
    EXPECT_FALSE(text.HasClipRect());
    // "Colour" has no default: the colour stays as it was.
    EXPECT_EQ(text.GetColour().a, 0.0f);
}

TEST_F(TextTest, MistypedValuesLeaveTheDefaults)
{
    Text text;
    Load(text, R"({Font = {}, Caption = 12, HAlign = 5, SRatio = "2.5", HRatio = "tall", SizeW = {}})");
    EXPECT_EQ(text.GetFont(), nullptr);
    EXPECT_EQ(text.GetCaption(), "12"); // a number passes the string test
    EXPECT_EQ(text.GetAlignment(), 0u);
    EXPECT_EQ(text.GetSRatio(), 2.5f); // and a numeric string the number test
    // A non-numeric string and a table are both rejected, so HRatio and SizeW keep 1.
    EXPECT_EQ(text.GetHRatio(), 1.0f);
    EXPECT_EQ(text.GetSizeW(), 1.0f);
}

TEST_F(TextTest, AlignmentWordsAreExactAndCaseSensitive)
{
    Text text;
    Load(text, R"({HAlign = "Center"})");
    // "Center" does not match, so no alignment is set.
    EXPECT_EQ(text.GetAlignment(), 0u);
    Load(text, R"({HAlign = "center", VAlign = "bottom"})");
    EXPECT_EQ(text.GetAlignment(), 40u);
    Load(text, R"({HAlign = "left", VAlign = "top"})");
    EXPECT_EQ(text.GetAlignment(), 17u);
}

TEST_F(TextTest, FourNumberKeysTakeAllFourOrNothing)
{
    Text text;
    // A table with three numbers, or with a non-number among four, is dropped whole.
    Load(text, R"({TextArea = {10, 20, 110}, Colour = {0, 0, 0}, ClipRect = {1, 2, "x", 4}})");
    EXPECT_TRUE(Same(text.GetTextArea(), Rect()));
    Colour c = text.GetColour();
    // Colour keeps its default, whose components sum to 4.
    EXPECT_EQ(c.r + c.g + c.b + c.a, 4.0f);
    EXPECT_FALSE(text.HasClipRect());
}

TEST_F(TextTest, AnyNonZeroComponentSetsTheClip)
{
    Text text;
    text.SetClipRect(Rect(0, 0, 0, 0.5f));
    EXPECT_TRUE(text.HasClipRect());
    text.SetClipRect(Rect(0, 0, 0, 0));
    EXPECT_FALSE(text.HasClipRect());
    // NaN compares unequal to zero, so it also counts as a set clip.
    text.SetClipRect(Rect(0, std::nanf(""), 0, 0));
    EXPECT_TRUE(text.HasClipRect());
}

TEST_F(TextTest, AlphaKeepsTheColourAndGoesThroughAnOverride)
{
    ColourOverride text;
    text.SetColour(1, 0, 0, 1);
    EXPECT_EQ(text.mSeen.a, 1.0f);
    // SetAlpha goes through the virtual SetColour, so the override sees the new alpha with the red
    // kept.
    text.SetAlpha(0.5f);
    Colour c = text.GetColour();
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.a, 0.5f);
    EXPECT_EQ(text.mSeen.r, 1.0f);
    EXPECT_EQ(text.mSeen.a, 0.5f);
}

TEST_F(TextTest, FileConstructorReadsTheNamedTable)
{
    TestSupport::WriteFile("label.lua", R"(Label = {Font = "test.fnt", Caption = "title", HAlign = "center"})");
    // Loads the named table from the named file.
    Text text("label.lua", "Label");
    EXPECT_EQ(text.GetFont(), mFonts.GetFont("test.fnt"));
    EXPECT_EQ(text.GetCaption(), "title");
    EXPECT_EQ(text.GetAlignment(), uint32_t(ALIGN_HCENTER));
}

TEST_F(TextTest, FileConstructorReportsAMissingTable)
{
    TestSupport::WriteFile("label.lua", "Other = {}\n");
    TestSupport::AssertRecorder asserts;
    // A missing table is reported once and leaves the text unloaded, with no font.
    Text text("label.lua", "Label");
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_TRUE(asserts.Saw("Label not found: label.lua (GuiManager::CreateContainer)"));
    EXPECT_TRUE(asserts.Saw("File:\n  Source\\Gui\\Text\n\nLine:\n  20"));
    EXPECT_EQ(text.GetFont(), nullptr);
}

namespace {
// The captions map "title" to "ab" and "short" to "b"; mText starts with the "title" caption in a
// 500 x 100 area.
class TextDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FontFixture::WriteFont();
        TestSupport::WriteFile("captions.xml", "<root><string><text>title</text><translate>ab</translate></string>"
                                               "<string><text>short</text><translate>b</translate></string></root>");
        mStrings.Load("captions.xml");
        Load(mText, R"({Font = "test.fnt", Caption = "title", TextArea = {0, 0, 500, 100}})");
    }

    // Records the quads of one draw of mText.
    std::vector<FontFixture::Quad> Capture() { return mScene.Capture([this] { mText.Draw(); }); }

    FileSysManager mFiles;
    FontFixture::RecordedScene mScene;
    FontManager mFonts;
    LocaleManager mStrings;
    Text mText;
};
} // namespace

TEST_F(TextDrawTest, CaptionIsLookedUpAtEveryDraw)
{
    EXPECT_EQ(Capture().size(), 3u); // a, b, space
    // A new language replaces the entry: the next draw shows it.
    TestSupport::WriteFile("captions2.xml", "<root><string><text>title</text><translate>a</translate></string></root>");
    mStrings.Load("captions2.xml");
    // Now only "a" and the space.
    EXPECT_EQ(Capture().size(), 2u);
}

TEST_F(TextDrawTest, SetTextWinsOverTheCaptionUntilEmptied)
{
    mText.SetText(u"aaaa");
    // Four glyphs and the trailing space.
    EXPECT_EQ(Capture().size(), 5u);
    mText.SetCaption("short");
    // A new caption is not shown while set text is present.
    EXPECT_EQ(Capture().size(), 5u);
    mText.SetText(u"");
    // Emptying the text brings back the caption: "b" and a space.
    EXPECT_EQ(Capture().size(), 2u);
}

TEST_F(TextDrawTest, UnknownCaptionIsReportedOnceAndDrawsNothing)
{
    TestSupport::AssertRecorder asserts;
    mText.SetCaption("no_such_caption");
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(Capture().empty());
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_TRUE(asserts.Saw("no_such_caption"));
}

TEST_F(TextDrawTest, WithoutFontOrWordsNothingIsDrawn)
{
    mText.SetCaption("");
    // An empty caption draws nothing.
    EXPECT_TRUE(Capture().empty());
    Text bare;
    bare.SetText(u"ab");
    // Text without a font draws nothing, even with text set.
    EXPECT_TRUE(mScene.Capture([&] { bare.Draw(); }).empty());
}

TEST_F(TextDrawTest, DrawsWithItsColourAlignmentAndSizes)
{
    Load(mText, R"({Font = "test.fnt", Caption = "title", TextArea = {10, 20, 110, 120}, HAlign = "right",
        SizeW = 2, SizeH = 0.5, Colour = {0, 1, 0, 1}})");
    auto quads = Capture();
    ASSERT_EQ(quads.size(), 3u);
    // "ab " measures (10 + 20 + 5) * 2 = 70: right-aligned it starts at 110 - 70.
    EXPECT_EQ(quads[0].x, 40.0f);
    // y is the top of the area, 20.
    EXPECT_EQ(quads[0].y, 20.0f);
    // "a" is 10 wide, doubled by SizeW 2.
    EXPECT_EQ(quads[0].w, 20.0f);
    // Glyphs are 16 high in this font, halved by SizeH 0.5.
    EXPECT_EQ(quads[0].h, 8.0f);
    EXPECT_EQ(quads[0].colour, 0xFF00FF00u);
}

TEST_F(TextDrawTest, AClipRectangleCutsGlyphsAndLeavesTheSizesOut)
{
    Load(mText, R"({Font = "test.fnt", Caption = "title", TextArea = {0, 0, 500, 100}, SizeW = 2, SizeH = 2,
        ClipRect = {0, 0, 25, 100}})");
    auto quads = Capture();
    // "a" covers 0 to 10 and "b" 10 to 30, so the space from 30 lies wholly beyond the clip at 25
    // and is not drawn.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].w, 10.0f); // natural size
    EXPECT_EQ(quads[0].h, 16.0f);
    EXPECT_EQ(quads[1].x, 10.0f);
    EXPECT_EQ(quads[1].w, 15.0f); // 'b' cut at x = 25
}
