#pragma once
// Small text conversions for logs, messages, GUI numbers and file names.

#include <concepts>
#include <string>
#include <string_view>

namespace Corvane {

struct Rect;
struct Colour;

// C atoi rules (leading blanks, optional sign, decimal digits; 0 when there are none); out-of-range values
// are clamped to the int range.
int StringToInt(const std::string& text);

// Decimal text of an integer: no leading zeros or blanks, "-" for negatives.
template <std::integral T>
std::string ToString(T value)
{
    return std::to_string(value);
}

const char* BoolToString(bool value);

// Four values with the stream's default formatting (six significant digits), separated by single blanks.
std::string ToStringFloat4(float a, float b, float c, float d);
std::string ToStringFloat4(const Rect& rect);
std::string ToStringFloat4(const Colour& colour);

// ASCII lower case; other bytes (UTF-8 sequences among them) stay as they are.
std::string ToLower(std::string_view text);

// UTF-8 to UTF-16, with surrogate pairs above U+FFFF. Invalid sequences become U+FFFD; returns false when
// there was one.
bool Utf8ToUtf16(std::string_view utf8, std::u16string& out);
// UTF-16 to UTF-8: every character kept (no code page in between); an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

} // namespace Corvane
