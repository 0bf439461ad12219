/*
 * Wraps the engine's UTF-8 to UTF-16 conversion and returns a fresh string.
 */
#include "GUI/StringToWString.h"

#include "Util/StringConvert.h"

std::u16string StringToWString(const std::string& text)
{
    std::u16string wide;
    Corvane::Utf8ToUtf16(text, wide);
    return wide;
}
