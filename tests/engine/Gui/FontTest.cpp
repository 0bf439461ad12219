#include <gtest/gtest.h>

#include "File/FileSysManager.h"
#include "FontFixture.h"
#include "Gui/Font.h"
#include "Log/LogManager.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {
class FontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FontFixture::WriteFont();
        mFont.Load("test.fnt");
    }

    std::vector<std::u16string> Wrap(std::u16string_view text, float limit, float sRatio = 1.0f, float sizeW = 1.0f)
    {
        auto lines = mFont.WrapLines(text, limit, sRatio, 1.0f, sizeW, 1.0f);
        return std::vector<std::u16string>(lines.begin(), lines.end());
    }

    FileSysManager mFiles;
    FontFixture::SheetTextures mTextures;
    Font mFont;
};
} // namespace

TEST_F(FontTest, GlyphRecordsFillTheirSlots)
{
    EXPECT_EQ(mFont.GetSlotCount(), Font::kSlotCount);
    const Font::Glyph* b = mFont.GetGlyph(u'b');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->code, 98);
    EXPECT_FLOAT_EQ(b->x, 15.0f);
    EXPECT_FLOAT_EQ(b->y, 0.0f);
    EXPECT_FLOAT_EQ(b->w, 20.0f);
    EXPECT_FLOAT_EQ(b->h, 16.0f);
    EXPECT_EQ(mFont.GetGlyph(u'?'), nullptr);
    EXPECT_EQ(mFont.GetGlyph(char16_t(0xFFFF)), nullptr);
    EXPECT_FLOAT_EQ(mFont.GetLineHeight(), 16.0f);
    EXPECT_EQ(mFont.GetImageName(), "glyphs.png");
}

TEST_F(FontTest, RecordsWithoutASlotOrFiveNumbersAreSkipped)
{
    FontFixture::WriteFont("odd.fnt", R"(Image = "x.png"
CharList = {
  {65534, 1, 2, 3, 11},
  {65535, 1, 1, 1, 99},
  {70000, 1, 1, 1, 99},
  {-1, 1, 1, 1, 99},
  {1e30, 1, 1, 1, 99},
  {0/0, 1, 1, 1, 99},
  {65.9, 4, 5, 6, 12},
  {66, 1, 2, 3},
  "not a record",
  {67, 1, 2, "three", 4},
})");
    TestSupport::AssertRecorder asserts;
    Font font;
    font.Load("odd.fnt");
    EXPECT_EQ(asserts.Count(), 0u);
    ASSERT_NE(font.GetGlyph(char16_t(65534)), nullptr);
    const Font::Glyph* truncated = font.GetGlyph(u'A');
    ASSERT_NE(truncated, nullptr);
    EXPECT_EQ(truncated->code, 65);
    EXPECT_FLOAT_EQ(truncated->w, 6.0f);
    EXPECT_EQ(font.GetGlyph(u'B'), nullptr);
    EXPECT_EQ(font.GetGlyph(u'C'), nullptr);
    // The line height comes from stored records only, never from the dropped ones (h 99).
    EXPECT_TRUE(font.GetLineHeight() == 11.0f || font.GetLineHeight() == 12.0f);
}

TEST_F(FontTest, MissingFileGivesAnEmptyFontAndALogLine)
{
    LogManager log(LogManager::LOG_FILE);
    TestSupport::AssertRecorder asserts;
    Font font;
    font.Load("no_such_font.fnt");
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(font.GetSlotCount(), 0u);
    EXPECT_EQ(font.GetGlyph(u'a'), nullptr);
    EXPECT_EQ(font.GetTextSize(u"ab", 1, 1, 1, 1), Vector2(0, 0));
    EXPECT_NE(TestSupport::ReadFile("log.log").find("File not load: no_such_font.fnt"), std::string::npos);
}

TEST_F(FontTest, WrongGlobalsAreFatalChecksAndLeaveTheFontEmpty)
{
    TestSupport::AssertRecorder asserts;
    FontFixture::WriteFont("noimage.fnt", "Image = {}\nCharList = {{97, 0, 0, 1, 1}}\n");
    Font noImage;
    noImage.Load("noimage.fnt");
    EXPECT_TRUE(asserts.Saw("wrong file (Image)"));
    EXPECT_EQ(noImage.GetSlotCount(), 0u);

    asserts.Clear();
    FontFixture::WriteFont("nolist.fnt", "Image = \"x.png\"\nCharList = 5\n");
    Font noList;
    noList.Load("nolist.fnt");
    EXPECT_TRUE(asserts.Saw("wrong file"));
    EXPECT_FALSE(asserts.Saw("wrong file (Image)"));
    EXPECT_EQ(noList.GetSlotCount(), 0u);
}

TEST_F(FontTest, AListWithoutUsableRecordsHasNoSlots)
{
    FontFixture::WriteFont("none.fnt", "Image = \"x.png\"\nCharList = {{70000, 0, 0, 1, 1}}\n");
    Font font;
    font.Load("none.fnt");
    EXPECT_EQ(font.GetSlotCount(), 0u);
    EXPECT_EQ(font.GetGlyph(u'a'), nullptr);
}

TEST_F(FontTest, SizeSumsScaledWidthsAndTakesTheLastGlyphsHeight)
{
    EXPECT_EQ(mFont.GetTextSize(u"ab", 1, 1, 1, 1), Vector2(30, 16));
    EXPECT_EQ(mFont.GetTextSize(u"ab", 2, 0.5f, 1.5f, 3), Vector2(90, 24));
    EXPECT_EQ(mFont.GetTextSize(u"", 1, 1, 1, 1), Vector2(0, 0));
    EXPECT_EQ(mFont.GetTextSize(u"???", 1, 1, 1, 1), Vector2(0, 0));
}

TEST_F(FontTest, GlyphlessCharactersAndNewlinesTakeNoSpace)
{
    EXPECT_EQ(mFont.GetTextSize(u"a?b", 1, 1, 1, 1), mFont.GetTextSize(u"ab", 1, 1, 1, 1));
    // The fixture gives the newline a glyph: it is still left out of measurements.
    EXPECT_EQ(mFont.GetTextSize(u"a\nb", 1, 1, 1, 1), mFont.GetTextSize(u"ab", 1, 1, 1, 1));
    EXPECT_EQ(Wrap(u"a?a b", 100), (std::vector<std::u16string>{u"a?a b "}));
}

TEST_F(FontTest, ATokenReachingTheLimitStartsANewLine)
{
    // "W " is 60 wide and "M " 40: 60 + 40 is not below 100.
    EXPECT_EQ(Wrap(u"W M", 100), (std::vector<std::u16string>{u"W ", u"M "}));
    EXPECT_EQ(Wrap(u"W M", 100.5f), (std::vector<std::u16string>{u"W M "}));
    // The tokens are measured with the ratio and the width scale.
    EXPECT_EQ(Wrap(u"a a", 30, 1.0f, 1.0f), (std::vector<std::u16string>{u"a ", u"a "}));
    EXPECT_EQ(Wrap(u"a a", 31, 1.0f, 1.0f), (std::vector<std::u16string>{u"a a "}));
    EXPECT_EQ(Wrap(u"a a", 31, 1.0f, 2.0f), (std::vector<std::u16string>{u"a ", u"a "}));
    EXPECT_EQ(Wrap(u"a a", 31, 2.0f, 1.0f), (std::vector<std::u16string>{u"a ", u"a "}));
}

TEST_F(FontTest, AWordWiderThanTheLimitStandsAlone)
{
    EXPECT_EQ(Wrap(u"a WWW b", 50), (std::vector<std::u16string>{u"a ", u"WWW ", u"b "}));
    EXPECT_EQ(Wrap(u"WWW", 0), (std::vector<std::u16string>{u"WWW "}));
}

TEST_F(FontTest, ConsecutiveNewlinesGiveNoBlankLine)
{
    EXPECT_EQ(Wrap(u"a\n\nb", 1000), (std::vector<std::u16string>{u"a ", u"b "}));
    EXPECT_EQ(Wrap(u"\na\n", 1000), (std::vector<std::u16string>{u"a "}));
    EXPECT_EQ(Wrap(u"a \nb", 1000), (std::vector<std::u16string>{u"a ", u"b "}));
    EXPECT_EQ(Wrap(u"a  b", 1000), (std::vector<std::u16string>{u"a b "}));
    EXPECT_TRUE(Wrap(u"\n\n  ", 1000).empty());
}

TEST_F(FontTest, WrappingAgainReusesTheLines)
{
    EXPECT_EQ(Wrap(u"a b a b", 35).size(), 4u);
    EXPECT_EQ(Wrap(u"b", 35), (std::vector<std::u16string>{u"b "}));
}
