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
    EXPECT_EQ(ToStringFloat4(1.0f, 2.5f, -3.0f, 1234567.0f), "1 2.5 -3 1.23457e+06");
    EXPECT_EQ(ToStringFloat4(Rect(0, 10, 1024, 768)), "0 10 1024 768");
    EXPECT_EQ(ToStringFloat4(Colour(1, 0.5f, 0.25f, 0.125f)), "1 0.5 0.25 0.125");
}

TEST(StringConvert, Utf8ToUtf16ReplacesInvalidSequences)
{
    std::u16string out;
    EXPECT_FALSE(Utf8ToUtf16("a\xFF" "b", out));
    EXPECT_EQ(out, u"a\uFFFDb");
    EXPECT_FALSE(Utf8ToUtf16("\xED\xA0\x80", out)); // an encoded surrogate
    EXPECT_EQ(out, u"\uFFFD");
    EXPECT_FALSE(Utf8ToUtf16("ab\xD0", out)); // cut inside a sequence
    EXPECT_EQ(out, u"ab\uFFFD");
    EXPECT_FALSE(Utf8ToUtf16("\xC0\xAF", out)); // overlong
    EXPECT_EQ(out.find(u'/'), std::u16string::npos);
}
