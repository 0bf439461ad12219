/*
 * Parses "#rrggbb" or "#rrggbbaa" into four floats from 0 to 1; the 7-character form leaves alpha
 * at 1. Any other form gives an empty optional.
 */
#include "ToolKit/Rgba.h"

#include <cctype>

namespace Tools {

std::optional<Rgba> ParseRgba(const std::string& text)
{
    if (text.size() != 7 && text.size() != 9)
        return std::nullopt;
    if (text[0] != '#')
        return std::nullopt;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The length check keeps i + 1 inside the text and c at most 3.
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) || !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
            return std::nullopt;
        // "#ff8000" gives r 1, g 128/255 ≈ 0.502, b 0 and alpha 1.
        channels[c] = float(std::stoi(text.substr(i, 2), nullptr, 16)) / 255.0f;
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace Tools
