/*
 * Collects the code points a font is baked for into one ordered set, either from fixed inclusive
 * ranges chosen by name or from every code point decoded from UTF-8 text files. Both routes pass
 * each code point through Add, which alone decides what is kept.
 */
#include "FontBaker/CharacterSet.h"

#include <utf8.h>

#include "ToolKit/FileUtil.h"
#include "ToolKit/ToolError.h"

namespace Tools {

namespace {
// Inclusive on both ends: AddRange(set, 32, 126) adds 95 characters.
void AddRange(CharacterSet& set, char32_t first, char32_t last)
{
    for (char32_t c = first; c <= last; ++c)
        set.Add(c);
}
} // namespace

void CharacterSet::AddNamed(const std::string& name)
{
    if (name == "ascii")
        AddRange(*this, 32, 126);
    else if (name == "latin1")
        AddRange(*this, 160, 255);
    else if (name == "cyrillic")
        AddRange(*this, 0x400, 0x45f);
    else
        throw ToolError("unknown character set '" + name + "' (known: ascii, latin1, cyrillic)");
}

void CharacterSet::AddTextFile(const std::string& path)
{
    std::string text = ReadWholeFile(path);
    auto invalid = utf8::find_invalid(text.begin(), text.end());
    // The whole file is checked before any character is added, so a file with a bad byte adds
    // nothing.
    if (invalid != text.end())
        throw ToolError(path + ": not UTF-8 text (bad byte at offset " + std::to_string(invalid - text.begin()) + ")");
    for (auto it = text.begin(); it != text.end();)
        Add(char32_t(utf8::next(it, text.end())));
}

void CharacterSet::Add(char32_t character)
{
    // What is kept: 32..126, and 160 up to U+FFFE except U+FEFF. A repeated character collapses
    // into one entry in the set.
    bool control = character < 32 || (character >= 127 && character < 160);
    // A byte-order mark at the head of a text file is no character of the text.
    if (!control && character < 0xffff && character != 0xfeff)
        mCharacters.insert(character);
}

} // namespace Tools
