/*
 * Tests for the string conversions. StringToInt parses like atoi but clamps to the int32 range.
 * ToString prints integers in plain decimal, and ToStringFloat4 prints four floats, or a Rect or a
 * Colour, with six significant digits. The UTF-8 and UTF-16 converters replace invalid input with
 * U+FFFD, and Utf8ToUtf16 returns false when it had to.
 */
#include <gtest/gtest.h>

#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/StringConvert.h"

using namespace Corvane;

TEST(StringConvert, StringToIntFollowsAtoiAndClampsOutOfRangeValues)
{
    const std::pair<const char*, int> cases[] = {
        {"123abc", 123}, {"abc", 0}, {"   -42", -42}, {"", 0}, {"99999999999999999999", INT32_MAX},
        {"-99999999999999999999", INT32_MIN}, {"4294967295", INT32_MAX},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(StringToInt(text), value) << text;
}

TEST(StringConvert, NumbersBecomePlainDecimalsAndFloatsSixSignificantDigits)
{
    EXPECT_EQ(ToString(4294967295u), "4294967295");
    EXPECT_EQ(ToString(-2147483647L - 1), "-2147483648");
    // Six significant digits round 1234567 to 1.23457e+06, and whole numbers print without a
    // decimal point.
    EXPECT_EQ(ToStringFloat4(1.0f, 2.5f, -3.0f, 1234567.0f), "1 2.5 -3 1.23457e+06");
    EXPECT_EQ(ToStringFloat4(Rect(0, 10, 1024, 768)), "0 10 1024 768");
    EXPECT_EQ(ToStringFloat4(Colour(1, 0.5f, 0.25f, 0.125f)), "1 0.5 0.25 0.125");
}

TEST(StringConvert, Utf8ToUtf16ReplacesInvalidSequences)
{
    std::u16string out;
    // Each invalid byte becomes one U+FFFD while the valid characters around it are kept, and the
    // false result tells the caller something was replaced.
    EXPECT_FALSE(Utf8ToUtf16("a\xFF" "b", out));
    EXPECT_EQ(out, u"a\uFFFDb");
    EXPECT_FALSE(Utf8ToUtf16("\xED\xA0\x80", out)); // an encoded surrogate
    EXPECT_EQ(out, u"\uFFFD");
    EXPECT_FALSE(Utf8ToUtf16("ab\xD0", out)); // cut inside a sequence
    EXPECT_EQ(out, u"ab\uFFFD");
    EXPECT_FALSE(Utf8ToUtf16("\xC0\xAF", out)); // overlong
    // An overlong form must be rejected and not decoded into the shorter character it spells.
    EXPECT_EQ(out.find(u'/'), std::u16string::npos);
}

TEST(StringConvert, Utf16ToUtf8KeepsEveryCharacterAndReplacesLoneSurrogates)
{
    // Latin-1, Cyrillic and a character beyond U+FFFF: no code page loses any of them.
    const std::u16string text = u"Bramble\u00e9 \u0411\u0440\U0001F33E";
    EXPECT_EQ(Utf16ToUtf8(text), "Bramble\xC3\xA9 \xD0\x91\xD1\x80\xF0\x9F\x8C\xBE");
    std::u16string back;
    // Converting to UTF-8 and back returns the same UTF-16 text, and the success result reports
    // that nothing was replaced.
    EXPECT_TRUE(Utf8ToUtf16(Utf16ToUtf8(text), back));
    EXPECT_EQ(back, text);
    // A high or low surrogate without its partner becomes the UTF-8 form of U+FFFD, and the
    // characters around it are kept.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a") + char16_t(0xD800) + u"b" + char16_t(0xDC00)), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}
