#pragma once
// The characters a font is baked for: named ranges and every character of given text files.

#include <set>
#include <string>

namespace Tools {

class CharacterSet {
public:
    // "ascii" (32..126), "latin1" (160..255) or "cyrillic" (U+0400..U+045F); another name is a ToolError.
    void AddNamed(const std::string& name);
    // Every character of a UTF-8 text file; a file that is not UTF-8 is a ToolError naming it.
    void AddTextFile(const std::string& path);
    // Control characters, and characters beyond the engine's 65535 glyph slots, have no glyph and are left out.
    void Add(char32_t character);

    const std::set<char32_t>& Characters() const { return mCharacters; }

private:
    std::set<char32_t> mCharacters;
};

} // namespace Tools
