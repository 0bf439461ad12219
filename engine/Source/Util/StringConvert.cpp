/*
 * Implements the text helpers: integer parsing with clamping, float formatting through a string
 * stream, ASCII lower case, and UTF-8 to and from UTF-16 through utfcpp. Bad input is repaired
 * first, so that only utfcpp's unchecked converters run and nothing throws.
 */
#include "Util/StringConvert.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <utf8.h>

#include "Util/Colour.h"
#include "Util/Rect.h"

namespace Corvane {

int StringToInt(const std::string& text)
{
    // strtol stops at the first non-digit and gives 0 when there is none. Where long is 64 bits,
    // "3000000000" comes back whole and is clamped to INT_MAX below; on overflow strtol gives
    // LONG_MAX or LONG_MIN, which clamp the same way.
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

const char* BoolToString(bool value)
{
    return value ? "true" : "false";
}

std::string ToStringFloat4(float a, float b, float c, float d)
{
    std::ostringstream stream;
    stream << a << ' ' << b << ' ' << c << ' ' << d;
    return stream.str();
}

std::string ToStringFloat4(const Rect& rect)
{
    return ToStringFloat4(rect.left, rect.top, rect.right, rect.bottom);
}

std::string ToStringFloat4(const Colour& colour)
{
    return ToStringFloat4(colour.r, colour.g, colour.b, colour.a);
}

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

bool Utf8ToUtf16(std::string_view utf8, std::u16string& out)
{
    out.clear();
    // The checked conversions of utfcpp throw on bad input; validate first and convert unchecked instead.
    if (utf8::find_invalid(utf8.begin(), utf8.end()) == utf8.end()) {
        utf8::unchecked::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(out));
        return true;
    }
    std::string repaired;
    // replace_invalid puts U+FFFD in place of each bad sequence, so the unchecked conversion below
    // sees only valid UTF-8.
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(repaired));
    utf8::unchecked::utf8to16(repaired.begin(), repaired.end(), std::back_inserter(out));
    return false;
}


std::string Utf16ToUtf8(std::u16string_view utf16)
{
    // Unpaired surrogates are replaced first: the checked conversion would throw on them.
    std::u16string repaired;
    // The output has exactly as many units as the input, since each unit or pair is copied or
    // replaced one for one.
    repaired.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t c = utf16[i];
        // A high surrogate is kept only when a low one follows it; both are copied and the index
        // skips past the low one. D83D DE00 stays a pair, while D83D followed by 0041 gives FFFD,
        // then 0041.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            repaired.push_back(c);
            repaired.push_back(utf16[++i]);
        } else {
            // A lone low surrogate, or a high one at the end or before a non-surrogate, becomes
            // U+FFFD; every other unit is copied as it is.
            repaired.push_back(c >= 0xD800 && c <= 0xDFFF ? char16_t(0xFFFD) : c);
        }
    }
    std::string out;
    utf8::unchecked::utf16to8(repaired.begin(), repaired.end(), std::back_inserter(out));
    return out;
}

} // namespace Corvane
