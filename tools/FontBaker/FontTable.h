#pragma once
// The ".fnt" table of a baked font: a Lua file naming the glyph sheet ("Image") and listing each glyph's
// character code and cell as {code, x, y, w, h} ("CharList").

#include <string>

#include "FontBaker/FontBaker.h"

namespace Tools {

// `imageName` is the sheet's name as the engine looks it up in its media folders.
std::string FontTableText(const BakedFont& font, const std::string& imageName, const std::string& origin);

} // namespace Tools
