#pragma once
// A colour of the tools' text sources, four floats in 0..1, written "#rrggbb" or "#rrggbbaa".

#include <optional>
#include <string>

namespace Tools {

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// Empty when the text is not a colour of that form.
std::optional<Rgba> ParseRgba(const std::string& text);

} // namespace Tools
