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
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(repaired));
    utf8::unchecked::utf8to16(repaired.begin(), repaired.end(), std::back_inserter(out));
    return false;
}

} // namespace Corvane
