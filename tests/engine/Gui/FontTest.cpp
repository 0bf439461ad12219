/*
 * Checks glyph-table parsing, text measuring, word wrapping, and wrapped and clipped drawing
 * through the GuiFixture Gui fixture. It also checks how a Text element reads its settings from a
 * Lua table and looks up its caption. Each test takes test.fnt from the fixture's font manager,
 * with the glyph widths listed in FontFixture.h, and uses the fixture's Capture, Xs and asserts
 * recorder. Wrap copies the font's wrapped lines into a vector of strings, so a whole result can
 * be compared at once.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "File/LocaleManager.h"
#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Gui/Text.h"
#include "GuiFixture.h"
#include "Log/LogManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"

using namespace Corvane;
using Lines = std::vector<std::u16string>;

// Objects derived from Text can then be deleted through a Text pointer.
static_assert(std::has_virtual_destructor_v<Text>);

namespace {

const Colour kWhite(1, 1, 1, 1);

class Fonts : public GuiFixture::Gui {
protected:
    Lines Wrap(std::u16string_view text, float limit, float sRatio = 1.0f, float sizeW = 1.0f)
    {
        // Only the ratio and the width scale vary here; the two other factors are fixed at 1.
        auto lines = font->WrapLines(text, limit, sRatio, 1.0f, sizeW, 1.0f);
        return Lines(lines.begin(), lines.end());
    }
    // Reuses the fixture's Xs with the y member, to list the quads' tops.
    static std::vector<float> Ys(const std::vector<GuiFixture::Quad>& quads) { return Xs(quads, &GuiFixture::Quad::y); }
    // Set when the fixture is built, so this is the font created by the first GetFont call for
    // test.fnt.
    Font* font = fonts.GetFont("test.fnt");
};

} // namespace

TEST_F(Fonts, TheSameFontAskedInTwoLetterCasesIsOneFont)
{
    EXPECT_EQ(fonts.GetFont("TEST.Fnt"), font);
    EXPECT_EQ(fonts.GetFontCount(), 1u);
    EXPECT_NE(font->GetGlyph(u'a'), nullptr);
}

TEST_F(Fonts, GlyphCodesOutsideTheTableAndMalformedRecordsAreSkipped)
{
    TestSupport::WriteFile("odd.fnt", R"(Image = "x.png"
CharList = {{65534, 1, 2, 3, 11}, {65535, 1, 1, 1, 99}, {70000, 1, 1, 1, 99}, {-1, 1, 1, 1, 99},
  {1e30, 1, 1, 1, 99}, {0/0, 1, 1, 1, 99}, {65.9, 4, 5, 6, 12}, {66, 1, 2, 3}, "not a record",
  {67, 1, 2, "three", 4}})");
    Font odd;
    odd.Load("odd.fnt");
    // The malformed records are dropped without any assert.
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_NE(odd.GetGlyph(char16_t(65534)), nullptr);
    ASSERT_NE(odd.GetGlyph(u'A'), nullptr); // 65.9 truncated
    // The record {65.9, 4, 5, 6, 12} gives a width of 6.
    EXPECT_FLOAT_EQ(odd.GetGlyph(u'A')->w, 6.0f);
    // The record for 66 has only four fields, and the one for 67 has a text width, so both are
    // dropped.
    EXPECT_EQ(odd.GetGlyph(u'B'), nullptr);
    EXPECT_EQ(odd.GetGlyph(u'C'), nullptr);
    // 65535 is not stored, just like the codes above it and the negative one.
    EXPECT_EQ(odd.GetGlyph(char16_t(0xFFFF)), nullptr);
    // The line height comes from stored records only, never from the dropped ones (h 99).
    EXPECT_TRUE(odd.GetLineHeight() == 11.0f || odd.GetLineHeight() == 12.0f);
}

TEST_F(Fonts, AMissingFontIsAnEmptyFontThatDrawsNothing)
{
    LogManager log(LogManager::LOG_FILE);
    Font* missing = fonts.GetFont("Absent.fnt");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(fonts.GetFont("absent.fnt"), missing);
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(missing->GetSlotCount(), 0u);
    // The empty font measures any text as zero.
    EXPECT_EQ(missing->GetTextSize(u"ab", 1, 1, 1, 1), Vector2(0, 0));
    EXPECT_NE(TestSupport::ReadFile("log.log").find("File not load:"), std::string::npos);
    const Rect area(0, 0, 100, 100);
    EXPECT_TRUE(Capture([&] {
        missing->DrawString(Vector2(0, 0), u"ab", 1, kWhite);
        missing->DrawLine(area, u"ab", 0, kWhite, false, 1);
        missing->DrawText(area, u"ab", 0, kWhite, 1, 1, 1, 1);
        missing->DrawTextClipped(u"ab", area, area, 0, kWhite, 1, 1);
        missing->DrawAligned(area, u"ab", 1, 1, 1, 1, kWhite, 0);
    }).empty());
}

TEST_F(Fonts, AGlyphlessCharacterOrANewlineTakesNoSpace)
{
    EXPECT_EQ(font->GetTextSize(u"ab", 2, 0.5f, 1.5f, 3), Vector2(90, 24));
    // '?' adds nothing: 10 + 20 = 30 wide, 16 high.
    EXPECT_EQ(font->GetTextSize(u"a?b", 1, 1, 1, 1), Vector2(30, 16));
    EXPECT_EQ(font->GetTextSize(u"a\nb", 1, 1, 1, 1), Vector2(30, 16)); // the newline has a glyph
    // The glyphless '?' stays in the wrapped text, and the line ends with an appended space.
    EXPECT_EQ(Wrap(u"a?a b", 100), Lines{u"a?a b "});
    auto quads = Capture([&] { font->DrawString(Vector2(10.7f, 20.9f), u"a?a", 1.0f, kWhite); });
    // Starting from 10, the '?' adds no advance, so the second 'a' is at 20.
    EXPECT_EQ(Xs(quads), (std::vector<float>{10, 20}));
    EXPECT_EQ(quads[0].y, 20.0f);
}

TEST_F(Fonts, ATokenReachingTheLimitStartsANewLine)
{
    // "W " is 60 wide and "M " 40: 60 + 40 is not below 100.
    EXPECT_EQ(Wrap(u"W M", 100), (Lines{u"W ", u"M "}));
    EXPECT_EQ(Wrap(u"W M", 100.5f), Lines{u"W M "});
    // The tokens are measured with the ratio and the width scale.
    EXPECT_EQ(Wrap(u"a a", 31), Lines{u"a a "});
    // Width scale 2 makes each token 30, and 60 is not below 31.
    EXPECT_EQ(Wrap(u"a a", 31, 1.0f, 2.0f), (Lines{u"a ", u"a "}));
    // Ratio 2 gives the same break as width scale 2.
    EXPECT_EQ(Wrap(u"a a", 31, 2.0f, 1.0f), (Lines{u"a ", u"a "}));
    // A word wider than the limit stands alone; newlines in a row give no blank line, but the empty run after
    // a doubled space, a leading space or a space before a newline is a token of one space.
    EXPECT_EQ(Wrap(u"a WWW b", 50), (Lines{u"a ", u"WWW ", u"b "}));
    EXPECT_EQ(Wrap(u"a\n\nb", 1000), (Lines{u"a ", u"b "}));
    EXPECT_EQ(Wrap(u"\na  b\n", 1000), Lines{u"a  b "});
    EXPECT_EQ(Wrap(u" a \nb", 1000), (Lines{u" a  ", u"b "}));
    EXPECT_EQ(Wrap(u"\n\n  ", 1000), Lines{u"  "});
    // So right-aligned text stands where its spaces put it.
    auto right = Capture([&] { font->DrawText(Rect(0, 0, 100, 100), u"a  b", ALIGN_RIGHT, kWhite, 1, 1, 1, 1); });
    // "a  b " measures 10 + 5 + 5 + 20 + 5 = 45, so it starts at 100 - 45 = 55 and its glyphs
    // follow at 65, 70, 75 and 95.
    EXPECT_EQ(Xs(right), (std::vector<float>{55, 65, 70, 75, 95}));
}

TEST_F(Fonts, DrawTextWrapsBelowTheWholePixelWidthAndTheClippedDrawBelowTheExactWidth)
{
    const Rect clip(0, 0, 1000, 1000);
    auto text = Capture([&] { font->DrawText(Rect(0, 0, 100.5f, 100), u"W M", 0, kWhite, 1, 1, 1, 1); });
    // The wrapped draw limits at 100, not 100.5, so M drops: W at 0, its space at 55, then M at 0
    // and its space at 35.
    EXPECT_EQ(Xs(text), (std::vector<float>{0, 55, 0, 35})); // W, space, then M on the next line
    EXPECT_EQ(Ys(text), (std::vector<float>{0, 0, 16, 16}));
    auto clipped = Capture([&] { font->DrawTextClipped(u"W M", Rect(0, 0, 100.5f, 100), clip, 0, kWhite, 1, 1); });
    // The clipped draw limits at 100.5 itself, so every glyph stays on the first line.
    EXPECT_EQ(Ys(clipped), (std::vector<float>{0, 0, 0, 0}));
    clipped = Capture([&] { font->DrawTextClipped(u"W M", Rect(0, 0, 100, 100), clip, 0, kWhite, 1, 1); });
    EXPECT_EQ(Ys(clipped), (std::vector<float>{0, 0, 16, 16}));
    // Two newlines in a row give two lines, each ending in its space.
    text = Capture([&] { font->DrawText(Rect(0, 0, 500, 100), u"a\n\nb", 0, kWhite, 1, 1, 1, 1); });
    EXPECT_EQ(Ys(text), (std::vector<float>{0, 0, 16, 16}));
}

TEST_F(Fonts, ClippedGlyphsAreCutToTheClipRectangle)
{
    auto quads =
        Capture([&] { font->DrawTextClipped(u"ab", Rect(0, 0, 100, 100), Rect(12, 4, 100, 10), 0, kWhite, 1, 1); });
    ASSERT_EQ(quads.size(), 2u); // 'a' lies wholly left of the clip; 'b' and the space remain
    // 'b' spans 10 to 30, cut at 12, so 18 wide; 4 to 10 of its height remains, so 6 high.
    EXPECT_EQ(quads[0].x, 12.0f);
    EXPECT_EQ(quads[0].y, 4.0f);
    EXPECT_EQ(quads[0].w, 18.0f);
    EXPECT_EQ(quads[0].h, 6.0f);
    // A glyph starting exactly at the clip's right edge is not drawn.
    auto edge =
        Capture([&] { font->DrawTextClipped(u"ab", Rect(0, 0, 100, 100), Rect(0, 0, 10, 100), 0, kWhite, 1, 1); });
    EXPECT_EQ(Xs(edge), (std::vector<float>{0}));
}

namespace {

void Load(Text& text, const std::string& table)
{
    // Writes the table as the global T, so LoadData sees it exactly as a script would define it.
    TestSupport::WriteFile("text.lua", "T = " + table + "\n");
    LuaScript script;
    // ASSERT_EQ returns from this helper on failure, so LoadData is then never called.
    ASSERT_EQ(script.LoadFile("text.lua"), 0);
    // The guard is scoped over the read of T, to hold the Lua stack in balance around it.
    LuaStackGuard guard(script.GetState());
    text.LoadData(script.GetGlobal("T"));
}

} // namespace

TEST_F(Fonts, MistypedTextKeysLeaveTheDefaults)
{
    Text text;
    // Each key here has the wrong type or too few fields, so every getter below still returns its
    // default.
    Load(text, R"({Font = {}, HAlign = 5, HRatio = "tall", SizeW = {}, TextArea = {10, 20, 110},
        ClipRect = {1, 2, "x", 4}})");
    EXPECT_EQ(text.GetFont(), nullptr);
    EXPECT_EQ(text.GetAlignment(), 0u);
    EXPECT_EQ(text.GetHRatio(), 1.0f);
    EXPECT_EQ(text.GetSizeW(), 1.0f);
    // A TextArea of three numbers is refused whole, so its right edge stays 0.
    EXPECT_EQ(text.GetTextArea().right, 0.0f);
    EXPECT_FALSE(text.HasClipRect());
}

TEST_F(Fonts, ACaptionIsLookedUpAtEachDrawAndAnUnknownOneReportedOnce)
{
    TestSupport::WriteFile("captions.xml", "<root><string><text>title</text><translate>ab</translate></string></root>");
    LocaleManager strings;
    strings.Load("captions.xml");
    Text text;
    Load(text, R"({Font = "test.fnt", Caption = "title", TextArea = {0, 0, 500, 100}})");
    // Three quads: 'a', 'b' and the trailing space.
    EXPECT_EQ(Capture([&] { text.Draw(); }).size(), 3u); // a, b, space
    TestSupport::WriteFile("captions2.xml", "<root><string><text>title</text><translate>a</translate></string></root>");
    strings.Load("captions2.xml");
    // The Text itself was not changed, yet the draw shows the new "a", so the caption is looked up
    // at each draw.
    EXPECT_EQ(Capture([&] { text.Draw(); }).size(), 2u);

    text.SetCaption("no_such_caption");
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(Capture([&] { text.Draw(); }).empty());
    // Three frames with an unknown caption give one report, and that report names the caption.
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_TRUE(asserts.Saw("no_such_caption"));
}
