#pragma once
// A small font made by the tests themselves: a ".fnt" script written into the working folder, whose
// glyph widths make the word-wrap sums easy to follow.

#include <string>

#include "TestSupport.h"

namespace FontFixture {

// Glyph widths (all 16 high): space 5, 'a' 10, 'b' 20, 'W' 55, 'M' 35, '\n' 7 (a newline with a glyph
// must still not count). "W " measures 60 and "M " 40. '?' has no glyph.
inline const char* kFontScript = R"(Image = "glyphs.png"
CharList = {
  {32, 0, 0, 5, 16},
  {97, 5, 0, 10, 16},
  {98, 15, 0, 20, 16},
  {87, 35, 0, 55, 16},
  {77, 0, 16, 35, 16},
  {10, 35, 16, 7, 16},
}
)";

inline void WriteFont(const std::string& name = "test.fnt", const std::string& script = kFontScript)
{
    TestSupport::WriteFile(name, script);
}

} // namespace FontFixture
