/*
 * Checks where Font places, sizes, tints and clips glyph quads for each of its drawing calls,
 * using the fixture font whose glyph widths are listed in FontFixture.h. Each test writes the font
 * script and its white sheet, loads test.fnt, and runs the drawing inside RecordedScene::Capture.
 * Capture returns the queued quads in order, each as left edge, top, width, height, texture
 * coordinates, colour and texture id. Positions are compared exactly, so the tests fix where each
 * call truncates to whole pixels and where it keeps fractions. The wrapped and the clipped draws
 * differ on this point.
 */
#include <gtest/gtest.h>

#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "FontFixture.h"
#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Log/LogManager.h"
#include "Render/TextureManager.h"
#include "TestSupport.h"

using namespace Corvane;
using FontFixture::Quad;

namespace {
// The expected texture coordinates below are sheet pixels divided by these sizes.
constexpr float kW = FontFixture::kSheetWidth;
constexpr float kH = FontFixture::kSheetHeight;
const Colour kWhite(1, 1, 1, 1);

class FontDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Writes test.fnt and glyphs.png into the working folder before the font reads them.
        FontFixture::WriteFont();
        mFont = std::make_unique<Font>();
        mFont->Load("test.fnt");
    }

    // Each call is its own frame and returns only the draws recorded after the count taken at its
    // start, so earlier captures never leak in.
    std::vector<Quad> Capture(const std::function<void()>& draw) { return mScene.Capture(draw); }

    // Left edges of the quads, in drawing order.
    static std::vector<float> Xs(const std::vector<Quad>& quads)
    {
        std::vector<float> xs;
        for (const Quad& q : quads)
            xs.push_back(q.x);
        return xs;
    }
    static std::vector<float> Ys(const std::vector<Quad>& quads)
    {
        std::vector<float> ys;
        for (const Quad& q : quads)
            ys.push_back(q.y);
        return ys;
    }

    FileSysManager mFiles;
    FontFixture::RecordedScene mScene;
    // Declared last, so it is destroyed first, before the scene and the file system it was loaded
    // through.
    std::unique_ptr<Font> mFont;
};
} // namespace

TEST_F(FontDrawTest, StringGlyphsSitAtWholePixelsWithTheirSheetCoordinates)
{
    // The start point 10.7, 20.9 is truncated to 10, 20.
    auto quads = Capture([&] { mFont->DrawString(Vector2(10.7f, 20.9f), u"ab", 1.0f, kWhite); });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].x, 10.0f);
    EXPECT_EQ(quads[0].y, 20.0f);
    EXPECT_EQ(quads[0].w, 10.0f);
    EXPECT_EQ(quads[0].h, 16.0f);
    // 'a' sits at sheet x 5 and is 10 wide, so u runs from 5/128 to 15/128.
    EXPECT_FLOAT_EQ(quads[0].uLeft, 5 / kW);
    EXPECT_FLOAT_EQ(quads[0].uRight, 15 / kW);
    EXPECT_FLOAT_EQ(quads[0].vTop, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].vBottom, 16 / kH);
    // The sheet loaded, so a real texture is bound.
    EXPECT_NE(quads[0].textureId, 0);
    // The next glyph starts at 10 plus the advance of 10; 'b' is 20 wide.
    EXPECT_EQ(quads[1].x, 20.0f);
    EXPECT_EQ(quads[1].w, 20.0f);
}

TEST_F(FontDrawTest, StringScaleWidensOnlyTheAdvance)
{
    // Scale 2 doubles the advance, so 'b' starts at 10 + 10 * 2 = 30, while its width stays 20.
    auto quads = Capture([&] { mFont->DrawString(Vector2(10.7f, 0), u"ab", 2.0f, kWhite); });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].x, 30.0f);
    EXPECT_EQ(quads[1].w, 20.0f);
}

TEST_F(FontDrawTest, AGlyphlessCharacterTakesNoSpace)
{
    // '?' has no glyph: it draws nothing and does not advance, so the second 'a' starts at 10.
    auto quads = Capture([&] { mFont->DrawString(Vector2(0, 0), u"a?a", 1.0f, kWhite); });
    EXPECT_EQ(Xs(quads), (std::vector<float>{0, 10}));
}

TEST_F(FontDrawTest, EachDrawTintsWithItsOwnColour)
{
    const Colour red(1, 0, 0, 0.5f);
    auto tinted = Capture([&] { mFont->DrawString(Vector2(0, 0), u"a", 1.0f, red); });
    auto plain = Capture([&] { mFont->DrawString(Vector2(0, 0), u"a", 1.0f, kWhite); });
    ASSERT_EQ(tinted.size(), 1u);
    ASSERT_EQ(plain.size(), 1u);
    // Each quad carries the packed ARGB of its own draw's colour, not the colour left from the
    // capture before.
    EXPECT_EQ(tinted[0].colour, red.GetARGB());
    EXPECT_EQ(plain[0].colour, 0xFFFFFFFFu);
}

TEST_F(FontDrawTest, LineCentresOnAWholeHalfOfTheTruncatedWidth)
{
    // "c " is 31 wide: 50 - 31 / 2 in whole numbers is 35 (not 34.5).
    auto centred = Capture([&] { mFont->DrawLine(Rect(0, 0, 100, 50), u"c ", ALIGN_HCENTER | ALIGN_VCENTER, kWhite, false, 1); });
    ASSERT_EQ(centred.size(), 2u);
    EXPECT_EQ(centred[0].x, 35.0f);
    // Vertically, (50 - 16) / 2 = 17.
    EXPECT_EQ(centred[0].y, 17.0f);
    auto right = Capture([&] { mFont->DrawLine(Rect(0, 0, 100, 50), u"c ", ALIGN_RIGHT, kWhite, false, 1); });
    // Right alignment puts the line's 31 pixels at 100 - 31 = 69; without a vertical flag it stays
    // at the top.
    EXPECT_EQ(right[0].x, 69.0f);
    EXPECT_EQ(right[0].y, 0.0f);
}

TEST_F(FontDrawTest, LineStoppingAtTheEdgeEndsAtTheFirstGlyphStartingBeyondIt)
{
    // Without stopping, all four are drawn, even the one starting at 30, past the right edge at
    // 25.
    auto all = Capture([&] { mFont->DrawLine(Rect(0, 0, 25, 20), u"aaaa", 0, kWhite, false, 1); });
    EXPECT_EQ(Xs(all), (std::vector<float>{0, 10, 20, 30}));
    auto stopped = Capture([&] { mFont->DrawLine(Rect(0, 0, 25, 20), u"aaaa", 0, kWhite, true, 1); });
    // With stopping, the glyph starting at 30 ends the line; the one at 20 is still drawn although
    // it reaches 30.
    EXPECT_EQ(Xs(stopped), (std::vector<float>{0, 10, 20}));
    // Centred text wider than the rectangle starts at its left edge.
    auto wide = Capture([&] { mFont->DrawLine(Rect(10, 0, 30, 20), u"WW", ALIGN_HCENTER, kWhite, true, 1); });
    ASSERT_FALSE(wide.empty());
    // "WW" measures 110, far wider than the 20 between 10 and 30.
    EXPECT_EQ(wide[0].x, 10.0f);
}

TEST_F(FontDrawTest, WrappedTextBreaksBelowTheWholePixelWidth)
{
    // Tokens "W " (60) and "M " (40): the wrapped draw takes the limit 100 from a 100.5-wide rectangle,
    // where 60 + 40 is not below it.
    auto quads = Capture([&] { mFont->DrawText(Rect(0, 0, 100.5f, 100), u"W M", 0, kWhite, 1, 1, 1, 1); });
    ASSERT_EQ(quads.size(), 4u); // W, space, M, space
    // M goes to the second line, back at the left edge and one line height of 16 lower.
    EXPECT_EQ(quads[2].x, 0.0f);
    EXPECT_EQ(quads[2].y, 16.0f);
}

TEST_F(FontDrawTest, ClippedTextBreaksBelowTheExactWidth)
{
    const Rect clip(0, 0, 1000, 1000);
    auto oneLine = Capture([&] { mFont->DrawTextClipped(u"W M", Rect(0, 0, 100.5f, 100), clip, 0, kWhite, 1, 1); });
    ASSERT_EQ(oneLine.size(), 4u);
    // The clipped draw compares against 100.5 itself, and 100 is below it, so M stays on the first
    // line at 60.
    EXPECT_EQ(oneLine[2].x, 60.0f);
    EXPECT_EQ(oneLine[2].y, 0.0f);
    // With exactly 100, 60 + 40 is no longer below the width, so M drops to the second line.
    auto twoLines = Capture([&] { mFont->DrawTextClipped(u"W M", Rect(0, 0, 100, 100), clip, 0, kWhite, 1, 1); });
    ASSERT_EQ(twoLines.size(), 4u);
    EXPECT_EQ(twoLines[2].x, 0.0f);
    EXPECT_EQ(twoLines[2].y, 16.0f);
}

TEST_F(FontDrawTest, TwoNewlinesInARowGiveTwoLines)
{
    auto quads = Capture([&] { mFont->DrawText(Rect(0, 0, 500, 100), u"a\n\nb", 0, kWhite, 1, 1, 1, 1); });
    EXPECT_EQ(Ys(quads), (std::vector<float>{0, 0, 16, 16})); // each line ends in its space
}

TEST_F(FontDrawTest, WrappedGlyphsScaleWithTheSizesAndTheRatioSpacesThem)
{
    // SizeW 2 and SizeH 1.5 stretch 'a' to 20 by 24 and its advance to 20. The third quad is the
    // trailing space.
    auto quads = Capture([&] { mFont->DrawText(Rect(0, 0, 500, 100), u"ab", 0, kWhite, 2.0f, 1.5f, 1.0f, 1.0f); });
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].w, 20.0f);
    EXPECT_EQ(quads[0].h, 24.0f);
    EXPECT_EQ(quads[1].x, 20.0f);
    auto spaced = Capture([&] { mFont->DrawText(Rect(0, 0, 500, 100), u"ab", 0, kWhite, 1.0f, 1.0f, 1.5f, 1.0f); });
    // HRatio 1.5 stretches only the advance, to 15, while 'b' keeps its width of 20.
    EXPECT_EQ(spaced[1].x, 15.0f);
    EXPECT_EQ(spaced[1].w, 20.0f);
}

TEST_F(FontDrawTest, WrappedLineStepAppliesSizeAndRatioToTheMeasuredHeight)
{
    // The measured line height already carries SizeH and HRatio (16 * 1.5 * 2 = 48); the step multiplies
    // by both again: 48 * 1.5 * 2 = 144.
    auto quads = Capture([&] { mFont->DrawText(Rect(0, 0, 500, 500), u"a\nb", 0, kWhite, 1.0f, 1.5f, 1.0f, 2.0f); });
    // Four quads: 'a', its space, 'b', its space.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[2].y, 144.0f);
    auto clipped = Capture([&] {
        mFont->DrawTextClipped(u"a\nb", Rect(0, 0, 500, 500), Rect(0, 0, 500, 500), 0, kWhite, 1.0f, 2.0f);
    });
    ASSERT_EQ(clipped.size(), 4u);
    // The clipped draw, given 2 as its last argument, puts the second line at 64, which is 16 * 4.
    EXPECT_EQ(clipped[2].y, 64.0f);
}

TEST_F(FontDrawTest, WrappedCentringHalvesExactlyWhereTheClippedDrawHalvesInWholeNumbers)
{
    const Rect area(0, 0, 100, 50);
    const Rect clip(0, 0, 1000, 1000);
    // A line of 31: 34.5 against trunc(69) / 2 = 34; both draw the first glyph at 34.
    auto text = Capture([&] { mFont->DrawText(area, u"c", ALIGN_HCENTER, kWhite, 1, 1, 1, 1); });
    auto clipped = Capture([&] { mFont->DrawTextClipped(u"c", area, clip, ALIGN_HCENTER, kWhite, 1, 1); });
    EXPECT_EQ(text[0].x, 34.0f);
    EXPECT_EQ(clipped[0].x, 34.0f);
    // With an advance of 10.5 the half pixel shows: 36.875 + 10.5 against 36 + 10.5.
    text = Capture([&] { mFont->DrawText(area, u"aa", ALIGN_HCENTER, kWhite, 1, 1, 1.05f, 1); });
    clipped = Capture([&] { mFont->DrawTextClipped(u"aa", area, clip, ALIGN_HCENTER, kWhite, 1.05f, 1); });
    EXPECT_EQ(Xs(text), (std::vector<float>{36, 47, 57}));
    EXPECT_EQ(Xs(clipped), (std::vector<float>{36, 46, 57}));
    // The wrapped line "c" carries its trailing space, so it measures 31 and ends at the right
    // edge: 100 - 31 = 69.
    auto right = Capture([&] { mFont->DrawText(area, u"c", ALIGN_RIGHT, kWhite, 1, 1, 1, 1); });
    EXPECT_EQ(right[0].x, 69.0f);
}

TEST_F(FontDrawTest, WrappedBlockCentresVerticallyAndBottomChangesNothing)
{
    const Rect area(0, 0, 100, 100);
    auto two = Capture([&] { mFont->DrawText(area, u"a\nb", ALIGN_VCENTER, kWhite, 1, 1, 1, 1); });
    // Two lines of 16 make a block of 32, so it starts at (100 - 32) / 2 = 34, and the second line
    // sits at 50.
    EXPECT_EQ(Ys(two), (std::vector<float>{34, 34, 50, 50}));
    auto one = Capture([&] { mFont->DrawText(area, u"a", ALIGN_VCENTER, kWhite, 1, 1, 1, 1); });
    // One line: (100 - 16) / 2 = 42.
    EXPECT_EQ(one[0].y, 42.0f);
    auto bottom = Capture([&] { mFont->DrawText(area, u"a", ALIGN_BOTTOM, kWhite, 1, 1, 1, 1); });
    // In the wrapped draw, bottom alignment leaves the block at the top.
    EXPECT_EQ(bottom[0].y, 0.0f);
    auto clipped = Capture([&] { mFont->DrawTextClipped(u"a\nb", area, area, ALIGN_VCENTER, kWhite, 1, 1); });
    EXPECT_EQ(Ys(clipped), (std::vector<float>{34, 34, 50, 50}));
}

TEST_F(FontDrawTest, ClippedGlyphsAreCutToTheClipRectangle)
{
    auto quads = Capture([&] { mFont->DrawTextClipped(u"ab", Rect(0, 0, 100, 100), Rect(12, 4, 100, 10), 0, kWhite, 1, 1); });
    ASSERT_EQ(quads.size(), 2u); // 'a' lies wholly left of the clip; 'b' and the space remain
    const Quad& b = quads[0];
    EXPECT_EQ(b.x, 12.0f);
    EXPECT_EQ(b.y, 4.0f);
    // 'b' spans 10 to 30, and the clip starting at 12 leaves 18. Vertically the clip keeps 4 to 10
    // of 0 to 16, which is 6.
    EXPECT_EQ(b.w, 18.0f);
    EXPECT_EQ(b.h, 6.0f);
    // The sheet coordinates move by the same amounts: 15 + 2 = 17 on the left, and 15 + 20 = 35 on
    // the right.
    EXPECT_FLOAT_EQ(b.uLeft, 17 / kW);
    EXPECT_FLOAT_EQ(b.uRight, 35 / kW);
    EXPECT_FLOAT_EQ(b.vTop, 4 / kH);
    EXPECT_FLOAT_EQ(b.vBottom, 10 / kH);
    // A glyph starting exactly at the clip's right edge is not drawn.
    auto edge = Capture([&] { mFont->DrawTextClipped(u"ab", Rect(0, 0, 100, 100), Rect(0, 0, 10, 100), 0, kWhite, 1, 1); });
    // 'b' starts at 10, exactly the clip's right edge, so neither it nor the space after it is
    // drawn.
    EXPECT_EQ(Xs(edge), (std::vector<float>{0}));
}

TEST_F(FontDrawTest, AlignedGlyphsStretchWithRxRyWhileSxOnlySpacesThem)
{
    // sx 2 doubles only the advance: 'b' starts at 20, and 'a' stays 10 by 16.
    auto spaced = Capture([&] { mFont->DrawAligned(Rect(0, 0, 200, 50), u"ab", 2, 1, 1, 1, kWhite, 0); });
    ASSERT_EQ(spaced.size(), 2u);
    EXPECT_EQ(spaced[0].w, 10.0f);
    EXPECT_EQ(spaced[0].h, 16.0f);
    EXPECT_EQ(spaced[1].x, 20.0f);
    // rx 2 and ry 1.5 stretch the glyph to 20 by 24, and the advance widens with it.
    auto stretched = Capture([&] { mFont->DrawAligned(Rect(0, 0, 200, 50), u"ab", 1, 1, 2, 1.5f, kWhite, 0); });
    EXPECT_EQ(stretched[0].w, 20.0f);
    EXPECT_EQ(stretched[0].h, 24.0f);
    EXPECT_EQ(stretched[1].x, 20.0f);
    auto centred = Capture([&] { mFont->DrawAligned(Rect(0, 0, 100, 50), u"c ", 1, 1, 1, 1, kWhite, ALIGN_HCENTER | ALIGN_VCENTER); });
    // trunc((100 - 31) / 2) = trunc(34.5) = 34, one less than DrawLine's 35. Vertically, (50 - 16)
    // / 2 = 17.
    EXPECT_EQ(centred[0].x, 34.0f);
    EXPECT_EQ(centred[0].y, 17.0f);
}

TEST_F(FontDrawTest, AMissingFontDrawsNothing)
{
    Font missing;
    // The file does not exist, so this font has no glyphs and each call below queues nothing.
    missing.Load("absent.fnt");
    const Rect area(0, 0, 100, 100);
    auto quads = Capture([&] {
        missing.DrawString(Vector2(0, 0), u"ab", 1, kWhite);
        missing.DrawLine(area, u"ab", 0, kWhite, false, 1);
        missing.DrawText(area, u"ab", 0, kWhite, 1, 1, 1, 1);
        missing.DrawTextClipped(u"ab", area, area, 0, kWhite, 1, 1);
        missing.DrawAligned(area, u"ab", 1, 1, 1, 1, kWhite, 0);
    });
    EXPECT_TRUE(quads.empty());
}

TEST_F(FontDrawTest, WithoutItsImageAFontDrawsUntexturedGlyphs)
{
    LogManager log(LogManager::LOG_FILE);
    // The script names an image that was never written and holds the single glyph 'a'.
    FontFixture::WriteFont("noimage.fnt", "Image = \"absent.png\"\nCharList = {{97, 5, 0, 10, 16}}\n");
    Font font;
    font.Load("noimage.fnt");
    auto quads = Capture([&] { font.DrawString(Vector2(0, 0), u"a", 1, kWhite); });
    ASSERT_EQ(quads.size(), 1u);
    // Without an image, no texture is bound.
    EXPECT_EQ(quads[0].textureId, 0);
    EXPECT_FLOAT_EQ(quads[0].uLeft, 5.0f); // no image: the divisor is 1
    EXPECT_NE(TestSupport::ReadFile("log.log").find("image is NULL absent.png"), std::string::npos);
}

TEST_F(FontDrawTest, FontsShareTheirSheetAndGiveItBack)
{
    TextureManager* textures = _GetTextureManager();
    const size_t before = textures->GetTextureCount();
    {
        Font second;
        second.Load("test.fnt");
        // A second font loaded from the same script gets the same sheet, and no texture is added.
        EXPECT_EQ(second.GetTexture(), mFont->GetTexture());
        EXPECT_EQ(textures->GetTextureCount(), before);
    }
    mFont.reset();
    // Once both fonts are gone, their shared sheet is released: one texture fewer than before.
    EXPECT_EQ(textures->GetTextureCount(), before - 1);
}

TEST_F(FontDrawTest, NamedTextIsLookedUpAndAnUnknownNameReportedOnce)
{
    // The caption table maps "title" to "ab".
    TestSupport::WriteFile("captions.xml",
                           "<root><string><text>title</text><translate>ab</translate></string></root>");
    LocaleManager strings;
    strings.Load("captions.xml");
    const Rect area(0, 0, 500, 100);
    auto named = Capture([&] { Font::DrawTextByName(mFont.get(), area, "title", 1, 1, 0, kWhite, 1, 1); });
    // "ab" and its trailing space start at 0, 10 and 30.
    EXPECT_EQ(Xs(named), (std::vector<float>{0, 10, 30}));
    auto clipped = Capture([&] { Font::DrawTextClippedByName(mFont.get(), area, "title", Rect(0, 0, 12, 100), 0, kWhite, 1, 1); });
    // The clip's right edge at 12 lets 'b', which starts at 10, through cut, and drops the space
    // that starts at 30.
    EXPECT_EQ(Xs(clipped), (std::vector<float>{0, 10}));

    TestSupport::AssertRecorder asserts;
    auto unknown = Capture([&] {
        for (int frame = 0; frame < 3; ++frame)
            Font::DrawTextByName(mFont.get(), area, "missing", 1, 1, 0, kWhite, 1, 1);
    });
    EXPECT_TRUE(unknown.empty());
    // Three frames with an unknown name give only one report.
    EXPECT_EQ(asserts.Count(), 1u);
    // A null font draws nothing at all.
    EXPECT_TRUE(Capture([&] { Font::DrawTextByName(nullptr, area, "title", 1, 1, 0, kWhite, 1, 1); }).empty());
}
